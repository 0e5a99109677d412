#pragma once

#include <QWidget>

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

signals:
    void pointeurDeplace(QPoint position, Qt::KeyboardModifiers modificateurs, Qt::MouseButtons boutons);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;

private:
    const flash::JoueurFilm* joueur_ = nullptr;
    const PeintreFilm* peintre_ = nullptr;
};

} // namespace brv
