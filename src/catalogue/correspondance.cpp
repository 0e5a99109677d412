#include "catalogue/correspondance.hpp"

#include <utility>

namespace brv {

std::optional<std::size_t> pageDeLigne(const chapitre& ch, int ligne) {
    if (ligne < 0) return std::nullopt;
    int r = 0;
    for (std::size_t j = 0; j < ch.pages.size(); ++j) {
        if (!ch.pages[j].visible) continue;
        if (r++ == ligne) return j;
    }
    return std::nullopt;
}

const chapitre* chapitreLu(const Catalogue& cat, std::size_t index) {
    return index < cat.nbChapitresComplets && index < cat.chapitres.size() ? &cat.chapitres[index] : nullptr;
}

chapitre* chapitreLu(Catalogue& cat, std::size_t index) {
    return const_cast<chapitre*>(chapitreLu(std::as_const(cat), index));
}

} // namespace brv
