// Writes the demo courseware installation: both catalogues, one movie per page (disabled pages'
// movies carry ".swx"), the activation file, the cover and scenario movies, "norme.ini", the
// default password setting, a saved configuration, an import file and the French help page.
// Same bytes on every run.

#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "demo/contenu.hpp"
#include "demo/films.hpp"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace brv::demo;

// Writes one file of the installation; name is a text as the installation spells it, with "\"
// between folder names.
void ecrire(const fs::path& dossier, const std::string& nom, const std::string& octets) {
    const fs::path chemin = dossier / brv::cheminFichier(nom);
    fs::create_directories(chemin.parent_path());
    brv::remplacerFichier(chemin, octets);
}

void ecrireFilms(const fs::path& dossier, const std::vector<ChapitreDemo>& catalogue, int& rang) {
    int chapitre = 0;
    for (const auto& c : catalogue) {
        int position = 0;
        for (const auto& p : c.pages) {
            // A run over an older installation must not leave the page under both names.
            const std::string autre = brv::nomFilm(p.fichier, p.desactivee ? 1 : 0);
            fs::remove(dossier / brv::cheminFichier(autre));
            ecrire(dossier, brv::nomFilm(p.fichier, p.desactivee ? 0 : 1),
                   filmPage(p, rang++, chapitre, position++));
        }
        ++chapitre;
    }
}

void genererDemo(const fs::path& dossier) {
    fs::create_directories(dossier);
    ecrire(dossier, brv::nomCatalogue, texteCatalogue(catalogueBase(), "Brenaval"));
    ecrire(dossier, brv::nomCatalogueHydrau, texteCatalogue(catalogueHydrau(), "Pack hydraulique"));
    int rang = 0;
    ecrireFilms(dossier, catalogueBase(), rang);
    ecrireFilms(dossier, catalogueHydrau(), rang);
    ecrire(dossier, brv::nomActivationParDefaut, texteActivation());
    ecrire(dossier, brv::nomFilmGarde, filmGarde());
    ecrire(dossier, brv::nomFilmScenario, filmScenario());
    ecrire(dossier, brv::nomFichierNorme, texteNorme());
    ecrire(dossier, brv::fichierMotDePasseParDefaut, texteMotDePasseParDefaut());
    ecrire(dossier, "Atelier capteurs.cfg", texteConfigurationAtelier());
    ecrire(dossier, "import-demo.brv", texteImport());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage : genere_demo <dossier>\n";
        return 2;
    }
    try {
        genererDemo(fs::path(argv[1]));
    } catch (const std::exception& e) {
        std::cerr << "genere_demo : " << e.what() << '\n';
        return 1;
    }
    return 0;
}
