#pragma once

#include "swf/swf_filtres.hpp"
#include "swf/swf_types.hpp"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <optional>

namespace brv {

// Layers and how they are laid on what lies below them, in premultiplied arithmetic.

// a × b / 255, rounded, for 8-bit channels.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// "a over b", premultiplied.
inline QRgb pardessus(QRgb a, QRgb b) {
    const std::uint32_t reste = 255 - qAlpha(a);
    return qRgba(qRed(a) + mul255(qRed(b), reste), qGreen(a) + mul255(qGreen(b), reste),
                 qBlue(a) + mul255(qBlue(b), reste), qAlpha(a) + mul255(qAlpha(b), reste));
}

// The colour transform of an object, applied to its filtered image as a whole.
void appliquerTransformCouleur(QImage& calque, const flash::TransformCouleur& c);

// Every pixel of a premultiplied layer turned to white at the opacity it has.
void blancOpaciteEgale(QImage& calque);

// Subtract: each colour of `calque` (the object's layer, premultiplied) taken away from the
// pixels below, `fond`, of the same size; their opacity stays.
void soustraire(QImage& fond, const QImage& calque);

// The composition mode that draws a blend mode, or nothing when the object is drawn as usual.
// `calque` gives source-over: the object is still gathered in a layer first.
std::optional<QPainter::CompositionMode> compositionFusion(flash::ModeFusion mode);

// Lays an object's finished layer, its corner at `origine` on the device, on what the painter
// holds, by the object's blend mode.
void composerCalque(QPainter& p, QImage calque, QPoint origine, flash::ModeFusion fusion);

} // namespace brv
