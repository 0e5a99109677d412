#pragma once

#include "preview/images_film.hpp"
#include "swf/swf_formes.hpp"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

namespace brv {

// A bitmap fill: the bitmap, recoloured by the transform, tiled from the origin that the
// fill's matrix places (one bitmap pixel to one unit before the matrix).
QBrush brosseImage(const QImage& image, const QTransform& matrice, const flash::TransformCouleur& c);

// A bitmap drawn once covers only its own rectangle: the region to fill is cut to it.
QPainterPath cheminImageUnique(const QPainterPath& region, const flash::StyleRemplissage& s,
                               const ImagesFilm& images);

// The bitmap's pixels through a colour transform (premultiplied in, premultiplied out).
QImage recolorer(const QImage& image, const flash::TransformCouleur& c);

} // namespace brv
