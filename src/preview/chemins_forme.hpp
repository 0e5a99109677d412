#pragma once

#include "preview/remplissage_sans_lissage.hpp"
#include "swf/swf_formes.hpp"

#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace brv {

// A shape turned into Qt paths once, when the movie is loaded, so painting only fills and
// strokes them.
struct FormeDessinable {
    // Without anti-aliasing, a fill's chords and a stroke's outline as the player builds them,
    // in twips: they hang on the shape alone, so they are built when first drawn and kept.
    struct Remplissage {
        QPainterPath chemin;
        flash::StyleRemplissage style;
        const std::vector<Polygone>& polygones() const;
        mutable std::optional<std::vector<Polygone>> polygones_ = {};
    };
    struct Trait {
        QPainterPath chemin;
        flash::StyleLigne style;
        const std::vector<Polygone>& contour() const;
        mutable std::optional<std::vector<Polygone>> contour_ = {};
    };
    struct Groupe {
        std::vector<Remplissage> remplissages;
        std::vector<Trait> traits;
    };
    std::vector<Groupe> groupes;
    // Every filled region together: what the shape covers when it serves as a mask. Built
    // when first asked, since few shapes ever mask and it holds every fill again.
    const QPainterPath& silhouette() const;
    // Path elements of the fills, and the shape's bounds in twips: with the strokes' widths,
    // what drawing it once costs.
    std::size_t elementsRemplissage = 0;
    QRectF cadre;
    // What the fills' paths span, control points included, in twips.
    QRectF etendueRemplissages;
    // Which shape this is, for the painter's cache: the shape's id, or for a morph its id and
    // ratio with bit 32 set.
    std::uint64_t identifiant = 0;

private:
    mutable std::optional<QPainterPath> silhouette_;
};

FormeDessinable construireChemins(const flash::Forme& forme);

} // namespace brv
