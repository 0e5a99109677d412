#pragma once

#include "swf/swf_formes.hpp"
#include "swf/swf_types.hpp"

#include <QBrush>
#include <QRect>
#include <QTransform>

namespace brv {

// Gradients as the reference player colours them. They are defined on a square of
// -16384..16384 twips that their matrix places.

// A gradient fill's brush, its stops given and its matrix invertible.
QBrush brosseDegrade(const flash::StyleRemplissage& s, const flash::TransformCouleur& c);

// Whether a gradient is drawn from the fine ramp (the player's exact colours) rather than by
// Qt's own gradients.
bool suitLaRampe(const flash::StyleRemplissage& s);

// A radial or focal gradient over the device pixels `zone`, each computed at its centre; `t`
// takes the shape to the device.
QBrush brosseRadialeExacte(const flash::StyleRemplissage& s, const flash::TransformCouleur& c,
                           const QTransform& t, const QRect& zone);

} // namespace brv
