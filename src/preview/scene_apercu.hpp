#pragma once

#include "preview/rendu_image.hpp"

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace brv {

namespace flash {
class JoueurFilm;
}
class PeintreFilm;

// The stage of the preview: the movie's background over the whole area and the current
// frame scaled to show the whole stage, proportions kept, centred.
class SceneApercu : public QWidget {
    Q_OBJECT
public:
    explicit SceneApercu(QWidget* parent = nullptr);

    // What to draw; both null for an empty stage. The caller keeps them alive.
    void afficher(const flash::JoueurFilm* joueur, const PeintreFilm* peintre);
    void setQualite(Qualite qualite);
    Qualite qualite() const { return qualite_; }

signals:
    void pointeurDeplace(QPoint position, Qt::KeyboardModifiers modificateurs, Qt::MouseButtons boutons);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;

private:
    const flash::JoueurFilm* joueur_ = nullptr;
    const PeintreFilm* peintre_ = nullptr;
    Qualite qualite_ = Qualite::haute;
    // The last frame painted and what it showed: repaints of an unchanged stage (the window
    // uncovered, the standard's calls at each pointer move) reuse it.
    QImage cache_;
    std::uint64_t generationCache_ = 0;
    Qualite qualiteCache_ = Qualite::haute;
};

} // namespace brv
