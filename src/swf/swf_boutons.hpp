#pragma once

#include "swf/swf_chronologie.hpp"
#include "swf/swf_formes.hpp"
#include "swf/swf_texte.hpp"
#include "swf/swf_types.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brv::flash {

class LecteurBits;

// DefineButton and DefineButton2. The preview shows a button as it rests under no pointer:
// its up state, kept as a one-frame timeline so that it plays like a clip.
struct Bouton {
    std::uint16_t id = 0;
    Chronologie haut;
};

Bouton lireBouton(LecteurBits& l, int version);
// DefineButtonCxform: one colour transform for every character of a DefineButton.
void appliquerCouleursBouton(LecteurBits& l, Bouton& bouton);

// DefineMorphShape and DefineMorphShape2: two shapes with the same edges and styles, drawn
// in between at the ratio of the placement (0 the start, 65535 the end).
struct MorpheForme {
    std::uint16_t id = 0;
    Rect limitesDebut, limitesFin;
    std::vector<StyleRemplissage> remplissagesDebut, remplissagesFin;
    std::vector<StyleLigne> lignesDebut, lignesFin;
    std::vector<BordStyle> bordsDebut;
    std::vector<Segment> bordsFin;
};

MorpheForme lireMorphe(LecteurBits& l, int version, std::size_t& segmentsRestants);
Forme formeAuRatio(const MorpheForme& m, std::uint16_t ratio);

} // namespace brv::flash
