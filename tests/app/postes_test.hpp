#pragma once

#include "app/ligne_commande.hpp"

#include "installation.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace brv::test {

// What a run of the command line printed, and its exit status.
struct Sortie {
    int statut;
    std::string sortie, erreurs;
};

// The command line run in-process, with no password line to read.
inline Sortie lancer(const std::vector<std::string>& arguments) {
    std::ostringstream s, e;
    std::istringstream entree;
    const int statut = executerLigneCommande(arguments, s, e, entree);
    return {statut, s.str(), e.str()};
}

// A station below the installation: every movie enabled, titled "Poste".
inline void poste(const Installation& inst, const std::string& nom) {
    inst.dossier.ecrire(nom + "/configuration.bv4", crlf({"Poste"}));
    for (const auto& f : Installation::fichiersPrincipaux())
        inst.dossier.ecrire(nom + "/" + f + ".swf", "film");
    for (const auto* f : {"/h1.swf", "/h2.swf"})
        inst.dossier.ecrire(nom + f, "film");
}

} // namespace brv::test
