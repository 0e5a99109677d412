// The room's and the installation's commands in the main window's "Fichier" menu, before "Quitter".
#include "ui/tform1.hpp"

#include "ui/choix_installation.hpp"
#include "ui/commande.hpp"
#include "ui/tformsalle.hpp"

#include <QMenu>
#include <QSettings>

namespace brv {

// Each entry is inserted just before Quitter1, so the menu reads in call order, with the separator
// between the last entry and Quitter1. Only the folder choice is connected here; the other two
// actions need the room window and wait for relierSalle.
void TForm1::construireMenusSalle() {
    Postesdelasalle1 = new QAction(QStringLiteral("Postes de la salle..."), Fichier1);
    Postesdelasalle1->setObjectName(QStringLiteral("Postesdelasalle1"));
    Verifierinstallation1 = new QAction(QStringLiteral("Vérifier l'installation"), Fichier1);
    Verifierinstallation1->setObjectName(QStringLiteral("Verifierinstallation1"));
    Fichier1->insertAction(Quitter1, Postesdelasalle1);
    Fichier1->insertAction(Quitter1, Verifierinstallation1);
    Choisirdossierdidacticiel1 =
        new QAction(QStringLiteral("Choisir le dossier du didacticiel..."), Fichier1);
    Choisirdossierdidacticiel1->setObjectName(QStringLiteral("Choisirdossierdidacticiel1"));
    Fichier1->insertAction(Quitter1, Choisirdossierdidacticiel1);
    Fichier1->insertSeparator(Quitter1);
    relierCommande(dialogues_, this, Choisirdossierdidacticiel1, &QAction::triggered,
                   [this] { Choisirdossierdidacticiel1Click(); });
}

void TForm1::Choisirdossierdidacticiel1Click() {
    QSettings reglages;
    retenirInstallation(dialogues_, this, session_.installation(), reglages);
}

// Call this after construireMenusSalle, which creates the two actions, and once fenetres_.salle is
// set. With a null window it returns before connecting anything.
void TForm1::relierSalle() {
    if (!fenetres_.salle) return;
    relierCommande(dialogues_, this, Postesdelasalle1, &QAction::triggered,
                   [this] { fenetres_.salle->ouvrir(this); });
    relierCommande(dialogues_, this, Verifierinstallation1, &QAction::triggered,
                   [this] { fenetres_.salle->verifierCible(this); });
    // A check or a repair may have found or brought back movies of the target.
    relierCommande(dialogues_, this, fenetres_.salle, &TFormSalle::travailTermine,
                   [this] { compterFilmsManquants(); });
}

} // namespace brv
