#pragma once

#include "swf/text.hpp"

#include <string>

namespace brv::oracle {

// An embedded font made from a TrueType file: the glyphs of `caracteres` (UTF-8), their outlines
// and advances in an em of 1024, under the name and style flags the movie gives.
swf::Font policeDepuisFichier(const std::string& fichier, const std::string& nom, bool gras, bool italique,
                              const std::string& caracteres);

} // namespace brv::oracle
