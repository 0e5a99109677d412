// Any bytes as "norme.ini": the reader never throws.
#include "standard/norme.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "norme.ini");
    brv::ValeursNorme lues{"av", "a"};
    brv::lireNorme(chemin, lues);
    return 0;
}
