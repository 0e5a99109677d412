#pragma once

#include "activation/activation.hpp"
#include "catalogue/catalogue.hpp"

#include <string>

namespace brv {

// Writes the configuration file at `chemin`: the title, then the fichier of every enabled page of
// both catalogues, hidden pages included; then gives the movies under `cheminCible` the names
// that match the flags. The file is replaced whole, before any rename. Throws the French I/O text;
// returns what the renames left undone.
[[nodiscard]] RapportActivation ecrireConfiguration(const std::string& chemin, const std::string& cheminCible,
                                                    const Catalogues& cats, const std::string& titreConfig,
                                                    SystemeFichiers& fs, const Progression& progression = {});

// Reads a configuration file into the flags and `titreConfig`: every page is disabled first,
// then each line after the title enables the pages whose fichier it equals exactly.
// Throws the French I/O text when the file cannot be read (the flags are then all cleared).
void lireConfiguration(const std::string& chemin, Catalogues& cats, std::string& titreConfig);
// The same reading as a value, the catalogues' own flags left alone.
Configuration lireConfiguration(const std::string& chemin, const Catalogues& cats);

// The save dialog's name with ".cfg" appended unless it already holds ".cfg" anywhere.
std::string nomAvecExtensionCfg(const std::string& nom);

} // namespace brv
