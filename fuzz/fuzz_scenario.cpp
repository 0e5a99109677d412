// Any bytes as a scenario file: the reader either gives steps or refuses, within its bounds.
#include "scenario/fichier_scenario.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::istringstream entree(std::string(reinterpret_cast<const char*>(donnees), taille));
    const auto visus = brv::lireVisus(entree);
    if (!visus) return 0;
    // What was read writes back to a file that reads the same, when that file keeps within the
    // reader's bounds (a line without prefix or extension grows when written back).
    const std::string contenu = brv::contenuScenario(*visus);
    if (contenu.size() > brv::tailleMaxFichierScenario) return 0;
    for (const auto& v : *visus)
        if (v.fichier.size() + 32 > brv::longueurMaxLigneScenario) return 0;
    std::istringstream relu(contenu);
    const auto encore = brv::lireVisus(relu);
    if (!encore || encore->size() != visus->size()) std::abort();
    for (std::size_t i = 0; i < visus->size(); ++i)
        if ((*encore)[i].numPage != (*visus)[i].numPage) std::abort();
    return 0;
}
