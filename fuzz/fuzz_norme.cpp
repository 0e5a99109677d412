// Any bytes as "norme.ini": the reader never throws, and the previews' cached reader gives the
// same values as a plain read.
#include "standard/norme.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "norme.ini");
    brv::ValeursNorme lues{"av", "a"};
    brv::lireNorme(chemin, lues);
    brv::NormeApercu apercu(chemin);
    apercu.lire();
    brv::ValeursNorme attendues;
    brv::lireNorme(chemin, attendues);
    if (!(apercu.lire() == attendues)) std::abort();
    return 0;
}
