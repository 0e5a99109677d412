// Measures the activation store on a large courseware: 10,000 pages in 50 folders, movies as
// empty files in a temporary folder. Prints wall time, rename calls and folder listings.
#include "activation/activation.hpp"
#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/noms_installation.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace brv;

namespace {

// Together with the next constant this gives 50 × 200 = 10,000 movies on disk and as many pages in
// the catalogue; the flag changed by hand further down uses indexes 17 and 42, which must stay
// below these two bounds.
constexpr int nbDossiers = 50;
constexpr int pagesParDossier = 200;

// Uses the steady clock, which changes to the system time do not move. The callable returns
// nothing, so callers hand results out through captured references.
double millisecondes(const std::function<void()>& f) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

void ligne(const char* mesure, double ms, std::size_t renommages, std::size_t listages) {
    std::printf("%-44s %10.2f ms %8zu renames %6zu listings\n", mesure, ms, renommages, listages);
}

// A write the bench times must have renamed everything it had to, or its figure means nothing.
void verifier(const RapportActivation& rapport) {
    // An incomplete write is reported, but the run goes on and its timing line still follows.
    if (!rapport.complet()) std::printf("incomplete write:\n%s\n", texteRapport(rapport).c_str());
}

} // namespace

int main() {
    // mkdtemp replaces the six X in place, hence the writable string; the root path is taken from
    // it afterwards.
    std::string modele = (fs::temp_directory_path() / "brv-bench-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path racine = modele;
    // The trailing slash matters: the activation file name is appended directly to this string.
    const std::string cheminCible = racine.string() + "/";
    const std::string activation = cheminCible + nomActivationParDefaut;

    Catalogues cats;
    for (int d = 0; d < nbDossiers; ++d) {
        char dossier[16];
        std::snprintf(dossier, sizeof dossier, "d%02d", d);
        fs::create_directories(racine / dossier);
        auto& ch = cats.principal.chapitres.emplace_back();
        ch.nom = dossier;
        for (int p = 0; p < pagesParDossier; ++p) {
            auto& pg = ch.pages.emplace_back();
            // Catalogue names use a backslash, as in "d07\page3", while the movie is created as a
            // real file inside folder d07.
            pg.fichier = std::string(dossier) + "\\page" + std::to_string(p);
            pg.visible = 1;
            std::ofstream(racine / dossier / nomFilm("page" + std::to_string(p), 1));
        }
        ch.nbPages = pagesParDossier;
    }
    cats.principal.nbChapitres = nbDossiers;
    cats.principal.complet = true;
    std::printf("courseware: %d pages in %d folders (%s)\n\n", nbDossiers * pagesParDossier, nbDossiers,
                racine.c_str());

    {
        SystemeFichiersReel fs;
        // The time is stored before the line is printed: the counters are read as arguments of
        // that call, and argument evaluation order is unspecified.
        const double ms =
            millisecondes([&] { verifier(ecrireActivation(activation, cheminCible, cats, "Bench", fs)); });
        ligne("first write (all enabled, nothing to rename)", ms, fs.renommages, fs.listages);
    }
    // No file system object is passed to the reader, so there are no counters to show and both
    // columns are zero.
    ligne("lireActivation", millisecondes([&] { (void)lireActivation(activation, cats); }), 0, 0);
    {
        SystemeFichiersReel fs;
        const double ms =
            millisecondes([&] { verifier(ecrireActivation(activation, cheminCible, cats, "Bench", fs)); });
        ligne("write, no flag changed", ms, fs.renommages, fs.listages);
    }
    {
        // One page out of 10,000, "d17\page42", now differs from what the previous write left on
        // disk.
        cats.principal.chapitres[17].pages[42].active = 0;
        SystemeFichiersReel fs;
        const double ms =
            millisecondes([&] { verifier(ecrireActivation(activation, cheminCible, cats, "Bench", fs)); });
        ligne("write, one flag changed", ms, fs.renommages, fs.listages);
    }
    {
        // What one rename attempt per page costs, for comparison.
        SystemeFichiersReel fs;
        // Each attempt goes from the name of the opposite flag to the name of the current one.
        // After a complete write the source is absent, so this times attempts that find nothing to
        // rename.
        const double ms = millisecondes([&] {
            cats.pourChaquePage([&](const page& p) {
                fs.renommer(cheminFichier(cheminCible, nomFilm(p.fichier, p.active ? 0 : 1)),
                            cheminFichier(cheminCible, nomFilm(p.fichier, p.active)));
            });
        });
        ligne("reference: one rename attempt per page", ms, fs.renommages, 0);
    }
    fs::remove_all(racine);
    return 0;
}
