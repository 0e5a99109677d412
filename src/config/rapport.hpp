#pragma once

#include "catalogue/catalogue.hpp"

#include <string>

namespace brv {

// The configuration report as RTF bytes (7-bit, Windows-1252 letters as \'hh escapes, CR LF): the title line,
// then for each chapter holding a page both enabled and listed, a bold heading and those pages' titles; when
// the hydraulics pack is present, a banner and the pack's chapters the same way; a closing brace.
std::string texteRapport(const Catalogues& cats, const std::string& titreConfig);

// Writes that report at `chemin`, replaced whole. Throws the French I/O text.
void ecrireRapport(const std::string& chemin, const Catalogues& cats, const std::string& titreConfig);

// A UTF-8 text as RTF reads it back: backslash and braces escaped, each Windows-1252 byte above
// 127 written as \'hh. Throws when the text holds a character Windows-1252 cannot hold.
std::string echapperRtf(const std::string& texte);

} // namespace brv
