#pragma once

#include "catalogue/catalogue.hpp"
#include "catalogue/favori.hpp"
#include "common/noms_installation.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace brv {

// The state every window shares for the whole run; created once at start-up.
struct EtatPartage {
    std::string cheminCible; // the courseware folder in effect, always ending with the separator
    Catalogues catalogues;
    std::uint16_t chapitreCourant = 0;
    std::string titreConfig;
    std::string nomFichierActivation = nomActivationParDefaut;
    std::array<favori, 5> favoris;

    std::string fichierActivation() const { return cheminCible + nomFichierActivation; }
};

} // namespace brv
