#pragma once

#include "standard/proprietes_clips.hpp"

#include <QMap>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

class QLabel;
class QToolButton;

namespace brv {

namespace flash {
class JoueurFilm;
}
class PeintreFilm;
class SceneApercu;

// Stands in for the Flash player control of the previews: shows a movie file, goes to and
// reports a frame, sets the opacity and visibility of named clips, and reports every pointer
// move over it. Set up as the windows use it: playing and looping on, whole stage shown with
// its proportions kept. A thin strip under the stage shows "image n / N" and steps frames.
// A missing or unreadable movie leaves an empty stage and is reported nowhere.
class TShockwaveFlashEx : public QWidget, public ProprietesClips {
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Movie WRITE setMovie)
    Q_PROPERTY(QString Quality READ Quality WRITE setQuality)
public:
    explicit TShockwaveFlashEx(QWidget* parent = nullptr);
    ~TShockwaveFlashEx() override;

    // Full path of the movie file (".swf" or ".swx", read alike). Setting it replaces the
    // current movie, or reloads it when the path is the same; an empty path unloads it.
    void setMovie(const QString& chemin);
    void setMovie(const std::string& cheminUtf8);
    void setMovie(const char* cheminUtf8) { setMovie(QString::fromUtf8(cheminUtf8)); }
    QString Movie() const { return chemin_; }

    // "High" (the windows' setting) smooths edges; "Low" draws them without anti-aliasing.
    void setQuality(const QString& qualite);
    QString Quality() const { return qualite_; }

    // Shows frame n (0-based, clamped to the movie) and stops there.
    void GotoFrame(int n);
    // The 0-based frame shown; 0 without a movie.
    int CurrentFrame() const;
    // Frames of the root timeline; 0 without a movie.
    int TotalFrames() const;
    bool IsPlaying() const;
    void Play();
    void StopPlay();

    // Sets property 6 (opacity in percent) or 7 (visibility, "0" or "1") of the clip of the
    // root timeline named `cible` in the frame shown. False, and nothing changes, when there
    // is no movie, no such clip, or the property or value is not understood. A property set
    // stays set on the clips that later frames place under that name, until another movie is
    // loaded: the courseware's own scripts keep the chosen standard on every frame, and the
    // preview must show the page as learners see it.
    bool TSetProperty(const QString& cible, int propriete, const QString& valeur);
    bool TSetProperty(const std::string& cible, int propriete, const std::string& valeur) override;
    bool TSetProperty(const char* cible, int propriete, const char* valeur) {
        return TSetProperty(QString::fromUtf8(cible), propriete, QString::fromUtf8(valeur));
    }

    QSize sizeHint() const override { return {225, 177}; }

signals:
    // Every pointer move over the control, in control pixels; the control still gets the move.
    void OnMouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons boutons, int x, int y);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void charger();
    void decharger();
    void tic();
    void majBandeau();
    bool appliquerPropriete(const QString& cible, int propriete, const QString& valeur);
    // After the playhead moved: the properties set so far, on the clips now shown.
    void reappliquerProprietes();

    QString chemin_;
    QString qualite_ = QStringLiteral("High");
    std::unique_ptr<flash::JoueurFilm> joueur_;
    std::unique_ptr<PeintreFilm> peintre_;
    SceneApercu* scene_;
    QWidget* bandeau_;
    QToolButton* precedente_;
    QToolButton* suivante_;
    QLabel* numero_;
    QTimer horloge_;
    QMap<QPair<QString, int>, QString> proprietesPosees_;
};

} // namespace brv
