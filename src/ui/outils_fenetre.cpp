/*
 * Helpers the windows use to build controls at fixed places and to give plain widgets the mouse
 * and keyboard behaviour of buttons and dialogs. The first group sets up or adjusts a control
 * once, when called. The second installs event filters, `ActivationClic` on a control and
 * `ToucheDialogue` on a window, which then act on each event Qt sends there. Both filters are
 * children of the object they watch, so they are deleted with it.
 */
#include "ui/outils_fenetre.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace brv {

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QRect geometrie) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(geometrie);
    return l;
}

void ajusterPolice(QLabel* etiquette) {
    // A label that wraps can use more lines, so its width alone does not tell whether the text
    // fits.
    if (etiquette->wordWrap()) return;
    QFont police = etiquette->font();
    const int largeur = etiquette->contentsRect().width();
    // Goes down by half a point at a time and stops at 6 even if the text is still too wide: from
    // 6.2 the next size is 6, not 5.7. A font set in pixels reports a point size of -1, so the
    // loop leaves it alone.
    while (police.pointSizeF() > 6 && QFontMetrics(police).horizontalAdvance(etiquette->text()) > largeur)
        police.setPointSizeF(std::max(6.0, police.pointSizeF() - 0.5));
    etiquette->setFont(police);
}

QLineEdit* champMotDePasse(QWidget* parent, const char* nom, QLabel* etiquette, QRect geometrie) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nom));
    e->setGeometry(geometrie);
    e->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk.
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The name is copied at this moment, so a later change to the label's text does not reach it.
    e->setAccessibleName(etiquette->text());
    etiquette->setBuddy(e);
    return e;
}

void centrer(QWidget& fenetre, const QWidget* reference) {
    QRect zone;
    if (reference)
        zone = reference->frameGeometry();
    else if (const QScreen* ecran = QGuiApplication::primaryScreen())
        zone = ecran->availableGeometry();
    // With neither a reference nor a screen the zone stays invalid and the window is not moved. A
    // 400 by 200 window over an 800 by 600 reference at (100, 100) goes to (300, 300).
    if (zone.isValid()) fenetre.move(zone.center() - fenetre.rect().center());
}

void nommer(std::initializer_list<std::pair<QObject*, const char*>> controles) {
    for (const auto& [controle, nom] : controles)
        controle->setObjectName(QLatin1String(nom));
}

ActivationClic::ActivationClic(QWidget* controle) : QObject(controle) {
    controle->installEventFilter(this);
}

bool ActivationClic::eventFilter(QObject* objet, QEvent* evenement) {
    bool active = false;
    if (evenement->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        // A press that slides off the control before the release does not count, as with a real
        // button.
        active = souris->button() == Qt::LeftButton &&
                 static_cast<QWidget*>(objet)->rect().contains(souris->position().toPoint());
    } else if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        active = touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter;
    }
    if (!active) return QObject::eventFilter(objet, evenement);
    emit activee();
    return true;
}

namespace {

// The keys a dialog answers: a key its controls left (a line edit, a list, a button that is not
// the default all pass Enter and Escape up to their window) reaches this filter on the window.
class ToucheDialogue : public QObject {
public:
    // The filter does not own the buttons, so they must exist for as long as the window receives
    // keys.
    ToucheDialogue(QWidget* fenetre, QPushButton* parDefaut, QPushButton* annulation)
        : QObject(fenetre), fenetre_(fenetre), parDefaut_(parDefaut), annulation_(annulation) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet != fenetre_ || evenement->type() != QEvent::KeyPress) return false;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Enter on the numeric keypad carries the keypad modifier, so that one is tolerated; Ctrl,
        // Alt or Shift leaves the key to the window.
        if (touche->modifiers() & ~Qt::KeypadModifier) return false;
        QPushButton* bouton = nullptr;
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            auto* focus = qobject_cast<QPushButton*>(fenetre_->focusWidget());
            bouton = focus ? focus : parDefaut_;
        } else if (touche->key() == Qt::Key_Escape) {
            bouton = annulation_;
        }
        // A null `annulation` lets Escape go on to the window. With a disabled button the key is
        // still consumed, though nothing is clicked.
        if (!bouton) return false;
        if (bouton->isEnabled()) bouton->click();
        return true;
    }

private:
    QWidget* fenetre_;
    QPushButton* parDefaut_;
    QPushButton* annulation_;
};

} // namespace

void boutonsDialogue(QWidget* fenetre, QPushButton* parDefaut, QPushButton* annulation) {
    parDefaut->setDefault(true);
    fenetre->installEventFilter(new ToucheDialogue(fenetre, parDefaut, annulation));
}

} // namespace brv
