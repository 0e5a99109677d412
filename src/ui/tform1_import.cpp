// Commands of the main window that read an import file and show the configuration report.
#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QToolButton>

namespace brv {
namespace {

const QString filtreBrv = QStringLiteral("Fichier BRV|*.brv");

} // namespace

void TForm1::connecterImportEtRapport() {
    relierCommande(dialogues_, this, Importerconfiguration1, &QAction::triggered,
                   [this] { Importerconfiguration1Click(); });
    relierCommande(dialogues_, this, AfficherConfiguration1, &QAction::triggered,
                   [this] { Configurationactuel1Click(); });
    relierCommande(dialogues_, this, ToolButton18, &QToolButton::clicked,
                   [this] { Configurationactuel1Click(); });
}

void TForm1::Importerconfiguration1Click() {
    // No initial folder: the dialog opens where the desktop's file dialog opens by default.
    const auto nom = dialogues_.ouvrirFichier(this, filtreBrv, QString());
    if (!nom) return;
    OpenDialog2CanClose(nom->toStdString());
}

void TForm1::OpenDialog2CanClose(const std::string& nom) {
    const Resultat r = executer([&](const Progression& p) { return session_.importer(nom, p); });
    // After a failed import the lists show what the target holds: the import, once it was written.
    if (r.reussi() || r.changements) rafraichirPages();
}

void TForm1::Configurationactuel1Click() {
    const Resultat r = session_.ecrireRapport();
    if (!signaler(r)) return;
    if (!dialogues_.ouvrirDocument(q(r.chemin)))
        dialogues_.message(
            this, textes::avertissement,
            QStringLiteral("Aucune application de ce poste n'ouvre les documents RTF. Le rapport "
                           "a été enregistré dans « %1 ».")
                .arg(q(r.chemin)),
            Icone::Avertissement, Boutons::Ok);
}

} // namespace brv
