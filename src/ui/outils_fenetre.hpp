#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brv {

// Texts in memory are UTF-8.
inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A label at a fixed place, with its identifier.
QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QRect geometrie);

// Makes a fixed label's font smaller, down to 6 points, until its text fits its width: a caption
// sized for one desktop's font must not lose its end on a desktop with a wider one.
void ajusterPolice(QLabel* etiquette);

// A password box that shows stars, named for screen readers by the label that introduces it.
QLineEdit* champMotDePasse(QWidget* parent, const char* nom, QLabel* etiquette, QRect geometrie);

// Places a window not yet shown at the centre of `reference`, or of the screen when there is none.
void centrer(QWidget& fenetre, const QWidget* reference = nullptr);

// Gives each control its identifier as object name, by which tests and assistive tools find it.
void nommer(std::initializer_list<std::pair<QObject*, const char*>> controles);

// Makes a window that is not a QDialog answer the keyboard as a dialog does: Enter clicks the
// push button that has the focus, otherwise `parDefaut` (drawn as the default); Escape clicks
// `annulation`. A disabled button is not clicked.
void boutonsDialogue(QWidget* fenetre, QPushButton* parDefaut, QPushButton* annulation);

// Makes a control that is not a button (a web link, a framed picture) answer like one: a left
// click released over it, or Space or Enter once it has the focus, emits `activee`, which the
// window wires with `relierCommande` as it wires a button's `clicked`.
class ActivationClic : public QObject {
    Q_OBJECT
public:
    explicit ActivationClic(QWidget* controle);

signals:
    void activee();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

} // namespace brv
