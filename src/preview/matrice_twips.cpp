/*
 * Composes a child's matrix with its parent's in twentieths of a device pixel, where translations
 * are rounded, then scales back to pixels.
 */
#include "preview/matrice_twips.hpp"

#include <cmath>

namespace brv {

QTransform composerEnTwips(const QTransform& parent, const flash::Matrice& m, double poussee) {
    // The parent in twips of the device, the nudge taken back.
    const QTransform p = parent * QTransform(20, 0, 0, 20, 20 * poussee, 20 * poussee);
    const auto pa = static_cast<float>(p.m11()), pb = static_cast<float>(p.m12());
    const auto pc = static_cast<float>(p.m21()), pd = static_cast<float>(p.m22());
    const auto a = static_cast<float>(m.a), b = static_cast<float>(m.b);
    const auto c = static_cast<float>(m.c), d = static_cast<float>(m.d);
    const auto tx = static_cast<float>(m.tx), ty = static_cast<float>(m.ty);
    // The two parts are rounded apart, so 0.4 and 0.4 give 0, not 1. In the default rounding mode,
    // nearbyint takes 2.5 to 2 where round gives 3.
    const double x = static_cast<double>(std::nearbyint(pa * tx + pc * ty)) + std::round(p.dx());
    const double y = static_cast<double>(std::nearbyint(pb * tx + pd * ty)) + std::round(p.dy());
    const QTransform enfant(pa * a + pc * b, pb * a + pd * b, pa * c + pc * d, pb * c + pd * d, x, y);
    // The nudge is put back, so the result can serve as `parent` in turn.
    return enfant * QTransform(1.0 / 20, 0, 0, 1.0 / 20, -poussee, -poussee);
}

} // namespace brv
