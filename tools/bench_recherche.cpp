// Measures the page search on a large courseware: 10,000 pages in 50 chapters of the main
// catalogue and 1,000 in the pack, titles with accents, one page in ten hidden. Prints the time
// to fold every title once (at start-up), then, for texts as a user types them, the time of the
// search alone and of the search with the main window's result list filled, and how many pages
// each finds.
#include "catalogue/recherche.hpp"
#include "common/cp1252.hpp"
#include "session/session.hpp"
#include "ui/panneau_recherche.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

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

constexpr int nbChapitres = 50;
constexpr int pagesParChapitre = 200;
constexpr int repetitions = 10;

const char* const sujets[] = {"Cœur du capteur inductif", "Écran de contrôle", "Vérin à double effet",
                              "Moteur asynchrone",        "Électrovanne",      "Détecteur de présence",
                              "Grafcet de sécurité",      "Pompe à engrenages"};

double millisecondes(const std::function<void()>& f, int fois = 1) {
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < fois; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count() / fois;
}

// A catalogue file of `chapitres` chapters of `pages` pages.
void ecrireCatalogue(const fs::path& chemin, bool principal, int chapitres, int pages) {
    std::string texte = principal ? "[main]\r\n" : "";
    texte += std::to_string(chapitres) + "\r\n";
    for (int c = 0; c < chapitres; ++c) {
        texte += "[chapitre]\r\nChapitre " + std::to_string(c) + "\r\n" + std::to_string(pages) + "\r\n";
        for (int p = 0; p < pages; ++p)
            texte += std::string(sujets[(c + p) % std::size(sujets)]) + " n° " + std::to_string(p) + "\r\n" +
                     (principal ? "c" : "h") + std::to_string(c) + "\\page" + std::to_string(p) +
                     "\r\nDescription\r\n" + (p % 10 == 9 ? "0" : "1") + "\r\n";
    }
    std::ofstream(chemin, std::ios::binary) << encoderCp1252(texte);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::string modele = (fs::temp_directory_path() / "brv-bench-recherche-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path racine = modele;
    ecrireCatalogue(racine / "conf.ini", true, nbChapitres, pagesParChapitre);
    ecrireCatalogue(racine / "confH.ini", false, 5, pagesParChapitre);
    Session session{Installation(racine)};
    const Resultat depart = session.demarrer();
    fs::remove_all(racine);
    if (!depart.reussi()) {
        std::fprintf(stderr, "%s\n", depart.echec.c_str());
        return 1;
    }

    const double tIndex = millisecondes([&] { IndexRecherche index(session.catalogues()); });
    std::printf("catalogues: %d pages in %d chapters, and %d in the pack; one page in ten hidden\n",
                nbChapitres * pagesParChapitre, nbChapitres, 5 * pagesParChapitre);
    std::printf("%-30s %10.2f ms\n", "index (every title folded)", tIndex);
    std::printf("%-30s %10s %16s %8s\n", "text typed", "search", "search and list", "pages");

    QLineEdit champ;
    QLabel titre;
    QListWidget resultats;
    resultats.resize(502, 304);
    PanneauRecherche panneau(session);
    panneau.installer({&champ, &titre, &resultats});
    for (const char* texte :
         {"c", "co", "coe", "coeu", "coeur", "coeur du capteur", "ECRAN", "inductif 7", "zzz", "n° 198"}) {
        std::size_t trouvees = 0;
        const double tRecherche =
            millisecondes([&] { trouvees = session.rechercherPages(texte, 0).size(); }, repetitions);
        champ.setText(QString::fromUtf8(texte));
        const double tListe = millisecondes([&] { panneau.filtrer(0, false); }, repetitions);
        std::printf("%-30s %7.3f ms %13.3f ms %8zu\n", ("\"" + std::string(texte) + "\"").c_str(), tRecherche,
                    tListe, trouvees);
    }
    return 0;
}
