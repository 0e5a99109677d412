#pragma once

#include "preview/remplissage_sans_lissage.hpp"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brv {

// A system font standing in for a device font, taken as the player takes one: each glyph's
// outline in font units, unhinted, its advance and the face's heights from the font's own
// tables. The player draws device text as it draws embedded glyphs, so a field looks the same
// at every size and on every station, whatever the system's hinting would make of it.
class PoliceAppareil {
public:
    explicit PoliceAppareil(const QFont& police);

    bool valide() const { return brute_.isValid(); }
    double unitesParEm() const { return unitesParEm_; }
    // Heights above and below the baseline, font units.
    double ascendante() const { return ascendante_; }
    double descendante() const { return descendante_; }

    struct Glyphe {
        QPainterPath contour; // font units, y downwards, origin on the baseline
        double avance = 0;    // font units
    };
    // The glyph of character `c`, from the system's fallback face when this one lacks it; null
    // when no face has it (it is then skipped).
    const Glyphe* glyphe(char32_t c) const;
    // Its chords as the player cuts them (see aplatirCommeLeLecteur), built when first drawn.
    const std::vector<Polygone>& polygones(char32_t c) const;

private:
    // A glyph of `brute`, set to a pixel size of one em of this face.
    static Glyphe glypheDe(const QRawFont& brute, quint32 indice);

    QFont police_;
    QRawFont brute_;
    double unitesParEm_ = 1000;
    double ascendante_ = 0, descendante_ = 0;
    mutable std::unordered_map<char32_t, Glyphe> glyphes_;
    mutable std::unordered_set<char32_t> absents_;
    mutable int secoursCherches_ = 0;
    mutable std::unordered_map<char32_t, std::vector<Polygone>> polygones_;
};

} // namespace brv
