#include "preview/composition.hpp"

#include <algorithm>

namespace brv {

void appliquerTransformCouleur(QImage& calque, const flash::TransformCouleur& t) {
    for (int y = 0; y < calque.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(calque.scanLine(y));
        for (int x = 0; x < calque.width(); ++x) {
            // What the object leaves empty stays empty, as the object alone would be drawn.
            if (d[x] == 0) continue;
            const QRgb c = qUnpremultiply(d[x]);
            const flash::Couleur r =
                t.appliquer({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                             static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qAlpha(c))});
            d[x] = qPremultiply(qRgba(r.r, r.g, r.b, r.a));
        }
    }
}

void blancOpaciteEgale(QImage& calque) {
    for (int y = 0; y < calque.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(calque.scanLine(y));
        for (int x = 0; x < calque.width(); ++x) {
            const int a = qAlpha(ligne[x]);
            ligne[x] = qRgba(a, a, a, a);
        }
    }
}

void soustraire(QImage& fond, const QImage& calque) {
    for (int y = 0; y < fond.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(fond.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(calque.constScanLine(y));
        for (int x = 0; x < fond.width(); ++x)
            d[x] = qRgba(std::max(0, qRed(d[x]) - qRed(s[x])), std::max(0, qGreen(d[x]) - qGreen(s[x])),
                         std::max(0, qBlue(d[x]) - qBlue(s[x])), qAlpha(d[x]));
    }
}

std::optional<QPainter::CompositionMode> compositionFusion(flash::ModeFusion mode) {
    using flash::ModeFusion;
    switch (mode) {
    case ModeFusion::calque:
        return QPainter::CompositionMode_SourceOver;
    case ModeFusion::produit:
        return QPainter::CompositionMode_Multiply;
    case ModeFusion::ecran:
        return QPainter::CompositionMode_Screen;
    case ModeFusion::eclaircir:
        return QPainter::CompositionMode_Lighten;
    case ModeFusion::assombrir:
        return QPainter::CompositionMode_Darken;
    case ModeFusion::difference:
        return QPainter::CompositionMode_Difference;
    case ModeFusion::addition:
        return QPainter::CompositionMode_Plus;
    case ModeFusion::incrustation:
        return QPainter::CompositionMode_Overlay;
    case ModeFusion::lumiereDure:
        return QPainter::CompositionMode_HardLight;
    // Invert: the layer is turned white at its own opacity first (see blancOpaciteEgale), and
    // the difference with white is the inverse of what lies below.
    case ModeFusion::inversion:
        return QPainter::CompositionMode_Difference;
    // Qt has no subtraction: the painter takes the pixels below away itself (soustraire) and
    // puts them back as they are.
    case ModeFusion::soustraction:
        return QPainter::CompositionMode_Source;
    // Alpha keeps the layer below where the object is opaque, erase cuts it there.
    case ModeFusion::alpha:
        return QPainter::CompositionMode_DestinationIn;
    case ModeFusion::effacement:
        return QPainter::CompositionMode_DestinationOut;
    default:
        return std::nullopt;
    }
}

void composerCalque(QPainter& p, QImage calque, QPoint origine, flash::ModeFusion fusion) {
    auto mode = compositionFusion(fusion).value_or(QPainter::CompositionMode_SourceOver);
    if (fusion == flash::ModeFusion::inversion) blancOpaciteEgale(calque);
    if (fusion == flash::ModeFusion::soustraction) {
        // The pixels below, less the layer, put back in place of what was there (within the
        // masks in force); on a device that is no image, the object is drawn as normal.
        const QPaintDevice* device = p.device();
        const QImage* dessous = device != nullptr && device->devType() == QInternal::Image
                                    ? static_cast<const QImage*>(device)
                                    : nullptr;
        const QRect rect(origine, calque.size());
        const QRect r = dessous != nullptr ? rect & dessous->rect() : QRect();
        if (!r.isEmpty()) {
            QImage fond = dessous->copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            soustraire(fond, calque.copy(r.translated(-rect.topLeft())));
            calque = std::move(fond);
            origine = r.topLeft();
        } else {
            mode = QPainter::CompositionMode_SourceOver;
        }
    }
    p.save();
    p.resetTransform();
    p.setCompositionMode(mode);
    p.drawImage(origine, calque);
    p.restore();
}

} // namespace brv
