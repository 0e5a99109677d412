#include "ui/tform5.hpp"

#include "access/favoris.hpp"
#include "ui/commande.hpp"
#include "ui/icones.hpp"
#include "ui/outils_fenetre.hpp"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

namespace brv {
namespace {

constexpr int hautRangee = 30; // top of the first slot's row
// Distance between two rows: slot k starts at 30 + 64 * k, so the third one (k = 2) starts at 158.
constexpr int pasRangee = 64;

const QString filtreCfg = QStringLiteral("CFG|*.cfg");

// The small red cross that clears a slot.
QPixmap croixEffacer() {
    QPixmap image(12, 12);
    // A new pixmap's content is uninitialised, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The strokes stop 2 pixels from the edges: the round caps of the 2.5 pen reach 1.25 further
    // and still fit in the 12 by 12 image.
    p.drawLine(QPointF(2, 2), QPointF(10, 10));
    p.drawLine(QPointF(10, 2), QPointF(2, 10));
    return image;
}

// A framed picture under a hand cursor that the Tab key reaches; the window makes it a command.
std::pair<QFrame*, QLabel*> vignette(QWidget* parent, QRect geometrie, const QPixmap& image,
                                     int numeroPanneau, const QString& nom) {
    auto* panneau = new QFrame(parent);
    panneau->setObjectName(QStringLiteral("Panel%1").arg(numeroPanneau));
    panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panneau->setGeometry(geometrie);
    panneau->setCursor(Qt::PointingHandCursor);
    panneau->setAccessibleName(nom);
    auto* img = new QLabel(panneau);
    img->setObjectName(QStringLiteral("Image%1").arg(numeroPanneau));
    // The picture covers the whole panel, in the panel's own coordinates, so it is the picture
    // that receives the mouse.
    img->setGeometry(panneau->rect());
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(image);
    img->setCursor(Qt::PointingHandCursor);
    img->setAccessibleName(nom);
    // Only the picture takes the Tab focus, not the frame, so each vignette is a single stop.
    img->setFocusPolicy(Qt::TabFocus);
    return {panneau, img};
}

} // namespace

TForm5::TForm5(Session& session, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session), dialogues_(dialogues) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Favoris"));
    setFixedSize(336, 386);
    move(452, 218);

    Label6 = new QLabel(QStringLiteral("Cliquer sur l'icône du favori à éditer."), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(12, 6, 312, 18);

    const QPixmap croix = croixEffacer();
    for (int k = 0; k < static_cast<int>(nbFavoris); ++k) {
        const int y = hautRangee + k * pasRangee;
        const QString numero = QString::number(k + 1);
        std::tie(PanelFavori[k], ImageFavori[k]) =
            vignette(this, {12, y, 39, 38}, iconeFavori(k + 1).pixmap(32, 32), k + 1,
                     QStringLiteral("Choisir le favori ") + numero);
        LabelFavori[k] = new QLabel(this);
        LabelFavori[k]->setObjectName(QStringLiteral("Label") + numero);
        LabelFavori[k]->setGeometry(62, y + 10, 238, 18);
        LabelFavori[k]->setAccessibleName(QStringLiteral("Favori ") + numero);
        // The crosses are numbered from 6, after the slot icons: the first slot has Panel1 and
        // Panel6.
        std::tie(PanelEffacer[k], ImageEffacer[k]) = vignette(this, {310, y + 11, 16, 16}, croix, k + 6,
                                                              QStringLiteral("Effacer le favori ") + numero);
        // A line separates two rows, so the last slot has none. It sits at y + 50, between the
        // icon's bottom at y + 38 and the next row at y + 64.
        if (k + 1 < static_cast<int>(nbFavoris)) {
            Bevel[k] = new QFrame(this);
            Bevel[k]->setObjectName(QStringLiteral("Bevel") + numero);
            Bevel[k]->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            Bevel[k]->setGeometry(8, y + 50, 320, 4);
        }
        // Both the frame and its picture open the slot. The lambda copies k, because the loop
        // variable changes and is gone by the time of the click.
        for (QWidget* w : {static_cast<QWidget*>(PanelFavori[k]), static_cast<QWidget*>(ImageFavori[k])})
            relierCommande(dialogues_, this, new ActivationClic(w), &ActivationClic::activee,
                           [this, k] { ButtonClick(k); });
        relierCommande(dialogues_, this, new ActivationClic(ImageEffacer[k]), &ActivationClic::activee,
                       [this, k] { ImageEffacerClick(k); });
    }

    Button6 = new QPushButton(QStringLiteral("Enregistrer"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setGeometry(72, 350, 89, 27);
    Button7 = new QPushButton(QStringLiteral("Terminer"), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button7->setGeometry(175, 350, 89, 27);
    for (QPushButton* b : {Button6, Button7}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    // "Enregistrer" comes first; the slots' icons follow the buttons for keyboard users.
    QWidget* precedent = Button6;
    // Links w after the previous control and remembers it, so the calls below must follow the
    // wanted Tab order: both buttons, then the icon and the cross of each slot in turn.
    auto suivant = [&](QWidget* w) {
        setTabOrder(precedent, w);
        precedent = w;
    };
    suivant(Button7);
    for (int k = 0; k < static_cast<int>(nbFavoris); ++k) {
        suivant(ImageFavori[k]);
        suivant(ImageEffacer[k]);
    }

    boutonsDialogue(this, Button6, Button7);
    relierCommande(dialogues_, this, Button6, &QPushButton::clicked, [this] { Button6Click(); });
    relierCommande(dialogues_, this, Button7, &QPushButton::clicked, [this] { Button7Click(); });
}

void TForm5::montrerTitre(int k) {
    const QString titre = q(brouillon_[static_cast<std::size_t>(k)].titre);
    LabelFavori[k]->setText(titre);
    // Slot numbers shown to the user start at 1: k = 2 is announced as "Favori 3" followed by its
    // title.
    LabelFavori[k]->setAccessibleName(QStringLiteral("Favori %1 : %2").arg(k + 1).arg(titre));
}

void TForm5::FormActivate() {
    // Labels are redrawn from the draft, not from the session, so edits not yet saved survive a
    // change of active window.
    for (int k = 0; k < static_cast<int>(nbFavoris); ++k)
        montrerTitre(k);
}

void TForm5::showEvent(QShowEvent* evenement) {
    // Each opening edits the slots as the session holds them.
    if (!evenement->spontaneous()) brouillon_ = session_.favoris();
    QWidget::showEvent(evenement);
    FormActivate();
}

void TForm5::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // The event is sent when the window gains and when it loses activation; only the gain redraws
    // the labels.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm5::ButtonClick(int k) {
    const auto nom = dialogues_.ouvrirFichier(this, filtreCfg, q(session_.installation().texte()));
    // The list keeps the path as the desktop writes it ("\" on Windows), as the courseware reads it.
    if (nom) OpenDialogCanClose(k, QDir::toNativeSeparators(QFileInfo(*nom).absoluteFilePath()));
}

void TForm5::OpenDialogCanClose(int k, const QString& chemin) {
    const std::string texte = chemin.toStdString();
    if (const std::string refus = refusCheminFavori(texte); !refus.empty()) {
        dialogues_.message(this, QStringLiteral("Avertissement"), q(refus), Icone::Avertissement,
                           Boutons::Ok);
        return;
    }
    favori& f = brouillon_[static_cast<std::size_t>(k)];
    f.chemin = texte;
    afficherFavori(f, session_.installation());
    montrerTitre(k);
}

void TForm5::ImageEffacerClick(int k) {
    // Only the draft slot is cleared; the session keeps its favourite until Button6Click.
    marquerNonAffecte(brouillon_[static_cast<std::size_t>(k)]);
    montrerTitre(k);
}

void TForm5::Button6Click() {
    const Resultat r = session_.enregistrerFavoris(brouillon_);
    // Success is silent and the window stays open. After a failure the draft is untouched, so the
    // user can try again.
    if (!r.reussi()) afficherErreur(dialogues_, this, r.echec);
}

void TForm5::Button7Click() {
    hide();
    // hide() sends no close event, so closeEvent doesn't run and the signal must be emitted here.
    // Replacing hide() with close() would emit it twice.
    emit fermee();
}

void TForm5::closeEvent(QCloseEvent* evenement) {
    QWidget::closeEvent(evenement);
    emit fermee();
}

} // namespace brv
