#include "preview/peintre_film.hpp"

#include "preview/executeur_commandes.hpp"
#include "preview/visite_film.hpp"

#include <cmath>

namespace brv {

PeintreFilm::PeintreFilm(const flash::Film& film) : caracteres_(film) {}

QTransform PeintreFilm::transformationScene(const flash::Rect& scene, const QSizeF& zone) {
    // The player counts its stage in whole pixels, the fraction of a pixel dropped: a stage of
    // 101.3 pixels shown in 101 is drawn at its own size, not shrunk to fit.
    const double l = std::floor(scene.largeur() / 20.0);
    const double h = std::floor(scene.hauteur() / 20.0);
    if (l <= 0 || h <= 0) return QTransform::fromScale(1 / 20.0, 1 / 20.0);
    const double e = std::min(zone.width() / l, zone.height() / h);
    QTransform t;
    t.translate((zone.width() - l * e) / 2, (zone.height() - h * e) / 2);
    t.scale(e / 20.0, e / 20.0);
    t.translate(-scene.xMin, -scene.yMin);
    return t;
}

bool PeintreFilm::dessiner(QPainter& p, const flash::TeteLecture& racine, const QTransform& scene,
                           Qualite qualite, std::optional<std::chrono::milliseconds> delai) const {
    const ContexteRendu contexte = ContexteRendu::pour(p.device(), scene, qualite, delai);
    p.save();
    bool entier = false;
    {
        ExecuteurCommandes executeur(p, contexte, caracteres_, cache_);
        const double poussee = rasteriseurPour(qualite).poussee();
        // What Qt draws without anti-aliasing is nudged (see kPousseeLiens).
        const QTransform t = scene * QTransform::fromTranslate(-poussee, -poussee);
        VisiteFilm(caracteres_, poussee, contexte.echelleScene * 20).visiter(racine.liste(), t, executeur);
        entier = !executeur.interrompu();
    }
    // The paint is over, and with it every pointer into the morphs' stages.
    caracteres_.finImage();
    p.restore();
    return entier;
}

} // namespace brv
