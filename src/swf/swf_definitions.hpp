#pragma once

#include "swf/bibliotheque.hpp"
#include "swf/swf_codes.hpp"

#include <cstddef>
#include <functional>

namespace brv::flash {

class LecteurBits;

// What is left of the movie's budget while its definitions are read.
struct BudgetDefinitions {
    std::size_t& segments; // edges of shapes, glyphs and morph shapes, glyphs placed in texts
    std::size_t& pixels;   // pixels of every bitmap, counted before any is allocated
};

// Reads a sprite's own tags into its timeline.
using LecteurSprite = std::function<Chronologie(LecteurBits&)>;

// The one table of definition tags: reads a tag that defines or completes a character into
// `bibliotheque`; false when the tag defines nothing. Throws DonneesInvalides on a damaged
// body; the definition is then dropped.
bool lireDefinition(CodeBalise code, LecteurBits& corps, int versionFilm, Bibliotheque& bibliotheque,
                    BudgetDefinitions budget, const LecteurSprite& lireSprite);

} // namespace brv::flash
