// Commands of the main window that replace the flags or the target: configuration files,
// presets and bulk selection, change of target and local mode.
#include "activation/activation.hpp"
#include "catalogue/correspondance.hpp"
#include "common/chemins.hpp"
#include "config/cible.hpp"
#include "config/configuration.hpp"
#include "config/presets.hpp"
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

void TForm1::connecterCommandes() {
    // Every control of a command is enabled unless start-up left the window read-only.
    auto relier = [this](auto* controle, auto signal, void (TForm1::*gestionnaire)()) {
        controle->setEnabled(!lectureSeule_);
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

RapportActivation TForm1::ecrireActivationCible() {
    IndicateurTravail indicateur(this, enCours);
    return ecrireActivation(etat_.fichierActivation(), etat_.cheminCible, etat_.catalogues, etat_.titreConfig,
                            indicateur.progression());
}

void TForm1::signalerRapport(const RapportActivation& rapport) {
    afficherFilmsManquants(rapport.manquants.size());
    // Told once, after the write and once the busy indication is gone.
    const std::string texte = texteRapport(rapport);
    if (texte.empty()) return;
    dialogues_.message(this, textes::avertissement, q(texte), Icone::Avertissement, Boutons::Ok);
}

void TForm1::compterFilmsManquants() {
    SystemeFichiersReel fs;
    afficherFilmsManquants(pagesSansFilm(etat_.cheminCible, etat_.catalogues, fs).size());
}

void TForm1::afficherFilmsManquants(std::size_t nombre) {
    LabelFilmsManquants->setText(q(texteFilmsManquants(nombre)));
    LabelFilmsManquants->setAccessibleName(LabelFilmsManquants->text());
    LabelFilmsManquants->setVisible(nombre > 0);
    ButtonFilmsManquants->setVisible(nombre > 0);
}

void TForm1::majCoches() {
    const chapitre* ch = chapitreAffiche();
    if (!ch) return;
    remplissage_ = true;
    const auto pages = pagesDesLignes(*ch);
    for (std::size_t r = 0; r < pages.size(); ++r)
        if (auto* item = CheckListBox1->item(static_cast<int>(r)))
            item->setCheckState(ch->pages[pages[r]].active ? Qt::Checked : Qt::Unchecked);
    remplissage_ = false;
}

RapportActivation TForm1::changerPuisEcrire(const std::function<void()>& modification) {
    const Drapeaux avant = copierDrapeaux(etat_.catalogues);
    const std::string titreAvant = etat_.titreConfig;
    RapportActivation rapport;
    try {
        modification();
        rapport = ecrireActivationCible();
    } catch (...) {
        retablirDrapeaux(etat_.catalogues, avant);
        etat_.titreConfig = titreAvant;
        majCoches();
        throw;
    }
    Label3->setText(q(etat_.titreConfig));
    return rapport;
}

void TForm1::revenirALaCible(const Drapeaux& avant, const std::string& titreAvant) {
    if (!chargerActivation(etat_.fichierActivation(), etat_.catalogues, etat_.titreConfig)) {
        retablirDrapeaux(etat_.catalogues, avant);
        etat_.titreConfig = titreAvant;
    }
    majCoches();
    Label3->setText(q(etat_.titreConfig));
}

std::optional<RapportActivation> TForm1::chargerConfiguration(const std::string& chemin) {
    // The flags as they are, given back should the target's own file not be readable either.
    const Drapeaux avant = copierDrapeaux(etat_.catalogues);
    const std::string titreAvant = etat_.titreConfig;
    try {
        lireConfiguration(chemin, etat_.catalogues, etat_.titreConfig);
    } catch (const std::exception&) {
        dialogues_.message(this, textes::erreur, QStringLiteral("Imposible d'ouvrir le fichier"),
                           Icone::Erreur, Boutons::Ok);
        revenirALaCible(avant, titreAvant);
        return std::nullopt;
    }
    // A write the disk refuses is that failure, told by the handler's wrapper, not a bad file.
    RapportActivation rapport;
    try {
        rapport = ecrireActivationCible();
    } catch (...) {
        revenirALaCible(avant, titreAvant);
        throw;
    }
    Label3->setText(q(etat_.titreConfig));
    return rapport;
}

void TForm1::ouvrir1Click() {
    const auto nom = dialogues_.ouvrirFichier(this, filtreCfg, QDir::currentPath());
    if (!nom) return;
    // The second write retries what the first left undone: its report is the one that holds.
    if (chargerConfiguration(nom->toStdString())) signalerRapport(ecrireActivationCible());
    rafraichirPages();
}

void TForm1::Enregistrersous1Click() {
    const auto titre = dialogues_.saisie(this, QStringLiteral("description de la configuration"),
                                         QStringLiteral("Titre et commentaire de cette configuration"),
                                         q(etat_.titreConfig), 255);
    if (!titre) return;
    etat_.titreConfig = titre->toStdString();
    const auto nom = dialogues_.enregistrerFichier(this, filtreCfg, QDir::currentPath(), *titre + ".cfg");
    if (!nom) return;
    RapportActivation rapport;
    {
        IndicateurTravail indicateur(this, enCours);
        SystemeFichiersReel fs;
        rapport = ecrireConfiguration(nomAvecExtensionCfg(nom->toStdString()), etat_.cheminCible,
                                      etat_.catalogues, etat_.titreConfig, fs, indicateur.progression());
    }
    Label3->setText(q(etat_.titreConfig));
    signalerRapport(rapport);
}

void TForm1::appliquerPreset(void (*preset)(Catalogues&), const QString& titre) {
    signalerRapport(changerPuisEcrire([&] {
        preset(etat_.catalogues);
        majCoches();
        etat_.titreConfig = titre.toStdString();
    }));
}

void TForm1::Ouvrirconfigurationvide1Click() {
    appliquerPreset(&configurationVide, QStringLiteral("Configuration vide"));
}

void TForm1::Ouvrirconfigurationcomplte1Click() {
    appliquerPreset(&configurationComplete, textes::configurationComplete);
}

void TForm1::appliquerAuChapitre(void (*action)(chapitre&)) {
    signalerRapport(changerPuisEcrire([&] {
        etat_.titreConfig = textes::nonSauvegardee.toStdString();
        if (chapitre* ch = chapitreAffiche()) {
            action(*ch);
            majCoches();
        }
    }));
}

void TForm1::ToolButton3Click() {
    appliquerAuChapitre(&toutDeselectionner);
}

void TForm1::ToolButton4Click() {
    appliquerAuChapitre(&toutSelectionner);
}

void TForm1::Changerlacible1Click() {
    const auto dossier =
        dialogues_.choisirDossier(this, QStringLiteral("Choisir un dossier :"), q(etat_.cheminCible));
    if (!dossier) return;
    etat_.cheminCible = cheminCibleDe(dossier->toStdString());
    Label6->setText(q(libelleCible(etat_.cheminCible)));
    chargerActivationOuProposer();
    rafraichirPages();
}

void TForm1::MenuItem2Click() {
    etat_.cheminCible = repertoireCourantAvecSeparateur();
    Label6->setText(textes::local);
    chargerActivationOuProposer();
    rafraichirPages();
}

} // namespace brv
