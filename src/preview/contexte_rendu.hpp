#pragma once

#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace brv {

// "High" smooths edges (anti-aliasing); "Low" draws them hard, pixel by pixel.
enum class Qualite { haute, basse };

// What one painting may cost. Fills: path elements and the rows they cover. Strokes: each
// element weighs one plus its width in pixels, since Qt's stroker and rasteriser spend time in
// proportion to both (measured: about a microsecond per unit). Both are a hundred times what an
// ordinary page costs and keep the worst movie well under a second. Filters: pixels times blur
// passes, about 5 ns a unit (measured), so a painting's filters stay near a tenth of a second
// while a page of glowing buttons spends a hundredth of it.
struct Budgets {
    double remplissages = 4'000'000;
    double traits = 400'000;
    double filtres = 20'000'000;
    // Pixels of radial gradients computed one by one; past it Qt's gradients draw them.
    double pixelsDegrades = 8 * 1024 * 1024;
};

// Everything a painting depends on besides the movie and the frame, decided once before it
// starts and handed down as a value.
struct ContexteRendu {
    Qualite qualite = Qualite::haute;
    Budgets budgets;
    // Painting stops at the first shape begun after this point.
    std::optional<std::chrono::steady_clock::time_point> limite;
    double echelleScene = 1;        // device pixels per twip of the stage itself
    double largeurMaxPixels = 4096; // twice the device's diagonal: no stroke is drawn wider
    double hauteurDevice = 4096;

    static ContexteRendu pour(const QPaintDevice* device, const QTransform& scene, Qualite qualite,
                              std::optional<std::chrono::milliseconds> delai) {
        ContexteRendu c;
        c.qualite = qualite;
        if (delai) c.limite = std::chrono::steady_clock::now() + *delai;
        c.echelleScene = std::sqrt(std::abs(scene.determinant()));
        if (device != nullptr) {
            c.largeurMaxPixels = std::max(16.0, 2 * std::hypot(device->width(), device->height()));
            c.hauteurDevice = std::max(1, device->height());
        }
        return c;
    }

    bool delaiDepasse() const { return limite && std::chrono::steady_clock::now() > *limite; }
};

} // namespace brv
