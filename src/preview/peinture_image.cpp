/*
 * Builds texture brushes for bitmap fills and cuts the region of a bitmap drawn once. Pixels go
 * through the colour transform on a converted copy, then the matrix is set on the brush. The cut
 * places the bitmap's rectangle by the style's matrix, so region and result share the shape's
 * units.
 */
#include "preview/peinture_image.hpp"

#include <algorithm>

namespace brv {

namespace {

bool identite(const flash::TransformCouleur& c) {
    return c.mr == 1 && c.mg == 1 && c.mb == 1 && c.ma == 1 && c.ar == 0 && c.ag == 0 && c.ab == 0 &&
           c.aa == 0;
}

} // namespace

QImage recolorer(const QImage& image, const flash::TransformCouleur& c) {
    // An exact identity hands back the image in the format it came in, with no pixel loop.
    if (identite(c)) return image;
    // The transform works on colours stored whole, then the result is premultiplied again.
    QImage q = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < q.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < q.width(); ++x) {
            const QRgb v = ligne[x];
            const flash::Couleur r =
                c.appliquer({static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
                             static_cast<std::uint8_t>(qBlue(v)), static_cast<std::uint8_t>(qAlpha(v))});
            ligne[x] = qRgba(r.r, r.g, r.b, r.a);
        }
    }
    return q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QBrush brosseImage(const QImage& image, const QTransform& matrice, const flash::TransformCouleur& c) {
    QBrush b(recolorer(image, c));
    b.setTransform(matrice);
    return b;
}

QPainterPath cheminImageUnique(const QPainterPath& region, const flash::StyleRemplissage& s,
                               const ImagesFilm& images) {
    const QImage* im = images.image(s.image);
    // Without its bitmap the region stays whole, for a fallback brush to fill.
    if (im == nullptr) return region;
    const QTransform m(s.matrice.a, s.matrice.b, s.matrice.c, s.matrice.d, s.matrice.tx, s.matrice.ty);
    QPainterPath cadre;
    // Under a plain scale of 20, a 100 by 50 bitmap frames 2000 by 1000 units.
    cadre.addPolygon(m.map(QPolygonF(QRectF(0, 0, im->width(), im->height()))));
    cadre.closeSubpath();
    // Most regions lie inside their bitmap: they are kept as they are, without a costly cut.
    if (cadre.contains(region.boundingRect())) return region;
    return region.intersected(cadre);
}

} // namespace brv
