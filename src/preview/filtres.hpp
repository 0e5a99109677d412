#pragma once

#include "swf/swf_filtres.hpp"
#include "swf/swf_types.hpp"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <vector>

namespace brv {

// How far, in device pixels, a list of filters spreads an object beyond what it covers, at
// `echelle` device pixels per stage pixel. Each filter works on the previous one's output, so
// the reaches add up.
QMargins porteeFiltres(const std::vector<flash::Filtre>& filtres, double echelle);

// How far left and up of an object's bounds the player starts the bitmap it filters the object
// in: each blur as long as the blur itself (times its passes' growth, 1, 2.1, 2.7, ...), rounded
// up, a shadow's or bevel's step added. That corner is what the player puts on whole pixels.
QPoint debordLecteur(const std::vector<flash::Filtre>& filtres, double echelle);

// What applying the filters to a layer of that size costs: pixels times blur passes, four times
// as much for a blur of every channel than for a glow's alpha alone, a bevel's counted on the
// plane its blur spreads over.
double coutFiltres(const std::vector<flash::Filtre>& filtres, QSize calque, double echelle);

// Applies the filters in order to an ARGB32 premultiplied image holding the object alone.
void appliquerFiltres(QImage& calque, const std::vector<flash::Filtre>& filtres, double echelle);

} // namespace brv
