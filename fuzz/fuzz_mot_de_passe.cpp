// Any bytes as the password file: its line is read or refused, then an entry is checked against
// it. A record may cost no more than the limits the reader allows, which the run's memory and
// time limits hold it to.
#include "access/mot_de_passe.hpp"
#include "common/erreur.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "mdp.bin");
    try {
        const auto ligne = brv::lireMotDePasse(chemin, chemin + ".absent");
        (void)brv::verifierMotDePasse("brv", ligne);
        // The same bytes as the installation's default setting, with no password file.
        if (brv::lireMotDePasse(chemin + ".absent", chemin) != ligne) std::abort();
    } catch (const brv::Erreur&) {
    }
    return 0;
}
