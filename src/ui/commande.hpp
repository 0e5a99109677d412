#pragma once

#include "ui/dialogues.hpp"

#include <QObject>
#include <QWidget>

#include <utility>

namespace brv {

// The one way a window wires a user command: the control's signal runs the handler inside
// `proteger`, so that a failure reaches the general error box and never the event loop.
//   relierCommande(dialogues_, this, Button1, &QPushButton::clicked, [this] { Button1Click(); });
template <class Emetteur, class Signal, class Gestionnaire>
QMetaObject::Connection relierCommande(Dialogues& dialogues, QWidget* fenetre, Emetteur* controle,
                                       Signal signal, Gestionnaire gestionnaire) {
    return QObject::connect(controle, signal, fenetre, [&dialogues, fenetre, g = std::move(gestionnaire)] {
        proteger(dialogues, fenetre, g);
    });
}

} // namespace brv
