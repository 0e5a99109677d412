#include "ui/outils_fenetre.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace brv {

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

} // namespace brv
