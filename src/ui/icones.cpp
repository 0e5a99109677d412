/*
 * Draws the program's icons with QPainter on a transparent square of 32 by 32 units. `icone` picks
 * the drawing, and `iconeTheme` hands its result to Qt as the fallback for a desktop theme icon.
 * The shared helpers `dossier`, `feuille` and `caseACocher` paint on the caller's painter and
 * leave their pen and brush set on it, so whatever is drawn after them must choose its own
 * colours.
 */
#include "ui/icones.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace brv {
namespace {

// The coordinates below are written for this size as plain numbers, so changing it alone would
// crop the pictures or leave a margin rather than scale them.
constexpr int taille = 32;

QPixmap toile() {
    QPixmap p(taille, taille);
    // A new QPixmap holds undefined pixels, so it must be cleared before anything is painted on
    // it.
    p.fill(Qt::transparent);
    return p;
}

void dossier(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(250, 205, 90));
    p.drawRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
    p.drawRect(QRectF(3, 6, 10, 4));
}

// `o` is the top left corner of the box. The tick's points are offsets from it, so box and tick
// move together.
void caseACocher(QPainter& p, QPointF o, bool cochee) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(o, QSizeF(11, 11)));
    if (!cochee) return;
    p.setPen(QPen(QColor(20, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({o + QPointF(2, 6), o + QPointF(5, 9), o + QPointF(10, 1)}));
}

void feuille(QPainter& p) {
    p.setPen(QPen(QColor(80, 80, 80), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{7, 3}, {21, 3}, {26, 8}, {26, 29}, {7, 29}}));
}

} // namespace

QIcon icone(Pictogramme pict) {
    QPixmap image = toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default case: a new `Pictogramme` without a case here would give a fully
    // transparent icon.
    switch (pict) {
    case Pictogramme::Ouvrir:
        dossier(p);
        p.setPen(QPen(QColor(30, 90, 200), 2.5));
        p.drawLine(QPointF(16, 24), QPointF(16, 13));
        p.drawPolyline(QPolygonF({{11, 17}, {16, 12}, {21, 17}}));
        break;
    case Pictogramme::Enregistrer:
        p.setPen(QPen(QColor(20, 40, 90), 1.5));
        p.setBrush(QColor(50, 90, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(9, 18, 14, 10));
        break;
    case Pictogramme::ToutDecocher:
    case Pictogramme::ToutCocher:
        // The boxes step down and to the right: their corners are (4, 3), (7, 12) and (10, 21).
        // Each line below starts 4 units after its box's right edge, at 19, 22 and 25, and they
        // share the right end at 29.
        for (int i = 0; i < 3; ++i)
            caseACocher(p, QPointF(4 + i * 3, 3 + i * 9), pict == Pictogramme::ToutCocher);
        p.setPen(QPen(QColor(90, 90, 90), 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(19 + i * 3, 9 + i * 9), QPointF(29, 9 + i * 9));
        break;
    case Pictogramme::Voir:
        feuille(p);
        p.setPen(QPen(QColor(120, 120, 120), 1.5));
        // Gives four lines of text, at 10, 14, 18 and 22; the next would be 26, past the limit.
        for (int y = 10; y <= 24; y += 4)
            p.drawLine(QPointF(10, y), QPointF(23, y));
        break;
    case Pictogramme::Cible:
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(90, 160, 220));
        p.drawRoundedRect(QRectF(3, 4, 20, 14), 2, 2);
        p.drawRect(QRectF(10, 18, 6, 3));
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(24, 23), 6, 6);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 23), 3, 3);
        break;
    case Pictogramme::Aide:
        p.setPen(QPen(QColor(20, 60, 140), 1.5));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Pictogramme::Annuler:
    case Pictogramme::Retablir: {
        // One curved arrow pointing back; redo is its mirror image.
        if (pict == Pictogramme::Retablir) {
            // Together these two calls turn x into 32 - x, so the arrow's tip moves from 3 to 29.
            // In the other order x would become -(x + 32), and the drawing would fall outside the
            // canvas.
            p.translate(taille, 0);
            p.scale(-1, 1);
        }
        QPainterPath arc;
        arc.moveTo(26, 26);
        // The curve ends at x = 11, just inside the head drawn below, whose base is at 12, so no
        // gap shows between them.
        arc.cubicTo(29, 13, 21, 12, 11, 13);
        p.setPen(QPen(QColor(30, 90, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawPolygon(QPolygonF({{3, 13}, {12, 6}, {12, 20}}));
        break;
    }
    case Pictogramme::Nouveau:
        feuille(p);
        p.setPen(QPen(QColor(20, 140, 40), 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 23));
        p.drawLine(QPointF(10, 17), QPointF(22, 17));
        break;
    }
    return QIcon(image);
}

// The fallback is an ordinary argument, so it is drawn on each call even when the theme has the
// icon.
QIcon iconeTheme(const char* nom, Pictogramme repli) {
    return QIcon::fromTheme(QString::fromLatin1(nom), icone(repli));
}

QIcon iconeFavori(int numero) {
    QPixmap image = toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF etoile;
    for (int i = 0; i < 10; ++i) {
        // The angle starts at the top, since y grows downwards, and advances by 36 degrees. Even
        // points lie at radius 15 and odd ones at 6.5, which makes five branches: point 0 is (16,
        // 2) and point 5, opposite, is (16, 23.5).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double rayon = i % 2 ? 6.5 : 15;
        etoile << QPointF(16 + rayon * std::cos(angle), 17 + rayon * std::sin(angle));
    }
    p.setPen(QPen(QColor(170, 120, 0), 1.5));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(etoile);
    p.setPen(QColor(90, 50, 0));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    p.drawText(QRectF(0, 5, 32, 26), Qt::AlignCenter, QString::number(numero));
    return QIcon(image);
}

QIcon iconeProgramme() {
    QPixmap image = toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    feuille(p);
    caseACocher(p, QPointF(11, 13), true);
    return QIcon(image);
}

} // namespace brv
