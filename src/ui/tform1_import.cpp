// Commands of the main window that read an import file and show the configuration report.
#include "activation/activation.hpp"
#include "common/chemins.hpp"
#include "common/noms_installation.hpp"
#include "config/configuration.hpp"
#include "config/import.hpp"
#include "config/rapport.hpp"
#include "ui/commande.hpp"
#include "ui/indicateur_travail.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <vector>

namespace brv {
namespace {

const QString filtreBrv = QStringLiteral("Fichier BRV|*.brv");

} // namespace

void TForm1::connecterImportEtRapport() {
    // The import writes flags, which a window left read-only by start-up never does; the report
    // only reads them.
    Importerconfiguration1->setEnabled(!lectureSeule_);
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
    // A file that cannot be read changes nothing: chargerImport leaves the flags and title alone.
    // A target that refuses the write is left as it was: so are the flags and the title in memory.
    RapportActivation rapport =
        changerPuisEcrire([&] { chargerImport(nom, etat_.catalogues.principal, etat_.titreConfig); });

    try {
        IndicateurTravail indicateur(this, QStringLiteral("Mise à jour des pages du Brenaval..."));
        SystemeFichiersReel fs;
        // Its renames retry what the activation write left undone: one command, one report, the
        // last write's.
        rapport = ecrireConfiguration(nomConfigurationImport(nom), etat_.cheminCible, etat_.catalogues,
                                      etat_.titreConfig, fs, indicateur.progression());
    } catch (...) {
        // The target already holds the imported pages: the lists show them before the error.
        afficherFilmsManquants(rapport.manquants.size());
        rafraichirPages();
        throw;
    }
    signalerRapport(rapport);
    rafraichirPages();
}

void TForm1::Configurationactuel1Click() {
    const std::string chemin = repertoireCourantAvecSeparateur() + nomRapportConfiguration;
    ecrireRapport(chemin, etat_.catalogues, etat_.titreConfig);
    if (!dialogues_.ouvrirDocument(q(chemin)))
        dialogues_.message(
            this, textes::avertissement,
            QStringLiteral("Aucune application de ce poste n'ouvre les documents RTF. Le rapport "
                           "a été enregistré dans « %1 ».")
                .arg(q(chemin)),
            Icone::Avertissement, Boutons::Ok);
}

} // namespace brv
