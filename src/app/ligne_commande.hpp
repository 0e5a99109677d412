#pragma once

#include "common/dossier_installation.hpp"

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

// True when the arguments ask for the output for scripts (--json), which is UTF-8 whatever the
// console's code page.
bool demandeJson(const std::vector<std::string>& arguments);

// Runs `configurateur --appliquer FICHIER.cfg DOSSIER...`, `--verifier DOSSIER... [--reparer]`,
// `--help` or `--version` without any window, the catalogues and the password gate being those
// of `installation`; the folders and files named keep the meaning they have where the command
// was typed. One French line per station on `sortie` (with --json one JSON object per station,
// then a summary), problems of the command itself on `erreurs` only; the password of a command
// that writes is read from `entree` with --mot-de-passe-stdin, otherwise asked on the terminal.
// Returns the exit status (codeSortie): 0 when every station is in the asked state, 1 when one was
// written in part, still disagrees or failed, 2 when the command could not run (usage, not an
// installation, catalogue or configuration file unreadable, wrong password), 3 when a station
// could not be reached or was busy and none is in the case of 1.
int executerLigneCommande(const Installation& installation, const std::vector<std::string>& arguments,
                          std::ostream& sortie, std::ostream& erreurs, std::istream& entree);

// The same in the installation folder `installation` (taken out by extraireInstallation) when one
// is named, otherwise in the folder the command was typed in, reading the password from the
// standard input.
int executerEnLigneDeCommande(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& installation, std::ostream& sortie,
                              std::ostream& erreurs);

} // namespace brv
