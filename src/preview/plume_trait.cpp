#include "preview/plume_trait.hpp"

#include "preview/trait_sans_lissage.hpp"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// Device pixels per twip from which strokes are drawn on the device (see plume).
constexpr double kTwipsGrossis = 0.25;

} // namespace

// The largest stretch a matrix gives a length: how wide a stroke gets on the device.
double etirementMax(const QTransform& t) {
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

double etirementMin(const QTransform& t) {
    return std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

double largeurLissee(const flash::StyleLigne& s, const QPen& pen, const QTransform& t,
                     double largeurMaxPixels) {
    if (pen.isCosmetic()) return pen.widthF();
    return std::clamp(s.largeur * etirementMin(t), 1.0, std::max(1.0, largeurMaxPixels));
}

QPen plume(const flash::StyleLigne& s, const QBrush& b, const QTransform& t, double echelleScene,
           double largeurMaxPixels) {
    // A stroke scales with its shape, stretched as the shape is (its pen is drawn through the
    // shape's matrix), but is never thinner than a pixel. Strokes that do not scale keep their
    // width in stage pixels; with one flag alone (NoHScale or NoVScale) the width follows the
    // scale of the other direction alone, with a round pen on the device.
    const double echelle = std::sqrt(std::abs(t.determinant()));
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    // A stroke wider than the whole device covers it wherever it passes; drawing it wider only
    // costs the stroker time.
    const auto borne = [&](double l) { return std::clamp(l, 1.0, std::max(1.0, largeurMaxPixels)); };
    double largeur = s.largeur;
    const double etirement = etirementMax(t);
    if (largeur * etirement > largeurMaxPixels) largeur = largeurMaxPixels / etirement;
    QPen pen(b, largeur);
    // Qt flattens a stroke's curves in the shape's own units, twips, too coarsely once a twip
    // spans a good part of a pixel: under a matrix that only scales evenly and turns, the same
    // round pen is then drawn on the device, where curves are flattened finely.
    const bool similitude = sx >= kTwipsGrossis && std::abs(sx - sy) <= 1e-6 * std::max(sx, sy) &&
                            std::abs(t.m11() * t.m21() + t.m12() * t.m22()) <= 1e-6 * sx * sy;
    if (s.sansMiseAEchelle || s.largeur * echelle < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(borne(s.sansMiseAEchelle ? s.largeur * echelleScene : 1.0));
    } else if (s.sansEchelleH || s.sansEchelleV || similitude) {
        pen.setCosmetic(true);
        pen.setWidthF(borne(s.largeur * (s.sansEchelleH ? sy : sx)));
    }
    pen.setCapStyle(s.extremite == flash::Extremite::aucune   ? Qt::FlatCap
                    : s.extremite == flash::Extremite::carree ? Qt::SquareCap
                                                              : Qt::RoundCap);
    pen.setJoinStyle(s.jointure == flash::Jointure::biseau   ? Qt::BevelJoin
                     : s.jointure == flash::Jointure::onglet ? Qt::MiterJoin
                                                             : Qt::RoundJoin);
    pen.setMiterLimit(s.limiteOnglet);
    return pen;
}

bool traitDuLecteur(const flash::StyleLigne& s, const QTransform& t, double largeurMaxPixels) {
    return largeurTraitLecteur(s) * 20 * etirementMax(t) <= largeurMaxPixels;
}

double largeurSurDevice(const flash::StyleLigne& s, const QPen& pen, const QTransform& t,
                        double largeurMaxPixels) {
    const double etirement = etirementMax(t);
    return std::max({1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * etirement,
                     std::min(largeurTraitLecteur(s) * 20 * etirement, std::max(1.0, largeurMaxPixels))});
}

} // namespace brv
