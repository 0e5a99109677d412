/*
 * Picks the brush of a fill style, with grey as the last resort. The exact radial brush is a
 * separate attempt: when it yields nothing, the caller takes the general brush. Each success
 * spends from a pixel budget kept in the object.
 */
#include "preview/peintures.hpp"

#include "preview/peinture_degrade.hpp"
#include "preview/peinture_image.hpp"

namespace brv {

QBrush Peintures::brosse(const flash::StyleRemplissage& s, const flash::TransformCouleur& c) const {
    using flash::TypeRemplissage;
    if (s.type == TypeRemplissage::uni) return QBrush(qcouleur(s.couleur, c));
    const QTransform m = qtransformation(s.matrice);
    if (s.type == TypeRemplissage::image) {
        if (const QImage* im = images_.image(s.image); im != nullptr && m.isInvertible())
            return brosseImage(*im, m, c);
    }
    // A bitmap style gets here only when its image is missing or its matrix is flat.
    if (s.type == TypeRemplissage::image || s.arrets.empty() || !m.isInvertible())
        return QBrush(qcouleur({128, 128, 128, 255}, c));
    return brosseDegrade(s, c);
}

std::optional<QBrush> Peintures::radiale(const QPaintDevice* device, const FormeDessinable::Remplissage& r,
                                         const flash::TransformCouleur& c, const QTransform& t) {
    const auto& s = r.style;
    if (s.type == flash::TypeRemplissage::degradeLineaire || !suitLaRampe(s) || !t.isInvertible() ||
        device == nullptr)
        return std::nullopt;
    const QRect zone = t.mapRect(r.chemin.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) &
                       QRect(0, 0, device->width(), device->height());
    const double pixels = static_cast<double>(zone.width()) * zone.height();
    // A refusal spends nothing: from 10000, an 80 by 100 zone leaves 2000, which refuses 50 by 50
    // but admits 40 by 50.
    if (zone.isEmpty() || pixels > pixelsDegrades_) return std::nullopt;
    pixelsDegrades_ -= pixels;
    return brosseRadialeExacte(s, c, t, zone);
}

} // namespace brv
