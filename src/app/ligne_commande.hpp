#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace brv {

// True when the arguments ask for the command line rather than the window.
bool estLigneCommande(const std::vector<std::string>& arguments);

// Runs `configurateur --appliquer FICHIER.cfg DOSSIER...`, `--verifier DOSSIER... [--reparer]`,
// `--help` or `--version` without any window; catalogues come from the working directory. One
// French line per station on `sortie`, problems of the command itself on `erreurs`. Returns the
// exit status: 0 when every station succeeded (and agreed, for a check without repair), 1 when
// one did not, 2 when the command could not run (usage, catalogue or configuration file
// unreadable).
int executerLigneCommande(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs);

} // namespace brv
