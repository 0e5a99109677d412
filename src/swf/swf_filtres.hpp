#pragma once

#include "swf/swf_types.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace brv::flash {

class LecteurBits;

// The filters the preview draws; gradient glows and bevels and convolutions are read past and
// dropped.
enum class TypeFiltre : std::uint8_t { ombrePortee, flou, halo, matriceCouleurs, biseau };

// One entry of a filter list. Lengths are in stage pixels: a filter grows with the stage's zoom,
// not with the object's own matrix.
struct Filtre {
    TypeFiltre type = TypeFiltre::flou;
    // A bevel's lit side; its shaded side is `couleurOmbre`.
    Couleur couleur;
    Couleur couleurOmbre;
    float flouX = 0, flouY = 0;
    float angle = 0; // radians, clockwise from the x axis (y points down)
    float distance = 0;
    float force = 1;
    bool interieur = false;
    bool knockout = false;
    // False for a drop shadow that hides its object.
    bool avecObjet = true;
    // A bevel drawn around the object's edge both inside and out ("full"), over the object.
    bool dessus = false;
    std::uint8_t passes = 1;
    // Colour matrix, row by row: r' = m0 r + m1 g + m2 b + m3 a + m4 (offsets in 0..255 units).
    std::array<float, 20> matrice{};
};

// Bounds kept on what a movie may ask: the player's own blur limit, three passes (its "high"
// quality; more only widens the spread a little and multiplies the work), eight filters kept
// per object, and offsets no farther than the largest stage.
inline constexpr float kFlouMax = 255;
inline constexpr std::uint8_t kPassesMax = 3;
inline constexpr std::size_t kFiltresMax = 8;
inline constexpr float kDistanceMax = 2880;
inline constexpr float kForceMax = 255;

// How an object mixes with what lies below it. Modes the preview cannot draw are kept so that
// a change of mode reads right, and are painted as `normal`.
enum class ModeFusion : std::uint8_t {
    normal,
    calque,
    produit,
    ecran,
    eclaircir,
    assombrir,
    difference,
    addition,
    soustraction,
    inversion,
    alpha,
    effacement,
    incrustation,
    lumiereDure,
};

// The filter list of a PlaceObject3 or of a DefineButton2 record. Every filter is read whole
// so that the fields after the list are found; an unknown filter or a cut list throws
// DonneesInvalides.
std::vector<Filtre> lireFiltres(LecteurBits& l);
ModeFusion modeFusion(std::uint8_t code);

} // namespace brv::flash
