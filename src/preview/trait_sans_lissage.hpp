#pragma once

#include "preview/remplissage_sans_lissage.hpp"
#include "swf/swf_formes.hpp"

#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace brv {

// How wide the player's stroker draws a stroke, in its shape's own pixels (twips / 20): never
// less than one of them, whatever its scaling flags say.
inline double largeurTraitLecteur(const flash::StyleLigne& s) {
    return std::max(s.largeur / 20.0, 1.0);
}

// The outline of a stroke as the reference player's stroker builds it, to be filled with the
// non-zero rule by remplirPolygones. `chemin` holds the stroke's edges in twips, a subpath per
// run of edges that meet; the outline is built in the shape's own pixels (twips / 20) at
// `largeurPixels`, its curves cut as a fill's. A subpath that ends where it started is closed
// (joined there, no caps). Joins and round caps follow the player: a side turning inwards meets
// at its mitre point, one turning outwards takes the join (round: an arc cut into 2^k equal
// steps that keep within a tenth of a pixel of the circle; mitre: clipped at `limiteOnglet` half
// widths from the vertex; bevel), and the points between chords of a curve lie on the mitre of
// their two chords.
std::vector<Polygone> contourTrait(const QPainterPath& chemin, double largeurPixels,
                                   flash::Extremite extremite, flash::Jointure jointure, double limiteOnglet);

} // namespace brv
