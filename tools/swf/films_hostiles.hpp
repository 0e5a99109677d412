#pragma once

#include <cstdint>
#include <string>

namespace brv::swf {

// Small movies whose cost explodes in a careless player: kept as regression cases for the
// tests, the rendering benchmark and the fuzzers' seeds.

// Sprites nested `niveaux` deep, each placing the one below at `largeur` depths: the display
// lists would hold largeur^niveaux objects if each instance were built in full.
std::string filmSpritesImbriques(int largeur, int niveaux);

// One shape of `courbes` tiny zigzag curves stroked with a wide translucent line, placed
// largeur^niveaux times through nested sprites: few path elements, but each costs a round join
// as wide as the line, so counting elements alone lets the painting run for minutes.
std::string filmTraitsCouteux(int courbes, std::uint16_t largeurTrait, int largeur, int niveaux);

// `objets` small squares on the root, each with `filtres` blurs of `flou` stage pixels and
// `passes` passes: every filter widens the next one's image, so a careless player blurs
// layers of millions of pixels, thousands of times.
std::string filmFiltresCouteux(int objets, int filtres, double flou, std::uint8_t passes);

// A mask whose content places one morph shape `morphes` times, each at its own ratio, over a
// square it clips: a player that builds each stage of the morph while it gathers the mask must
// keep them all until the mask is drawn.
std::string filmMasqueDeMorphes(int morphes);

} // namespace brv::swf
