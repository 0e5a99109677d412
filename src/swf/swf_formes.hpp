#pragma once

#include "swf/swf_types.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brv::flash {

class LecteurBits;

enum class TypeRemplissage { uni, degradeLineaire, degradeRadial, degradeFocal, image };
enum class Etalement { prolonger, refleter, repeter };

struct ArretDegrade {
    std::uint8_t position = 0; // 0..255 along the gradient
    Couleur couleur;
};

// A fill style. Gradients keep what is needed to draw them; bitmap fills name their bitmap,
// which the matrix places (one bitmap pixel is one unit before it).
struct StyleRemplissage {
    TypeRemplissage type = TypeRemplissage::uni;
    Couleur couleur;
    // Gradient square: the unit gradient spans -16384..16384 twips before this matrix.
    Matrice matrice;
    std::vector<ArretDegrade> arrets;
    Etalement etalement = Etalement::prolonger;
    // The colours between stops are mixed in linear light rather than in the stored values.
    bool interpolationLineaire = false;
    double foyer = 0;        // focal point of a focal gradient, -1..1
    std::uint16_t image = 0; // bitmap id of a bitmap fill
    bool repete = true;      // the bitmap tiles; otherwise it is drawn once
    bool lisse = true;       // smoothed when scaled
};

enum class Extremite { ronde, aucune, carree };
enum class Jointure { ronde, biseau, onglet };

struct StyleLigne {
    std::uint16_t largeur = 20; // twips
    Couleur couleur;
    // Strokes of DefineShape4 may be filled by a fill style instead of a colour.
    std::optional<StyleRemplissage> remplissage;
    Extremite extremite = Extremite::ronde;
    Jointure jointure = Jointure::ronde;
    double limiteOnglet = 3;
    bool sansMiseAEchelle = false; // the stroke keeps its width whatever the scale
    // Only one direction is marked: the width follows the scale of the other alone.
    bool sansEchelleH = false, sansEchelleV = false;
};

struct Point {
    std::int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A straight edge, or a quadratic curve through `controle`; coordinates in twips.
struct Segment {
    Point depart, controle, arrivee;
    bool courbe = false;
    Segment inverse() const { return {arrivee, controle, depart, courbe}; }
};

using Contour = std::vector<Segment>;

// The styles of one StyleChange-with-new-styles run, drawn above the runs before it: first
// every fill in style order, then every line.
struct GroupeStyles {
    std::vector<StyleRemplissage> remplissages;
    std::vector<StyleLigne> lignes;
    // For each fill style (index - 1), the outline of its region chained into contours.
    std::vector<std::vector<Contour>> contoursRemplissage;
    // For each line style (index - 1), its edges in the order they were drawn.
    std::vector<std::vector<Segment>> traitsLigne;
};

struct Forme {
    std::uint16_t id = 0;
    Rect limites;
    bool enroulementNonNul = false; // DefineShape4 may ask for the non-zero rule
    std::vector<GroupeStyles> groupes;
};

// Reads the body of a DefineShape tag (version 1 to 4). `segmentsRestants` is the movie's
// edge budget: when it runs out the shape stops there, so a hostile file cannot fill memory.
// Throws DonneesInvalides when the records run past the tag or name an unknown fill type.
Forme lireForme(LecteurBits& l, int version, std::size_t& segmentsRestants);

// Edges and text advances add up their deltas; a hostile run of them must not overflow the pen
// position: the sum stops at the edge of the coordinate range.
inline std::int32_t decaler(std::int32_t a, std::int32_t d) {
    const std::int64_t v = static_cast<std::int64_t>(a) + d;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Reads one edge record after its type bit said "edge" (straight or curved, then its deltas)
// and moves the pen `pos` to its end. Shapes and glyphs share it.
Segment lireBord(LecteurBits& l, Point& pos);

// Chains edges that share end points into contours, so that a filled region is closed.
std::vector<Contour> chainerContours(const std::vector<Segment>& segments);

} // namespace brv::flash
