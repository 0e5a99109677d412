#pragma once

#include "preview/contexte_rendu.hpp"

#include <QImage>
#include <QSize>
#include <QString>
#include <chrono>
#include <optional>

namespace brv {

namespace flash {
class JoueurFilm;
}
class PeintreFilm;

// The control's quality names: "Low" and "AutoLow" draw without anti-aliasing, any other
// name (the control is set up with "High") with it.
Qualite qualiteDuNom(const QString& nom);

// Paints the frame `joueur` shows now over the movie's background on the whole of `image`,
// the whole stage shown, proportions kept; false when painting stopped before the end (see
// PeintreFilm::dessiner).
bool peindreImage(QImage& image, const flash::JoueurFilm& joueur, const PeintreFilm& peintre, Qualite qualite,
                  std::optional<std::chrono::milliseconds> delai = std::nullopt);

// The same on a new image of `taille` pixels.
QImage rendreImage(const flash::JoueurFilm& joueur, const PeintreFilm& peintre, QSize taille,
                   Qualite qualite);

} // namespace brv
