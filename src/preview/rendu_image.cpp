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

QImage rendreImage(const flash::JoueurFilm& joueur, const PeintreFilm& peintre, QSize taille,
                   Qualite qualite) {
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    const flash::Couleur fond = joueur.film().fond;
    image.fill(QColor(fond.r, fond.g, fond.b));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, qualite == Qualite::haute);
    peintre.dessiner(p, joueur.racine(),
                     PeintreFilm::transformationScene(joueur.film().scene, QSizeF(taille)));
    return image;
}

} // namespace brv
