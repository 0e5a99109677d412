/*
 * Edits a scenario's list of steps and ties each step to a catalogue page through its fichier, the
 * key by which the page and its title are found again.
 */
#include "scenario/scenario.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace brv {

std::string entreeVisu(const visu& v) {
    return v.titre + " Page " + std::to_string(v.numPage);
}

void viderScenario(Scenario& s) {
    s.visus.clear();
}

void echangerVisus(visu& a, visu& b) {
    std::swap(a.titre, b.titre);
    std::swap(a.fichier, b.fichier);
    std::swap(a.numPage, b.numPage);
}

bool ajouterVisu(Scenario& s, const page& p, int imageAffichee) {
    if (s.visus.size() >= nbVisusMax) return false;
    // Clamped to 0..65534 before 1 is added, so the cast fits 16 bits: -1 gives 1, 0 gives 1,
    // 70000 gives 65535.
    const int numero = std::clamp(imageAffichee, 0, static_cast<int>(nbVisusMax) - 1) + 1;
    s.visus.push_back({p.titre, p.fichier, static_cast<std::uint16_t>(numero)});
    return true;
}

bool retirerVisu(Scenario& s, std::size_t position) {
    if (position >= s.visus.size()) return false;
    s.visus.erase(s.visus.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

const page* pageDeFichier(const Catalogues& cats, const std::string& fichier) {
    const page* trouvee = nullptr;
    cats.pourChaquePage([&](const page& p) {
        // The walk goes on after a match, so the null test is what keeps the first one.
        if (!trouvee && p.fichier == fichier) trouvee = &p;
    });
    return trouvee;
}

void titrerVisus(std::vector<visu>& visus, const Catalogues& cats) {
    // One pass over the catalogues, so a long scenario does not walk them once per step; the
    // first page met keeps its place.
    std::unordered_map<std::string_view, const page*> pages;
    // The keys are views of the pages' own strings: the catalogues must not change while the map
    // is in use.
    cats.pourChaquePage([&](const page& p) { pages.emplace(p.fichier, &p); });
    for (auto& v : visus) {
        const auto trouvee = pages.find(v.fichier);
        v.titre = trouvee != pages.end() ? trouvee->second->titre : v.fichier;
    }
}

} // namespace brv
