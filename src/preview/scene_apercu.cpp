/*
 * Shows the player's current frame in a widget through a cached image. afficher and setQualite
 * only store state and request a repaint; paintEvent renders again when size, generation or
 * quality differ from what the cache recorded.
 */
#include "preview/scene_apercu.hpp"

#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <chrono>

namespace brv {

SceneApercu::SceneApercu(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt no longer erases the background, so both branches of paintEvent must cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Scène de l'animation"));
}

namespace {

// A frame that takes longer is shown as far as it got: the window stays responsive.
constexpr std::chrono::milliseconds kDelaiPeinture(250);

} // namespace

void SceneApercu::afficher(const flash::JoueurFilm* joueur, const PeintreFilm* peintre) {
    joueur_ = joueur;
    peintre_ = peintre;
    // Another player could report the same generation number, so comparing generations alone would
    // keep the old picture.
    cache_ = QImage();
    update();
}

void SceneApercu::setQualite(Qualite qualite) {
    qualite_ = qualite;
    update();
}

void SceneApercu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (joueur_ == nullptr || peintre_ == nullptr) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The cache is in device pixels: 400 by 300 at ratio 2 gives 800 by 600.
    const QSize taille = size() * devicePixelRatio();
    if (cache_.isNull() || cache_.size() != taille || generationCache_ != joueur_->generation() ||
        qualiteCache_ != qualite_) {
        cache_ = QImage(taille, QImage::Format_ARGB32_Premultiplied);
        peindreImage(cache_, *joueur_, *peintre_, qualite_, kDelaiPeinture);
        cache_.setDevicePixelRatio(devicePixelRatio());
        generationCache_ = joueur_->generation();
        qualiteCache_ = qualite_;
    }
    p.drawImage(QPoint(0, 0), cache_);
}

void SceneApercu::mouseMoveEvent(QMouseEvent* evenement) {
    emit pointeurDeplace(evenement->position().toPoint(), evenement->modifiers(), evenement->buttons());
    QWidget::mouseMoveEvent(evenement);
}

} // namespace brv
