/*
 * Translates between rows on screen and positions in the catalogue. Page rows come from filtering
 * on visible, chapter rows from chapitreLu.
 */
#include "catalogue/correspondance.hpp"

#include <utility>

namespace brv {

// Visible flags 1, 0, 1 give {0, 2}, so row 1 is page 2.
std::vector<std::size_t> pagesDesLignes(const chapitre& ch) {
    std::vector<std::size_t> pages;
    for (std::size_t j = 0; j < ch.pages.size(); ++j)
        if (ch.pages[j].visible == 1) pages.push_back(j);
    return pages;
}

std::optional<std::size_t> pageDeLigne(const chapitre& ch, int ligne) {
    if (ligne < 0) return std::nullopt;
    const auto pages = pagesDesLignes(ch);
    if (static_cast<std::size_t>(ligne) >= pages.size()) return std::nullopt;
    return pages[static_cast<std::size_t>(ligne)];
}

std::string titreChapitre(const chapitre& ch) {
    const auto debut = ch.nom.find_first_not_of(' ');
    return debut == std::string::npos ? std::string() : ch.nom.substr(debut);
}

const chapitre* chapitreLu(const Catalogue& cat, std::size_t index) {
    return index < cat.nbChapitresComplets && index < cat.chapitres.size() ? &cat.chapitres[index] : nullptr;
}

chapitre* chapitreLu(Catalogue& cat, std::size_t index) {
    // as_const selects the const overload; without it this function would call itself endlessly.
    // Casting const away is valid because cat itself is not const here.
    return const_cast<chapitre*>(chapitreLu(std::as_const(cat), index));
}

std::vector<std::string> nomsChapitresLus(const Catalogue& cat) {
    std::vector<std::string> noms;
    // Complete chapters form a prefix of the list, so the first null ends it without skipping one.
    for (std::size_t i = 0; const chapitre* ch = chapitreLu(cat, i); ++i)
        noms.push_back(ch->nom);
    return noms;
}

} // namespace brv
