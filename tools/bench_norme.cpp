// Measures what a pointer move over a preview costs in reading "norme.ini": a full read of the
// file at every move, against the previews' reader that checks the file's status and reads it
// again only when it changed. Prints figures; asserts nothing.
#include "standard/appliquer_norme.hpp"
#include "standard/norme.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// A preview that accepts every call and does nothing: the routine's own cost alone.
class ApercuMuet : public brv::ProprietesClips {
public:
    bool TSetProperty(const std::string&, int, const std::string&) override { return true; }
};

double microsecondesParAppel(int n, const std::function<void()>& f) {
    const auto debut = Horloge::now();
    for (int i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double, std::micro>(Horloge::now() - debut).count() / n;
}

} // namespace

int main() {
    const fs::path dossier = fs::temp_directory_path() / ("brv-bench-norme-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const std::string chemin = (dossier / brv::nomFichierNorme).string();
    brv::ecrireNorme(chemin, {"eu", "1"});
    // An hour-old clock reference: the file counts as settled, as it is between two validations.
    auto plusTard = [] { return std::chrono::system_clock::now() + std::chrono::hours(1); };

    constexpr int n = 200000;
    brv::ValeursNorme valeurs;
    struct stat info {};
    const double statSeul = microsecondesParAppel(n, [&] { ::stat(chemin.c_str(), &info); });
    const double pleine = microsecondesParAppel(n, [&] { brv::lireNorme(chemin, valeurs); });
    brv::NormeApercu apercu(chemin, plusTard);
    const double cache = microsecondesParAppel(n, [&] { apercu.lire(); });
    const auto lectures = apercu.lecturesCompletes();
    ApercuMuet muet;
    brv::NormeApercu pourRoutine(chemin, plusTard);
    const double routine = microsecondesParAppel(n, [&] { brv::appliquerNorme(muet, pourRoutine); });

    std::printf("%-48s %10.3f us/appel\n", "reference : un appel stat", statSeul);
    std::printf("%-48s %10.3f us/appel\n", "lireNorme, lecture complete a chaque appel", pleine);
    std::printf("%-48s %10.3f us/appel   %zu lecture(s) pour %d appels\n",
                "NormeApercu::lire, fichier inchange", cache, lectures, n);
    std::printf("%-48s %10.3f us/appel\n", "appliquerNorme (11 appels, apercu muet)", routine);
    fs::remove_all(dossier);
    return 0;
}
