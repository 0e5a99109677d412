#pragma once

#include "swf/swf_formes.hpp"

#include <QBrush>
#include <QPen>
#include <QTransform>

namespace brv {

// A stroke's width has its home here: the pen Qt draws it with, the outline the player's
// stroker gives it without anti-aliasing, and what both may cover on the device.

// The largest stretch a matrix gives a length: how wide a stroke gets on the device.
double etirementMax(const QTransform& t);

// The smallest stretch a matrix gives a length.
double etirementMin(const QTransform& t);

// The even width a smoothed stroke is outlined at on the device, as the player keeps it: a pen
// that does not scale keeps its own, one that scales takes the smaller stretch of the shape's two
// axes; never thinner than a pixel nor wider than the device.
double largeurLissee(const flash::StyleLigne& s, const QPen& pen, const QTransform& t,
                     double largeurMaxPixels);

// The pen of a stroke drawn with brush `b` through `t` (twips to device pixels).
QPen plume(const flash::StyleLigne& s, const QBrush& b, const QTransform& t, double echelleScene,
           double largeurMaxPixels);

// Whether, without anti-aliasing, a stroke is outlined by the player's rules (contourTrait):
// every stroke the device can show, since the player's stroker outlines each in its shape's own
// pixels, at least one of them wide, and scales it with the shape whatever its no-scale flags
// say (it does not read them; with anti-aliasing the preview keeps them, see plume).
bool traitDuLecteur(const flash::StyleLigne& s, const QTransform& t, double largeurMaxPixels);

// The widest the stroke may be drawn on the device, by Qt's pen or by the player's stroker.
double largeurSurDevice(const flash::StyleLigne& s, const QPen& pen, const QTransform& t,
                        double largeurMaxPixels);

} // namespace brv
