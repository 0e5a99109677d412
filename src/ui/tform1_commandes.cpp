// Commands of the main window that replace the flags or the target: configuration files,
// presets and bulk selection, change of target and local mode. Each is one call on the session.
#include "activation/activation.hpp"
#include "common/chemins.hpp"
#include "ui/commande.hpp"
#include "ui/indicateur_travail.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace brv {
namespace {

const QString filtreCfg = QStringLiteral("Fichier cfg|*.cfg");
const QString enCours = QStringLiteral("Mise à jour des pages du Brenaval...");

} // namespace

// The local relier turns a pointer to a handler into a call on this window; its generic parameters
// accept actions and tool buttons alike. Several controls share one handler: ouvrir1Click serves
// the menu entry, the button and the entry in the button's drop-down list. The controls must
// already exist.
void TForm1::connecterCommandes() {
    auto relier = [this](auto* controle, auto signal, void (TForm1::*gestionnaire)()) {
        relierCommande(dialogues_, this, controle, signal, [this, gestionnaire] { (this->*gestionnaire)(); });
    };
    const auto declenche = &QAction::triggered;
    const auto clic = &QToolButton::clicked;
    relier(ouvrir1, declenche, &TForm1::ouvrir1Click);
    relier(Ouvrirconfigurationexistante1, declenche, &TForm1::ouvrir1Click);
    relier(ToolButton1, clic, &TForm1::ouvrir1Click);
    relier(Enregistrersous1, declenche, &TForm1::Enregistrersous1Click);
    relier(ToolButton2, clic, &TForm1::Enregistrersous1Click);
    relier(Ouvrirconfigurationvide1, declenche, &TForm1::Ouvrirconfigurationvide1Click);
    relier(Ouvrirconfigurationcomplte1, declenche, &TForm1::Ouvrirconfigurationcomplte1Click);
    relier(ToolButton3, clic, &TForm1::ToolButton3Click);
    relier(ToolButton4, clic, &TForm1::ToolButton4Click);
    relier(Changerlacible1, declenche, &TForm1::Changerlacible1Click);
    relier(MenuChangerlacible, declenche, &TForm1::Changerlacible1Click);
    relier(ToolButton5, clic, &TForm1::Changerlacible1Click);
    relier(MenuItem2, declenche, &TForm1::MenuItem2Click);
}

// The result is also returned, because some callers go on from it: CheckListBox1ClickCheck
// restores the ticks after a failure, and proposerTransfert looks for a report.
Resultat TForm1::executer(const std::function<Resultat(const Progression&)>& commande) {
    Resultat resultat;
    {
        // The inner block destroys the indicator before signaler can open a message box. Without
        // these braces the busy indication would last until the user had answered.
        IndicateurTravail indicateur(this, enCours);
        resultat = commande(indicateur.progression());
    }
    signaler(resultat);
    return resultat;
}

void TForm1::compterFilmsManquants() {
    afficherFilmsManquants(session_.pagesSansFilm());
}

// The text is repeated in the tooltip, where it can be read whole if the label is too narrow. The
// label and the button are shown or hidden together, according to whether the grouping is empty.
void TForm1::afficherFilmsManquants(const std::vector<std::string>& manquants) {
    const SansFilm sansFilm = regrouperSansFilm(manquants, session_.catalogues());
    LabelFilmsManquants->setText(q(texteFilmsManquants(sansFilm)));
    LabelFilmsManquants->setAccessibleName(LabelFilmsManquants->text());
    LabelFilmsManquants->setToolTip(LabelFilmsManquants->text());
    LabelFilmsManquants->setVisible(!sansFilm.vide());
    ButtonFilmsManquants->setVisible(!sansFilm.vide());
}

void TForm1::ouvrir1Click() {
    const auto nom = dialogues_.ouvrirFichier(this, filtreCfg, q(session_.installation().texte()));
    if (!nom || !confirmerConfiguration(session_.examinerConfigurationFichier(nom->toStdString()))) return;
    executer([&](const Progression& p) { return session_.ouvrirConfiguration(nom->toStdString(), p); });
    rafraichirPages();
}

bool TForm1::confirmerConfiguration(const ResultatAvec<ExamenConfiguration>& examen) {
    // A file that cannot be read goes on to the command, which says so as it always has.
    if (!examen.reussi() || !examen.valeur->aucunePageNommee) return true;
    return dialogues_.message(this, textes::avertissement, textes::questionAucunePage, Icone::Avertissement,
                              Boutons::OuiNon) == Reponse::Oui;
}

void TForm1::Enregistrersous1Click() {
    const auto titre = dialogues_.saisie(this, QStringLiteral("description de la configuration"),
                                         QStringLiteral("Titre et commentaire de cette configuration"),
                                         q(session_.titre()), 255);
    if (!titre) return;
    session_.retenirTitre(titre->toStdString());
    const auto nom =
        dialogues_.enregistrerFichier(this, filtreCfg, q(session_.installation().texte()), *titre + ".cfg");
    if (!nom) return;
    executer([&](const Progression& p) {
        return session_.enregistrerSous(nom->toStdString(), titre->toStdString(), p);
    });
}

void TForm1::Ouvrirconfigurationvide1Click() {
    // No refresh follows, unlike in ouvrir1Click: the chapter shown stays the same, and
    // suivreSession updates its ticks when the session tells of the change.
    executer([this](const Progression& p) { return session_.configurationVide(p); });
}

void TForm1::Ouvrirconfigurationcomplte1Click() {
    executer([this](const Progression& p) { return session_.configurationComplete(p); });
}

bool TForm1::selectionPossible() const {
    return !recherche_.active() || !recherche_.trouvees().empty();
}

void TForm1::fixerPagesAffichees(bool active) {
    if (!selectionPossible()) return;
    executer([&](const Progression& p) {
        return recherche_.active()
                   ? session_.fixerPages(recherche_.trouvees(), active, p)
                   : session_.fixerChapitre(panneau_.onglet(), panneau_.numeroChapitre(), active, p);
    });
}

void TForm1::majSelectionGroupee() {
    const bool possible = session_.ecritureAutorisee() && selectionPossible();
    ToolButton3->setEnabled(possible);
    ToolButton4->setEnabled(possible);
}

void TForm1::ToolButton3Click() {
    fixerPagesAffichees(false);
}

void TForm1::ToolButton4Click() {
    fixerPagesAffichees(true);
}

void TForm1::Changerlacible1Click() {
    const auto dossier =
        dialogues_.choisirDossier(this, QStringLiteral("Choisir un dossier :"), q(session_.cible()));
    if (!dossier) return;
    // The transfer is settled before the pages are refreshed, so the list is filled after any
    // complete configuration has been written.
    proposerTransfert(session_.changerCible(dossier->toStdString()));
    rafraichirPages();
}

void TForm1::MenuItem2Click() {
    proposerTransfert(session_.modeLocal());
    rafraichirPages();
}

} // namespace brv
