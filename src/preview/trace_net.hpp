#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace brv {

// Fills `chemin`, taken to the device by `t`, without anti-aliasing as the reference player
// fills glyphs: a pixel is painted when its centre lies inside the exact outline (its curves cut
// into chords within a thousandth of a pixel), a centre on an edge counting as past it. Qt would
// round the outline to 1/64 pixel first, which flips pixels whose centres lie that close to an
// edge. Returns the spans painted.
std::size_t remplirNet(QPainter& p, const QPainterPath& chemin, const QTransform& t, const QBrush& brosse);

} // namespace brv
