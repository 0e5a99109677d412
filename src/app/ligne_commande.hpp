#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brv {

// Takes "--installation DOSSIER" out of the arguments, wherever it stands: the folder, or nothing
// when the option is absent. Throws the French usage text when the folder is missing.
std::optional<std::string> extraireInstallation(std::vector<std::string>& arguments);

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

// The same, with the password of a command that writes read from `entree` (with
// --mot-de-passe-stdin) rather than asked on the terminal.
int executerLigneCommande(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs, std::istream& entree);

// The same in the installation folder `installation` (taken out by extraireInstallation) when one
// is named, or in the working directory: the folders and files named on the command line keep
// the meaning they had where the command was typed. Exit status 2 when the folder is not an
// installation.
int executerEnLigneDeCommande(std::vector<std::string> arguments,
                              const std::optional<std::string>& installation, std::ostream& sortie,
                              std::ostream& erreurs);

} // namespace brv
