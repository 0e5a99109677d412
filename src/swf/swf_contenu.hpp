#pragma once

#include "swf/swf_boutons.hpp"
#include "swf/swf_codes.hpp"
#include "swf/swf_images.hpp"
#include "swf/swf_texte.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brv::flash {

class LecteurBits;

// The characters of a movie other than shapes and sprites: bitmaps, fonts, texts, buttons
// and morph shapes, each by its id.
struct ContenuFilm {
    std::unordered_map<std::uint16_t, ImageBitmap> images;
    std::unordered_map<std::uint16_t, Police> polices;
    std::unordered_map<std::uint16_t, TexteStatique> textes;
    std::unordered_map<std::uint16_t, TexteEdition> textesEdition;
    std::unordered_map<std::uint16_t, Bouton> boutons;
    std::unordered_map<std::uint16_t, MorpheForme> morphes;
    std::vector<std::uint8_t> tablesJpeg;
};

// What is left of the movie's budget while its definitions are read.
struct BudgetContenu {
    std::size_t& segments; // edges of glyphs and morph shapes, glyphs placed in texts
    std::size_t& pixels;   // pixels of every bitmap, counted before any is allocated
};

// Reads a definition tag of the kinds above into `contenu`; false when the tag is not one of
// them. Throws DonneesInvalides on a damaged body; the definition is then dropped.
bool lireContenu(CodeBalise code, LecteurBits& corps, int versionFilm, ContenuFilm& contenu,
                 BudgetContenu budget);

} // namespace brv::flash
