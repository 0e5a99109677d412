#include "ui/tform5.hpp"

#include "ui/icones.hpp"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace brv {
namespace {

constexpr int hautRangee = 30; // top of the first slot's row
constexpr int pasRangee = 64;

// The small red cross that clears a slot.
QPixmap croixEffacer() {
    QPixmap image(12, 12);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 2), QPointF(10, 10));
    p.drawLine(QPointF(10, 2), QPointF(2, 10));
    return image;
}

// A framed picture that reacts to clicks, as the slots' icons do.
std::pair<QFrame*, QLabel*> vignette(QWidget* parent, QRect geometrie, const QPixmap& image,
                                     const QString& nom) {
    auto* panneau = new QFrame(parent);
    panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panneau->setGeometry(geometrie);
    panneau->setCursor(Qt::PointingHandCursor);
    panneau->setAccessibleName(nom);
    auto* img = new QLabel(panneau);
    img->setGeometry(panneau->rect());
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(image);
    img->setCursor(Qt::PointingHandCursor);
    img->setAccessibleName(nom);
    return {panneau, img};
}

} // namespace

TForm5::TForm5(EtatPartage& etat, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      etat_(etat), dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Favoris"));
    setFixedSize(336, 386);
    move(452, 218);

    Label6 = new QLabel(QStringLiteral("Cliquer sur l'icône du favori à éditer."), this);
    Label6->setGeometry(12, 6, 312, 18);
    Label6->setAccessibleName(Label6->text());

    const QPixmap croix = croixEffacer();
    for (int k = 0; k < nbFavoris; ++k) {
        const int y = hautRangee + k * pasRangee;
        const QString numero = QString::number(k + 1);
        std::tie(PanelFavori[k], ImageFavori[k]) =
            vignette(this, {12, y, 39, 38}, iconeFavori(k + 1).pixmap(32, 32),
                     QStringLiteral("Choisir le favori ") + numero);
        LabelFavori[k] = new QLabel(this);
        LabelFavori[k]->setGeometry(62, y + 10, 238, 18);
        LabelFavori[k]->setAccessibleName(QStringLiteral("Titre du favori ") + numero);
        std::tie(PanelEffacer[k], ImageEffacer[k]) =
            vignette(this, {310, y + 11, 16, 16}, croix, QStringLiteral("Effacer le favori ") + numero);
        if (k + 1 < nbFavoris) {
            Bevel[k] = new QFrame(this);
            Bevel[k]->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            Bevel[k]->setGeometry(8, y + 50, 320, 4);
        }
        // Choosing and clearing a slot are not available yet.
        PanelFavori[k]->setEnabled(false);
        PanelEffacer[k]->setEnabled(false);
    }

    Button6 = new QPushButton(QStringLiteral("Enregistrer"), this);
    Button6->setGeometry(72, 350, 89, 27);
    Button7 = new QPushButton(QStringLiteral("Terminer"), this);
    Button7->setGeometry(175, 350, 89, 27);
    for (QPushButton* b : {Button6, Button7}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        b->setEnabled(false);
    }
    setTabOrder(Button6, Button7);
}

} // namespace brv
