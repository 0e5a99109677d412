// Measures the import of a ".brv" file and the writing of the configuration report on a large
// catalogue: 10,000 pages, an import file naming each page once (every other one disabled) plus
// as many lines that name no page. Prints wall time and file sizes.
#include "common/noms_installation.hpp"
#include "config/import.hpp"
#include "config/rapport.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace brv;

namespace {

// 50 × 200 gives 10,000 pages. Each one adds four lines to the import file: an unknown name, the
// page's name, a description and a flag, so the file has 40,001 lines with its title.
constexpr int nbChapitres = 50;
constexpr int pagesParChapitre = 200;

double millisecondes(const std::function<void()>& f) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

int main() {
    // mkdtemp writes the final name over the six X, so the path must be built from this string
    // after the call.
    std::string modele = (fs::temp_directory_path() / "brv-bench-import-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path racine = modele;

    Catalogues cats;
    cats.packHydrau = false;
    // Binary mode keeps the explicit "\r\n" endings as written on any platform.
    std::ofstream import(racine / "grand.brv", std::ios::binary);
    import << "Grand import\r\n";
    for (int c = 0; c < nbChapitres; ++c) {
        auto& ch = cats.principal.chapitres.emplace_back();
        ch.nom = "Chapitre " + std::to_string(c);
        for (int p = 0; p < pagesParChapitre; ++p) {
            auto& pg = ch.pages.emplace_back();
            // The same string goes into the import file, which is what ties an imported line to
            // its page. Even pages then get " 1 " and odd ones " 0 ", with spaces around the
            // digit.
            pg.fichier = "c" + std::to_string(c) + "\\page" + std::to_string(p);
            pg.titre = "Page " + std::to_string(p) + " du chapitre " + std::to_string(c);
            pg.visible = 1;
            import << "inconnu\r\n"
                   << pg.fichier << "\r\nDescription\r\n"
                   << (p % 2 ? " 0 " : " 1 ") << "\r\n";
        }
    }
    import.close();

    std::string titre;
    // The stream is closed before this point, otherwise the end of the file could still be in its
    // buffer. The import receives the catalogue and the title that the report is then written
    // from, so the two measures must keep this order.
    const double tImport =
        millisecondes([&] { chargerImport((racine / "grand.brv").string(), cats.principal, titre); });
    const double tRapport =
        millisecondes([&] { ecrireRapport((racine / brv::nomRapportConfiguration).string(), cats, titre); });
    std::printf("catalogue: %d pages in %d chapters\n", nbChapitres * pagesParChapitre, nbChapitres);
    // The cast matches %ju, which expects a uintmax_t.
    std::printf("%-36s %10.2f ms %10ju bytes\n", "chargerImport", tImport,
                static_cast<std::uintmax_t>(fs::file_size(racine / "grand.brv")));
    std::printf("%-36s %10.2f ms %10ju bytes\n", "ecrireRapport", tRapport,
                static_cast<std::uintmax_t>(fs::file_size(racine / brv::nomRapportConfiguration)));
    fs::remove_all(racine);
    return 0;
}
