#include "preview/scene_apercu.hpp"

#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace brv {

SceneApercu::SceneApercu(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Scène de l'animation"));
}

void SceneApercu::afficher(const flash::JoueurFilm* joueur, const PeintreFilm* peintre) {
    joueur_ = joueur;
    peintre_ = peintre;
    update();
}

void SceneApercu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (joueur_ == nullptr || peintre_ == nullptr) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    const flash::Couleur fond = joueur_->film().fond;
    p.fillRect(rect(), QColor(fond.r, fond.g, fond.b));
    // The control is set up for high quality: edges are smoothed.
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform scene = PeintreFilm::transformationScene(joueur_->film().scene, QSizeF(size()));
    peintre_->dessiner(p, joueur_->racine(), scene);
}

void SceneApercu::mouseMoveEvent(QMouseEvent* evenement) {
    emit pointeurDeplace(evenement->position().toPoint(), evenement->modifiers(), evenement->buttons());
    QWidget::mouseMoveEvent(evenement);
}

} // namespace brv
