#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <vector>

namespace brv {

// A closed outline as straight sides, in the units of the path it was cut from.
using Polygone = std::vector<QPointF>;

// The reference player cuts a shape's curves into chords once, in the shape's own pixels,
// before any matrix: Raph Levien's flattening of quadratic curves within a tenth of such a
// pixel, in single precision. `unitesParPixel` is how many of the path's units make one of
// those pixels (20 for shapes in twips).
std::vector<Polygone> aplatirCommeLeLecteur(const QPainterPath& chemin, double unitesParPixel);

// Each subpath of `chemin` cut the same way, its points in those pixels, open: `sommets` tells
// which points end an edge of the path rather than a chord within a curve.
struct Polyligne {
    std::vector<QPointF> points;
    std::vector<bool> sommets;
};
std::vector<Polyligne> aplatirEnPolylignes(const QPainterPath& chemin, double unitesParPixel);

// Fills polygons taken to the device by `t` as the player's hardware does without
// anti-aliasing: vertices rounded to 1/256 pixel, then a pixel painted when its centre lies
// inside, a centre on a left or top edge counting as inside and on a right or bottom one as
// outside. Returns the spans painted.
std::size_t remplirPolygones(QPainter& p, const std::vector<Polygone>& polygones, Qt::FillRule regle,
                             const QTransform& t, const QBrush& brosse);

// Fills polygons as remplirPolygones does with a bitmap, premultiplied, that the player's
// hardware samples without smoothing: each pixel takes the texel its centre falls in,
// `versImage` taking device points to the bitmap's pixels. Outside the bitmap it repeats, or
// its edge pixels extend.
std::size_t remplirPolygonesImage(QPainter& p, const std::vector<Polygone>& polygones, Qt::FillRule regle,
                                  const QTransform& t, const QImage& image, const QTransform& versImage,
                                  bool repete);

// The pixels remplirPolygones would paint, on a device `hauteur` pixels high: what a mask
// lets through when the player draws it without anti-aliasing.
QRegion regionPolygones(const std::vector<Polygone>& polygones, Qt::FillRule regle, const QTransform& t,
                        int hauteur);

// One shape of a mask: its chords, their fill rule, and where they go on the device.
struct PieceMasque {
    const std::vector<Polygone>* polygones = nullptr;
    Qt::FillRule regle = Qt::WindingFill;
    QTransform t;
};

// What a mask lets through in high quality, where the player keeps a mask for each of a
// pixel's four samples: within `zone`, a path covering in each pixel the share of its samples
// that lie inside one of the pieces (a sample decided by the rules of remplirPolygones). The
// path is a rectangle per run of equal share, as tall as that share of its row, so that a
// smoothed clip by it lets each pixel through in that share.
QPainterPath cheminQuatreEchantillons(const std::vector<PieceMasque>& pieces, const QRect& zone);

} // namespace brv
