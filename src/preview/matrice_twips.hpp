#pragma once

#include "swf/swf_types.hpp"

#include <QTransform>

namespace brv {

// Without anti-aliasing Qt gives an edge through a pixel's centre to the shape on the right or
// below, the player to the one on the left or above: without anti-aliasing, what Qt draws is
// moved this much up and left.
inline constexpr double kPousseeLiens = 1.0 / 256;

// A transform of a painter without anti-aliasing, its nudge taken back: for what is drawn by
// the player's own rules, which settle their ties themselves.
inline QTransform sansPoussee(const QTransform& t) {
    return t * QTransform::fromTranslate(kPousseeLiens, kPousseeLiens);
}

// The device transform of a child whose matrix `m` is given in the units of its parent, the
// parent being drawn by `parent` (twips to device pixels, moved by `poussee` as above). The
// player keeps each matrix's translation in whole twips of the device: composing rounds the
// child's translation, ties to even, after a product in single precision, as its scale and
// skew are.
QTransform composerEnTwips(const QTransform& parent, const flash::Matrice& m, double poussee);

} // namespace brv
