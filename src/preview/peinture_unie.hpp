#pragma once

#include "swf/swf_types.hpp"

#include <QBrush>
#include <QColor>
#include <QTransform>

namespace brv {

// Solid colours and the movie's own types taken to Qt's, shared by every paint.

inline QColor qcouleur(flash::Couleur c) {
    return QColor(c.r, c.g, c.b, c.a);
}

// A colour of the movie through a colour transform.
inline QColor qcouleur(flash::Couleur c, const flash::TransformCouleur& t) {
    return qcouleur(t.appliquer(c));
}

inline QTransform qtransformation(const flash::Matrice& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// A brush defined in a shape's units, for a painter set to the device.
inline QBrush surDevice(QBrush b, const QTransform& t) {
    b.setTransform(b.transform() * t);
    return b;
}

} // namespace brv
