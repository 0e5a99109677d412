/*
 * Searches page titles through an index built once by the constructor. Titles and query both go
 * through plierTitre, so chercher needs only plain substring tests.
 */
#include "catalogue/recherche.hpp"

#include "catalogue/correspondance.hpp"
#include "catalogue/pliage.hpp"

namespace brv {
namespace {

// Folding comes before splitting, so a non-breaking space separates words too. Leading or doubled
// spaces yield no empty word, which would otherwise match every title.
std::vector<std::string> mots(std::string_view texte) {
    std::vector<std::string> liste;
    const std::string plie = plierTitre(texte);
    std::size_t debut = 0;
    while (debut < plie.size()) {
        const std::size_t espace = plie.find(' ', debut);
        const std::size_t fin = espace == std::string::npos ? plie.size() : espace;
        if (fin > debut) liste.push_back(plie.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return liste;
}

} // namespace

IndexRecherche::IndexRecherche(const Catalogues& cats) {
    for (int onglet = 0; onglet < 2; ++onglet) {
        if (onglet == 1 && !cats.packHydrau) break;
        const Catalogue& cat = cats.duOnglet(onglet);
        for (std::size_t c = 0; const chapitre* ch = chapitreLu(cat, c); ++c) {
            const auto lignes = pagesDesLignes(*ch);
            // Here l is the row and lignes[l] the page's index in the chapter; they differ once a
            // hidden page precedes.
            for (std::size_t l = 0; l < lignes.size(); ++l)
                entrees_[onglet].push_back(
                    {{onglet, c, lignes[l], l}, plierTitre(ch->pages[lignes[l]].titre)});
        }
    }
}

std::vector<PageTrouvee> IndexRecherche::chercher(std::string_view texte, int ongletOuvert) const {
    std::vector<PageTrouvee> trouvees;
    const auto cherches = mots(texte);
    if (cherches.empty()) return trouvees;
    // Any tab other than 0 counts as the pack. Without the pack its list is empty and adds
    // nothing.
    const int premier = ongletOuvert == 0 ? 0 : 1;
    for (const int onglet : {premier, 1 - premier})
        for (const Entree& e : entrees_[onglet]) {
            bool tous = true;
            // Words may match in any order and inside longer ones: "eau" finds "bureau".
            for (const auto& m : cherches)
                if (e.titre.find(m) == std::string::npos) {
                    tous = false;
                    break;
                }
            if (tous) trouvees.push_back(e.ou);
        }
    return trouvees;
}

} // namespace brv
