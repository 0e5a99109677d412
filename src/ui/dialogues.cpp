/*
 * Formats a failure for the general error box, where `proteger` sends what a handler throws.
 */
#include "ui/dialogues.hpp"

#include "common/erreur.hpp"

namespace brv {

void afficherErreur(Dialogues& dialogues, QWidget* parent, const std::string& message) {
    dialogues.message(parent, titreApplication, QString::fromStdString(texteAvecPoint(message)),
                      Icone::Erreur, Boutons::Ok);
}

} // namespace brv
