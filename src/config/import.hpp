#pragma once

#include "catalogue/catalogue.hpp"

#include <string>

namespace brv {

// Reads an import file (".brv") into the flags of the main catalogue and `titreConfig`. Line 1
// is the title; then each record of three lines names a page's fichier, holds a line that is
// not interpreted, and the page's state: exactly " 0 " disables the page, any other text leaves
// it enabled. Every page of `principal` is enabled first; a line that names no page is skipped by
// itself; the hydraulics pack is never named in these files and is left alone.
// The file is read line by line within the bounds of `LecteurLignes`. On failure (unreadable file,
// a line or file too long) the French text is thrown and neither the flags nor `titreConfig`
// change, so the window keeps showing what the courseware folder holds.
void chargerImport(const std::string& chemin, Catalogue& principal, std::string& titreConfig);

// The configuration file written beside an import file: its name with every ".brv" of the file
// name (not of its folders) replaced by ".cfg"; a name without ".brv" ("X.BRV", "x.txt") gets
// ".cfg" appended, so the import file itself is never written over.
std::string nomConfigurationImport(const std::string& cheminImport);

} // namespace brv
