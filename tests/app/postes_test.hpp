#pragma once

#include "app/ligne_commande.hpp"

#include "installation.hpp"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace brv::test {

// What a run of the command line printed, and its exit status.
struct Sortie {
    int statut;
    std::string sortie, erreurs;
};

// The command line run in-process on `inst`, with `entree` as its standard input. A word that
// names something in the installation's folder is given as its full path, and that folder is
// taken out of what the command printed, so that cases read as if typed there.
inline Sortie lancer(const InstallationTest& inst, const std::vector<std::string>& arguments,
                     const std::string& entree = {}) {
    const std::string dossier = inst.dossier.texte();
    std::vector<std::string> complets;
    for (const auto& a : arguments) {
        std::error_code ec;
        const bool ici =
            std::filesystem::path(a).is_relative() && std::filesystem::exists(inst.dossier.chemin() / a, ec);
        complets.push_back(ici ? dossier + a : a);
    }
    std::ostringstream s, e;
    std::istringstream lue(entree);
    const int statut = executerLigneCommande(Installation(inst.dossier.chemin()), complets, s, e, lue);
    auto sans = [&](std::string texte) {
        for (auto i = texte.find(dossier); i != std::string::npos; i = texte.find(dossier, i))
            texte.erase(i, dossier.size());
        return texte;
    };
    return {statut, sans(s.str()), sans(e.str())};
}

// A station below the installation: every movie enabled, titled "Poste".
inline void poste(const InstallationTest& inst, const std::string& nom) {
    inst.dossier.ecrire(nom + "/configuration.bv4", crlf({"Poste"}));
    for (const auto& f : InstallationTest::fichiersPrincipaux())
        inst.dossier.ecrire(nom + "/" + f + ".swf", "film");
    for (const auto* f : {"/h1.swf", "/h2.swf"})
        inst.dossier.ecrire(nom + f, "film");
}

} // namespace brv::test
