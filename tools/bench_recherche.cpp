// Measures the page search on a large courseware: 10,000 pages in 50 chapters of the main
// catalogue and 1,000 in the pack, titles with accents. Prints the time to fold every title
// once (start-up), then the time of one search for texts as a user types them, letter after
// letter, and how many pages each finds.
#include "catalogue/recherche.hpp"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

using namespace brv;

namespace {

constexpr int nbChapitres = 50;
constexpr int pagesParChapitre = 200;
constexpr int repetitions = 20;

const char* const sujets[] = {"Cœur du capteur inductif", "Écran de contrôle", "Vérin à double effet",
                              "Moteur asynchrone",        "Électrovanne",      "Détecteur de présence",
                              "Grafcet de sécurité",      "Pompe à engrenages"};

double millisecondes(const std::function<void()>& f) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

void remplir(Catalogue& cat, int chapitres, int pages) {
    for (int c = 0; c < chapitres; ++c) {
        auto& ch = cat.chapitres.emplace_back();
        ch.nom = "Chapitre " + std::to_string(c);
        for (int p = 0; p < pages; ++p) {
            auto& pg = ch.pages.emplace_back();
            pg.titre = std::string(sujets[(c + p) % std::size(sujets)]) + " n° " + std::to_string(p);
            pg.fichier = "c" + std::to_string(c) + "\\page" + std::to_string(p);
            pg.visible = p % 10 == 9 ? 0 : 1; // one page in ten hidden
        }
    }
    cat.nbChapitresComplets = cat.chapitres.size();
    cat.complet = true;
}

} // namespace

int main() {
    Catalogues cats;
    remplir(cats.principal, nbChapitres, pagesParChapitre);
    remplir(cats.hydrau, 5, pagesParChapitre);
    cats.packHydrau = true;

    IndexRecherche index;
    const double tIndex = millisecondes([&] { index = IndexRecherche(cats); });
    std::printf("catalogues: %d pages in %d chapters, and %d in the pack\n", nbChapitres * pagesParChapitre,
                nbChapitres, 5 * pagesParChapitre);
    std::printf("%-36s %10.2f ms\n", "index (every title folded once)", tIndex);

    for (const char* texte :
         {"c", "co", "coe", "coeur", "coeur du capteur", "ECRAN", "inductif 7", "zzz", "n° 199"}) {
        std::size_t trouvees = 0;
        const double t = millisecondes([&] {
                             for (int i = 0; i < repetitions; ++i)
                                 trouvees = index.chercher(texte, 0).size();
                         }) /
                         repetitions;
        std::printf("search %-29s %10.3f ms %8zu pages\n", ("\"" + std::string(texte) + "\"").c_str(), t,
                    trouvees);
    }
    return 0;
}
