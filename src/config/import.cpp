#include "config/import.hpp"

#include "common/lignes.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brv {

void chargerImport(const std::string& chemin, Catalogue& principal, std::string& titreConfig) {
    // Pages in catalogue order, and for each fichier the positions of its pages in that order,
    // so that each line costs one look-up however large the catalogue.
    std::vector<page*> pages;
    std::unordered_map<std::string_view, std::vector<std::size_t>> positions;
    for (auto& ch : principal.chapitres)
        for (auto& p : ch.pages)
            pages.push_back(&p);
    for (std::size_t i = 0; i < pages.size(); ++i)
        positions[pages[i]->fichier].push_back(i);

    // The flags are built aside and given to the catalogue only once the whole file was read.
    std::vector<std::uint8_t> actives(pages.size(), 1);
    auto lecteur = LecteurLignes::ouvrir(chemin);
    std::string titre = lecteur.lire();
    do {
        std::string courant = lecteur.lire();
        // Pages are tried in catalogue order against the current text; a match reads the rest of
        // the record, whose state line becomes the text that the following pages are tried with.
        std::size_t depart = 0;
        for (;;) {
            const auto trouve = positions.find(courant);
            if (trouve == positions.end()) break;
            const auto& liste = trouve->second;
            const auto suivante = std::lower_bound(liste.begin(), liste.end(), depart);
            if (suivante == liste.end()) break;
            lecteur.lire(); // the line the format does not interpret
            courant = lecteur.lire();
            if (courant == " 0 ") actives[*suivante] = 0;
            depart = *suivante + 1;
        }
    } while (!lecteur.fin());

    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->active = actives[i];
    titreConfig = std::move(titre);
}

std::string nomConfigurationImport(const std::string& cheminImport) {
    const auto separateur = cheminImport.find_last_of("/\\");
    const std::size_t debutNom = separateur == std::string::npos ? 0 : separateur + 1;
    std::string nom = cheminImport;
    bool remplace = false;
    for (auto i = nom.find(".brv", debutNom); i != std::string::npos; i = nom.find(".brv", i + 4)) {
        nom.replace(i, 4, ".cfg");
        remplace = true;
    }
    return remplace ? nom : nom + ".cfg";
}

} // namespace brv
