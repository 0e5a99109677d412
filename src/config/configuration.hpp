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

// What a file given as a configuration turns out to be, told before anything is written.
struct ExamenConfiguration {
    // Why it is not a configuration file, in French; empty when it is one. It is not one when it
    // is an activation file (named "*.bv4"), when it is empty (a configuration has its title line
    // at least), when it holds bytes no text file holds (NUL, control characters other than CR,
    // LF and TAB: a movie, an image) or when it has page lines and none of them names a page of
    // the catalogues. A title line alone is a configuration with no page enabled.
    std::string refus;
    // It has page lines (non-empty lines after the title) and none of them names a page: opening
    // it would disable every page.
    bool aucunePageNommee = false;
};

// Examines the file at `chemin` through the bounded line reader. Throws the French I/O text when
// it cannot be read (but a file already found not to be text is refused as such).
ExamenConfiguration examinerConfiguration(const std::string& chemin, const Catalogues& cats);

// The save dialog's name with ".cfg" appended unless it already holds ".cfg" anywhere.
std::string nomAvecExtensionCfg(const std::string& nom);

} // namespace brv
