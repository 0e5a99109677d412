#pragma once

#include "preview/chemins_forme.hpp"
#include "preview/contexte_rendu.hpp"
#include "preview/peintures.hpp"
#include "preview/remplissage_sans_lissage.hpp"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace brv {

// A run of glyphs in one colour: each glyph's outline in font units, its em scaled by `e` onto
// (x, y) in the text's twips, which `m` takes to the device. `autres` holds what the run draws
// besides its glyphs (underlines), in the text's twips.
struct RunGlyphes {
    struct Glyphe {
        const QPainterPath* contour = nullptr;
        double e = 1, x = 0, y = 0;
        // Its chords as the player cuts them, built when first asked.
        std::function<const std::vector<Polygone>&()> polygones;
    };
    QTransform m;
    QColor couleur;
    std::vector<Glyphe> glyphes;
    QPainterPath autres;
};

// What a mask is made of: the shapes and texts (a text by its outline, in its own twips) it
// covers, each placed on the device by `t`.
struct ElementMasque {
    const FormeDessinable* forme = nullptr;
    QPainterPath texte;
    QTransform t;
};

// How edges become pixels. One rasteriser is chosen per painting from its quality: Qt's smoothed
// painting, or the reference player's rules without anti-aliasing. Everything that differs
// between the two qualities is decided here and nowhere else.
class Rasteriseur {
public:
    virtual ~Rasteriseur() = default;

    // Sets a painter (the device's, or a layer's) up for this rasteriser.
    virtual void preparer(QPainter& p) const = 0;
    // How far up and left what Qt draws is moved (see kPousseeLiens).
    virtual double poussee() const = 0;
    // Whether edges are smoothed: part of what a kept shape's pixels depend on.
    virtual bool lisse() const = 0;

    // Fills one fill of a shape placed by `t` (twips to device pixels), the painter set to `t`.
    virtual void remplir(QPainter& p, const FormeDessinable::Remplissage& r, const QTransform& t,
                         const flash::TransformCouleur& c, Peintures& peintures) const;
    // Strokes one stroke of a shape with `pen` (see plume), the painter set to `t`.
    virtual void tracer(QPainter& p, const FormeDessinable::Trait& tr, const QTransform& t, QPen pen,
                        double largeurMaxPixels) const;
    // Fills a run of glyphs; returns its cost, the path elements drawn.
    virtual std::size_t remplirGlyphes(QPainter& p, const RunGlyphes& run) const;
    // Narrows the painter's clip to what a mask made of `elements` lets through.
    virtual void masquer(QPainter& p, const std::vector<ElementMasque>& elements,
                         const ContexteRendu& contexte) const = 0;
};

// The one place where the quality chooses how to paint.
const Rasteriseur& rasteriseurPour(Qualite qualite);

// Draws a path from a private copy (see tracerCopie in rasteriseur.cpp).
void tracerCopie(QPainter& p, const QPainterPath& chemin);

// The chords a mask's elements cover, placed on the device, for a rasteriser nudging by
// `poussee`; the chords of texts, cut on the device, are kept in `textes`.
std::vector<PieceMasque> piecesMasque(const std::vector<ElementMasque>& elements, double poussee,
                                      std::deque<std::vector<Polygone>>& textes);

} // namespace brv
