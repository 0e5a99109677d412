#include "catalogue/correspondance.hpp"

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

const chapitre* chapitreDe(const std::vector<chapitre>& chapitres, std::size_t index) {
    return index < chapitres.size() ? &chapitres[index] : nullptr;
}

chapitre* chapitreDe(std::vector<chapitre>& chapitres, std::size_t index) {
    return index < chapitres.size() ? &chapitres[index] : nullptr;
}

} // namespace brv
