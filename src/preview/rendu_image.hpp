#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace brv {

namespace flash {
class JoueurFilm;
}
class PeintreFilm;

// "High" smooths edges (anti-aliasing); "Low" draws them hard, pixel by pixel.
enum class Qualite { haute, basse };

// The control's quality names: "Low" and "AutoLow" draw without anti-aliasing, any other
// name (the control is set up with "High") with it.
Qualite qualiteDuNom(const QString& nom);

// The frame `joueur` shows now, over the movie's background, on an image of `taille` pixels
// with the whole stage shown, proportions kept.
QImage rendreImage(const flash::JoueurFilm& joueur, const PeintreFilm& peintre, QSize taille,
                   Qualite qualite);

} // namespace brv
