#include "ui/tform1.hpp"

#include "activation/activation.hpp"
#include "activation/nom_film.hpp"
#include "catalogue/correspondance.hpp"
#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/basculer_fenetres.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

namespace brv {

TForm1::TForm1(EtatPartage& etat, Dialogues& dialogues, QWidget* parent)
    : QMainWindow(parent), etat_(etat), dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Configurateur du Brenaval"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    construireMenus();
    construireBarreOutils();
    construireZone();
    construireLigneEtat();
    setFixedSize(769, 504 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    centrer(*this);
    setEnabled(false); // the password gate enables it
    proteger(dialogues_, this, [this] { FormCreate(); });
    connecterCommandes();
    connecterFavorisNormeAide();
    connecterImportEtRapport();
    construireMenusSalle();
}

void TForm1::FormCreate() {
    etat_.chapitreCourant = 0;
    etat_.cheminCible = repertoireCourantAvecSeparateur();
    Label6->setText(textes::local);
    etat_.nomFichierActivation = nomActivationParDefaut;
    Label1->setText(textes::consigne);
    etat_.favoris = {};

    auto& cats = etat_.catalogues;
    try {
        chargerCatalogue(nomCatalogue, cats.principal);
    } catch (...) {
        remplirChapitres(); // the chapters read to their end before the failure
        throw;
    }
    remplirChapitres();

    if (!fichierExiste(cheminSimple(nomFilmScenario))) menuBar()->removeAction(Scnario1);

    // The second tab exists exactly when the pack is present, even when its catalogue then fails.
    auto construireOngletPack = [this, &cats] {
        if (!cats.packHydrau && TabControl1->count() > 1) TabControl1->removeTab(1);
    };
    try {
        chargerPackHydrau(cats);
    } catch (...) {
        construireOngletPack();
        throw;
    }
    construireOngletPack();
    lectureSeule_ = false;

    chargerActivationOuProposer();
    rafraichirPages();
}

void TForm1::chargerActivationOuProposer() {
    if (chargerActivation(etat_.fichierActivation(), etat_.catalogues, etat_.titreConfig)) {
        Label3->setText(q(etat_.titreConfig));
        compterFilmsManquants();
        return;
    }
    if (dialogues_.message(this, textes::avertissement, textes::questionTransfert, Icone::Avertissement,
                           Boutons::OuiNon) != Reponse::Oui) {
        compterFilmsManquants();
        return;
    }
    dialogues_.message(this, textes::information, textes::memeVersion, Icone::Information, Boutons::Ok);
    etat_.titreConfig = textes::configurationComplete.toStdString();
    const auto rapport = ecrireActivationCible();
    Label3->setText(q(etat_.titreConfig));
    signalerRapport(rapport);
}

Catalogue& TForm1::catalogueAffiche() {
    return etat_.catalogues.duOnglet(TabControl1->currentIndex());
}

chapitre* TForm1::chapitreAffiche() {
    return chapitreLu(catalogueAffiche(), etat_.chapitreCourant);
}

void TForm1::remplirChapitres() {
    remplissage_ = true;
    ListBox1->clear();
    for (const auto& nom : nomsChapitresLus(catalogueAffiche()))
        ListBox1->addItem(q(nom));
    remplissage_ = false;
}

void TForm1::remplirPages(const chapitre* ch) {
    remplissage_ = true;
    CheckListBox1->clear();
    if (ch) {
        for (const std::size_t j : pagesDesLignes(*ch)) {
            const page& p = ch->pages[j];
            auto* ligne = new QListWidgetItem(q(p.titre), CheckListBox1);
            ligne->setFlags(lectureSeule_ ? ligne->flags() & ~Qt::ItemIsUserCheckable
                                          : ligne->flags() | Qt::ItemIsUserCheckable);
            ligne->setCheckState(p.active ? Qt::Checked : Qt::Unchecked);
        }
    }
    remplissage_ = false;
}

void TForm1::rafraichirPages() {
    ShockwaveFlash1->setMovie(q(texteDe(cheminFichier(etat_.cheminCible, nomFilmGarde))));
    const chapitre* ch = chapitreAffiche();
    Label2->setText(ch ? q(ch->nom) : QString());
    remplirPages(ch);
    afficherFavoris();
}

void TForm1::ListBox1Click() {
    const int ligne = ListBox1->currentRow();
    if (ligne < 0 || !ListBox1->currentItem()->isSelected()) return;
    etat_.chapitreCourant = static_cast<std::uint16_t>(ligne);
    const chapitre* ch = chapitreAffiche();
    remplirPages(ch);
    Label1->setText(textes::consigne);
    Label2->setText(ch ? q(titreChapitre(*ch)) : QString());
}

void TForm1::CheckListBox1Click() {
    const chapitre* ch = chapitreAffiche();
    if (!ch) return;
    const auto j = pageDeLigne(*ch, CheckListBox1->currentRow());
    if (!j) return;
    const page& p = ch->pages[*j];
    Label1->setText(q(p.description));
    ShockwaveFlash1->setMovie(q(texteDe(cheminFichier(etat_.cheminCible, nomFilm(p.fichier, p.active)))));
    appliquerNorme();
}

void TForm1::CheckListBox1ClickCheck() {
    chapitre* ch = chapitreAffiche();
    if (!ch || lectureSeule_) return;
    signalerRapport(changerPuisEcrire([&] {
        const auto pages = pagesDesLignes(*ch);
        for (std::size_t r = 0; r < pages.size(); ++r)
            if (const auto* ligne = CheckListBox1->item(static_cast<int>(r)))
                ch->pages[pages[r]].active = ligne->checkState() == Qt::Checked ? 1 : 0;
        etat_.titreConfig = textes::nonSauvegardee.toStdString();
    }));
}

void TForm1::TabControl1Change() {
    etat_.chapitreCourant = 0;
    Label1->setText(textes::consigne);
    remplirChapitres();
    rafraichirPages();
}

void TForm1::ShockwaveFlash1MouseMove() {
    appliquerNorme();
}

void TForm1::modfifier1Click() {
    if (fenetres_.nouveauMotDePasse) fenetres_.nouveauMotDePasse->show();
}

void TForm1::Visualisation1Click() {
    if (fenetres_.editeurScenario) basculerFenetres(*this, *fenetres_.editeurScenario);
}

void TForm1::Quitter1Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* evenement) {
    QMainWindow::closeEvent(evenement);
    emit fermee();
}

} // namespace brv
