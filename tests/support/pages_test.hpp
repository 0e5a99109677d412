#pragma once

#include "catalogue/catalogue.hpp"

#include <string>
#include <vector>

namespace brv::test {

// A page as a fixture needs it.
inline page pg(std::string fichier, std::uint8_t visible = 1, std::uint8_t active = 1) {
    page p;
    p.titre = "Titre " + fichier;
    p.fichier = std::move(fichier);
    p.visible = visible;
    p.active = active;
    return p;
}

// Every page's flag, main catalogue then pack, whether the pack is present or not.
inline std::vector<int> drapeaux(const Catalogues& c) {
    std::vector<int> v;
    for (const auto* cat : {&c.principal, &c.hydrau})
        for (const auto& ch : cat->chapitres)
            for (const auto& p : ch.pages)
                v.push_back(p.active);
    return v;
}

} // namespace brv::test
