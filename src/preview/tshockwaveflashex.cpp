#include "preview/tshockwaveflashex.hpp"

#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "preview/scene_apercu.hpp"
#include "swf/joueur_film.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <span>

namespace brv {

namespace {

// Height in pixels of the strip and of its buttons, which are 4 wider: 20 by 16.
constexpr int kHauteurBandeau = 16;

// Auto-repeat lets a held button run through the frames, one click signal per repeat. The focus
// policy keeps a mouse click from taking the keyboard focus, while Tab still reaches the button.
// The parent owns the result.
QToolButton* boutonImage(QWidget* parent, Qt::ArrowType fleche, const char* identifiant, const QString& nom) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(identifiant));
    b->setArrowType(fleche);
    b->setAutoRaise(true);
    b->setAutoRepeat(true);
    b->setFixedSize(kHauteurBandeau + 4, kHauteurBandeau);
    b->setFocusPolicy(Qt::TabFocus);
    b->setAccessibleName(nom);
    b->setToolTip(nom);
    return b;
}

} // namespace

// The stage and the strip are children of this widget, so Qt deletes them; the raw pointers to
// them own nothing.
TShockwaveFlashEx::TShockwaveFlashEx(QWidget* parent)
    : QWidget(parent), scene_(new SceneApercu(this)), bandeau_(new QWidget(this)) {
    setAccessibleName(QStringLiteral("Aperçu de la page"));
    precedente_ = boutonImage(bandeau_, Qt::LeftArrow, "ImagePrecedente", QStringLiteral("Image précédente"));
    suivante_ = boutonImage(bandeau_, Qt::RightArrow, "ImageSuivante", QStringLiteral("Image suivante"));
    numero_ = new QLabel(bandeau_);
    numero_->setObjectName(QStringLiteral("NumeroImage"));
    numero_->setAlignment(Qt::AlignCenter);
    QFont petite = numero_->font();
    // A 10 point font becomes 8.5. The floor of 6 also covers a font sized in pixels, for which Qt
    // reports -1 point.
    petite.setPointSizeF(std::max(6.0, petite.pointSizeF() * 0.85));
    numero_->setFont(petite);

    scene_->setObjectName(QStringLiteral("SceneApercu"));
    bandeau_->setObjectName(QStringLiteral("BandeauImages"));
    bandeau_->setFixedHeight(kHauteurBandeau);
    bandeau_->setAccessibleName(QStringLiteral("Navigation entre les images"));
    auto* ligne = new QHBoxLayout(bandeau_);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addWidget(precedente_);
    ligne->addWidget(numero_, 1);
    ligne->addWidget(suivante_);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(scene_, 1);
    colonne->addWidget(bandeau_);

    // Moves over the strip count as moves over the control, like those over the stage. Its
    // controls cover it whole; the strip itself is left out because moves its controls ignore
    // reach it too.
    for (QWidget* w : {static_cast<QWidget*>(precedente_), static_cast<QWidget*>(suivante_),
                       static_cast<QWidget*>(numero_)}) {
        // Without tracking, Qt sends moves only while a mouse button is held down.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The stage reports positions in its own coordinates; they are converted so that listeners get
    // one coordinate system wherever the pointer is.
    connect(scene_, &SceneApercu::pointeurDeplace, this,
            [this](QPoint position, Qt::KeyboardModifiers modificateurs, Qt::MouseButtons boutons) {
                const QPoint p = scene_->mapTo(this, position);
                emit OnMouseMove(modificateurs, boutons, p.x(), p.y());
            });
    connect(precedente_, &QToolButton::clicked, this, [this] { GotoFrame(CurrentFrame() - 1); });
    connect(suivante_, &QToolButton::clicked, this, [this] { GotoFrame(CurrentFrame() + 1); });
    connect(&horloge_, &QTimer::timeout, this, &TShockwaveFlashEx::tic);
    // Before any movie is set the strip reads "image 0 / 0" and both buttons are disabled.
    majBandeau();
}

// The members, player and painter among them, are destroyed before the QWidget base deletes the
// stage, which therefore outlives them for a moment.
TShockwaveFlashEx::~TShockwaveFlashEx() {
    // The stage keeps raw pointers to what is destroyed here.
    scene_->afficher(nullptr, nullptr);
}

void TShockwaveFlashEx::setMovie(const QString& chemin) {
    chemin_ = chemin;
    charger();
}

void TShockwaveFlashEx::setQuality(const QString& qualite) {
    qualite_ = qualite;
    scene_->setQualite(qualiteDuNom(qualite));
}

void TShockwaveFlashEx::setMovie(const std::string& cheminUtf8) {
    setMovie(QString::fromStdString(cheminUtf8));
}

// The order matters: no more ticks, then the stage lets go of its pointers, then the painter goes
// before the player whose film it was built from. The path and the remembered properties are left
// alone; charger clears the latter itself.
void TShockwaveFlashEx::decharger() {
    horloge_.stop();
    scene_->afficher(nullptr, nullptr);
    peintre_.reset();
    joueur_.reset();
}

void TShockwaveFlashEx::charger() {
    decharger();
    proprietesPosees_.clear();
    if (!chemin_.isEmpty()) {
        // The callers build the path from cheminCible and the movie's name: it is used as it stands,
        // through the one conversion of a text to a path (UTF-8, never the ANSI code page).
        // The common reader opens regular files only and never waits on a pipe, within a bound.
        std::string octets;
        try {
            octets = lireFichier(cheminSimple(chemin_.toStdString()), flash::kPlafondCorps);
        } catch (const Erreur&) {
            octets.clear(); // a movie that cannot be read shows an empty stage, as a damaged one does
        }
        const auto debut = reinterpret_cast<const std::uint8_t*>(octets.data());
        if (auto film = flash::lireFilm(std::span<const std::uint8_t>(debut, octets.size()))) {
            joueur_ = std::make_unique<flash::JoueurFilm>(std::move(*film));
            peintre_ = std::make_unique<PeintreFilm>(joueur_->film());
        }
    }
    if (joueur_) {
        // A rate of 0 or a silly one plays at a usual pace instead.
        const double cadence = joueur_->film().cadence;
        const double images = cadence >= 1 && cadence <= 120 ? cadence : 12;
        horloge_.start(static_cast<int>(std::lround(1000.0 / images)));
        scene_->afficher(joueur_.get(), peintre_.get());
    }
    majBandeau();
}

// The properties go back on before the repaint is requested, or the frame could be painted with
// the clips as the movie itself sets them.
void TShockwaveFlashEx::GotoFrame(int n) {
    if (!joueur_) return;
    joueur_->allerA(n);
    reappliquerProprietes();
    scene_->update();
    majBandeau();
}

int TShockwaveFlashEx::CurrentFrame() const {
    return joueur_ ? joueur_->image() : 0;
}

int TShockwaveFlashEx::TotalFrames() const {
    return joueur_ ? joueur_->nbImages() : 0;
}

bool TShockwaveFlashEx::IsPlaying() const {
    return joueur_ && joueur_->enLecture();
}

void TShockwaveFlashEx::Play() {
    if (joueur_) joueur_->jouer();
}

void TShockwaveFlashEx::StopPlay() {
    if (joueur_) joueur_->arreter();
}

// The property is tried on the current frame first; one that is refused is not remembered, so
// later frames never see it.
bool TShockwaveFlashEx::TSetProperty(const QString& cible, int propriete, const QString& valeur) {
    if (!appliquerPropriete(cible, propriete, valeur)) return false;
    // The callers use a dozen names; the bound keeps a caller gone astray from growing it.
    const auto cle = qMakePair(cible, propriete);
    // At 256 entries a key already present can still change its value; a new one acts on the
    // current frame but is not kept for the next.
    if (proprietesPosees_.size() < 256 || proprietesPosees_.contains(cle)) proprietesPosees_[cle] = valeur;
    scene_->update();
    return true;
}

// Results are ignored on purpose: a clip absent from this frame may come back in a later one, so
// its entry stays.
void TShockwaveFlashEx::reappliquerProprietes() {
    for (auto it = proprietesPosees_.cbegin(); it != proprietesPosees_.cend(); ++it)
        appliquerPropriete(it.key().first, it.key().second, it.value());
}

bool TShockwaveFlashEx::appliquerPropriete(const QString& cible, int propriete, const QString& valeur) {
    if (!joueur_) return false;
    // Names are stored in UTF-8 from SWF 6 on, in the Windows code page before.
    const bool utf8 = joueur_->film().version >= 6;
    // Kept in a local because the string_view below only points into it and needs it alive during
    // the call.
    const QByteArray nom = utf8 ? cible.toUtf8() : cible.toLatin1();
    const bool fait =
        joueur_->definirPropriete(std::string_view(nom.constData(), static_cast<std::size_t>(nom.size())),
                                  propriete, valeur.toStdString());
    return fait;
}

bool TShockwaveFlashEx::TSetProperty(const std::string& cible, int propriete, const std::string& valeur) {
    return TSetProperty(QString::fromStdString(cible), propriete, QString::fromStdString(valeur));
}

void TShockwaveFlashEx::tic() {
    if (!joueur_ || joueur_->immobile()) return;
    const int avant = joueur_->image();
    const std::uint64_t generation = joueur_->generation();
    joueur_->tic();
    reappliquerProprietes();
    // A stage that did not change is not painted again, not even from its cached image.
    if (joueur_->generation() != generation) scene_->update();
    if (joueur_->image() != avant) majBandeau();
}

// Frames count from 0 inside and from 1 on screen: frame 9 of 10 reads "image 10 / 10", and the
// next button is disabled since 9 + 1 is not below 10.
void TShockwaveFlashEx::majBandeau() {
    const int n = TotalFrames();
    numero_->setText(QStringLiteral("image %1 / %2").arg(joueur_ ? CurrentFrame() + 1 : 0).arg(n));
    numero_->setAccessibleName(numero_->text()); // a screen reader hears the frame shown
    precedente_->setEnabled(joueur_ && CurrentFrame() > 0);
    suivante_->setEnabled(joueur_ && CurrentFrame() + 1 < n);
}

// Watches the strip's buttons and label without consuming anything: the base class returns false,
// so they still receive the move. The position is relative to the watched widget and is mapped to
// the control before being reported.
bool TShockwaveFlashEx::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseMove) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        const QPoint p = static_cast<QWidget*>(objet)->mapTo(this, souris->position().toPoint());
        emit OnMouseMove(souris->modifiers(), souris->buttons(), p.x(), p.y());
    }
    return QWidget::eventFilter(objet, evenement);
}

} // namespace brv
