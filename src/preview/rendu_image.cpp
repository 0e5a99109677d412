/*
 * Renders a movie's current frame into an image: the background colour goes down first, then the
 * painter draws the player's root through a transform computed from the stage and the image size.
 * rendreImage passes no delay and drops the completion result.
 */
#include "preview/rendu_image.hpp"

#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"

#include <QPainter>

namespace brv {

Qualite qualiteDuNom(const QString& nom) {
    return nom.compare(QLatin1String("Low"), Qt::CaseInsensitive) == 0 ||
                   nom.compare(QLatin1String("AutoLow"), Qt::CaseInsensitive) == 0
               ? Qualite::basse
               : Qualite::haute;
}

bool peindreImage(QImage& image, const flash::JoueurFilm& joueur, const PeintreFilm& peintre, Qualite qualite,
                  std::optional<std::chrono::milliseconds> delai) {
    const flash::Couleur fond = joueur.film().fond;
    image.fill(QColor(fond.r, fond.g, fond.b));
    QPainter p(&image);
    return peintre.dessiner(p, joueur.racine(),
                            PeintreFilm::transformationScene(joueur.film().scene, QSizeF(image.size())),
                            qualite, delai);
}

QImage rendreImage(const flash::JoueurFilm& joueur, const PeintreFilm& peintre, QSize taille,
                   Qualite qualite) {
    // QImage leaves its pixels uninitialised here; the background fill in peindreImage gives each
    // one a value.
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    peindreImage(image, joueur, peintre, qualite);
    return image;
}

} // namespace brv
