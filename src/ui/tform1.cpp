#include "ui/tform1.hpp"
#include "common/erreur.hpp"

#include "activation/activation.hpp"
#include "catalogue/correspondance.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/basculer_fenetres.hpp"
#include "ui/indicateur_travail.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

namespace brv {

TForm1::TForm1(Session& session, Dialogues& dialogues, QWidget* parent)
    : QMainWindow(parent), session_(session), dialogues_(dialogues),
      panneau_(session, PanneauCatalogue::Lignes::Listees), recherche_(session) {
    setWindowTitle(QStringLiteral("Configurateur du Brenaval"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    construireMenus();
    construireBarreOutils();
    construireZone();
    construireLigneEtat();
    setFixedSize(769, 504 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    centrer(*this);
    setEnabled(false); // the session's password gate enables it
    connecterCommandes();
    connecterFavorisNormeAide();
    connecterImportEtRapport();
    construireMenusSalle();
    construireEdition();
    suivi_ = session_.suivre([this](unsigned changements) { suivreSession(changements); });
    proteger(dialogues_, this, [this] { FormCreate(); });
    suivrePorte();
}

TForm1::~TForm1() {
    // The callback holds a pointer to this window; left registered, it would be called on a
    // destroyed object.
    session_.oublier(suivi_);
}

void TForm1::FormCreate() {
    panneau_.choisirChapitre(0);
    Label1->setText(textes::consigne);
    const Resultat depart = session_.demarrer();
    // The chapters read before a failure can still be looked at.
    panneau_.remplirChapitres();
    if (!session_.scenarioDisponible()) menuBar()->removeAction(Scnario1);
    panneau_.suivreOngletPack();
    if (!signaler(depart)) return;
    const Resultat lecture = session_.lireActivationCible();
    rafraichirPages();
    // The question may lead to a write: it waits for the password.
    if (session_.porteOuverte())
        proposerTransfert(lecture);
    else
        transfertEnAttente_ = lecture;
}

void TForm1::suivreSession(unsigned changements) {
    if (changements & configurationChangee) {
        panneau_.majCoches();
        recherche_.majCoches();
        Label3->setText(q(session_.titre()));
    }
    if (changements & cibleChangee) Label6->setText(q(session_.libelleCible()));
    if (changements & favorisChanges) afficherFavoris();
    // A standard validated shows at once, without waiting for the pointer.
    if (changements & normeChangee) appliquerNorme();
    if (changements & porteChangee)
        suivrePorte();
    else
        suivreLectureSeule();
    if ((changements & porteChangee) && transfertEnAttente_) {
        // Asked once the prompt that opened the gate has gone.
        QMetaObject::invokeMethod(
            this,
            [this] {
                proteger(dialogues_, this, [this] {
                    const auto lecture = std::exchange(transfertEnAttente_, std::nullopt);
                    if (lecture) proposerTransfert(*lecture);
                });
            },
            Qt::QueuedConnection);
    }
}

void TForm1::suivrePorte() {
    // While the gate is shut nothing here can be triggered, not even by a program that presses
    // the menu entries through the accessibility interface: only "Quitter" is left.
    const bool porte = session_.porteOuverte();
    setEnabled(porte);
    for (QAction* a : findChildren<QAction*>())
        if (a != Quitter1) a->setEnabled(porte);
    suivreLectureSeule();
}

void TForm1::suivreLectureSeule() {
    // Every command that writes is offered exactly when the session may write.
    const bool ecriture = session_.ecritureAutorisee();
    for (QAction* a : {ouvrir1, Ouvrirconfigurationexistante1, Enregistrersous1, Ouvrirconfigurationvide1,
                       Ouvrirconfigurationcomplte1, Changerlacible1, MenuChangerlacible, MenuItem2,
                       Importerconfiguration1, Postesdelasalle1})
        if (a) a->setEnabled(ecriture);
    for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton5})
        b->setEnabled(ecriture);
    for (QToolButton* b : ToolButtonFavori)
        b->setEnabled(ecriture);
    majSelectionGroupee();
    majHistorique();
}

bool TForm1::signaler(const Resultat& resultat) {
    if (resultat.rapport) afficherFilmsManquants(resultat.rapport->manquants);
    if (!resultat.reussi()) {
        if (resultat.echecOuverture)
            dialogues_.message(this, textes::erreur, q(resultat.echec), Icone::Erreur, Boutons::Ok);
        else
            afficherErreur(dialogues_, this, resultat.echec);
        return false;
    }
    if (!resultat.avis.empty()) {
        std::string avis;
        for (const auto& a : resultat.avis)
            avis += (avis.empty() ? "" : "\n") + phraseAvecPoint(a);
        dialogues_.message(this, textes::information, q(avis), Icone::Information, Boutons::Ok);
    }
    if (!resultat.rapport) return true;
    // Told once, after the write and once the busy indication is gone.
    const std::string texte = texteRapport(*resultat.rapport);
    if (!texte.empty())
        dialogues_.message(this, textes::avertissement, q(texte), Icone::Avertissement, Boutons::Ok);
    return true;
}

void TForm1::proposerTransfert(const Resultat& lecture) {
    signaler(lecture);
    if (!lecture.activationIllisible ||
        dialogues_.message(this, textes::avertissement, textes::questionTransfert, Icone::Avertissement,
                           Boutons::OuiNon) != Reponse::Oui) {
        compterFilmsManquants();
        return;
    }
    dialogues_.message(this, textes::information, textes::memeVersion, Icone::Information, Boutons::Ok);
    const Resultat transfert =
        executer([this](const Progression& p) { return session_.transfererConfigurationComplete(p); });
    // A transfer the station refused wrote nothing: the line still counts the target in effect.
    if (!transfert.rapport) compterFilmsManquants();
}

void TForm1::rafraichirPages() {
    panneau_.montrerGarde();
    const chapitre* ch = panneau_.chapitreAffiche();
    montrerTitre(ch ? q(ch->nom) : QString());
    panneau_.remplirPages(session_.lectureSeule());
    // The favourite buttons follow the session's change, if the list file brought one.
    session_.rechargerFavoris();
}

// The full size is restored before each title, because ajusterPolice may have reduced it for the
// one before; otherwise a short title would stay small after a long one.
void TForm1::montrerTitre(const QString& titre) {
    QFont police = Label2->font();
    police.setPointSize(kPointsTitre);
    Label2->setFont(police);
    Label2->setText(titre);
    ajusterPolice(Label2);
}

void TForm1::ListBox1Click() {
    const int ligne = PanneauCatalogue::ligneChoisie(ListBox1);
    // Without a chosen row nothing changes, and the cast below never turns a negative row into a
    // huge index.
    if (ligne < 0) return;
    panneau_.choisirChapitre(static_cast<std::size_t>(ligne));
    panneau_.remplirPages(session_.lectureSeule());
    Label1->setText(textes::consigne);
    const chapitre* ch = panneau_.chapitreAffiche();
    montrerTitre(ch ? q(titreChapitre(*ch)) : QString());
}

void TForm1::CheckListBox1Click() {
    const page* p = panneau_.pageDeLaLigne(CheckListBox1->currentRow());
    if (!p) return;
    Label1->setText(q(p->description));
    panneau_.montrerPage(*p);
    appliquerNorme();
}

void TForm1::CheckListBox1ClickCheck() {
    if (!panneau_.chapitreAffiche() || session_.lectureSeule()) return;
    // The ticks of the whole chapter are handed to the session, not just the one that changed.
    const auto coches = panneau_.coches();
    if (!executer([&](const Progression& p) {
             return session_.cocher(panneau_.onglet(), panneau_.numeroChapitre(), coches, p);
         }).reussi())
        panneau_.majCoches(); // the ticks go back to the flags the session kept
}

void TForm1::TabControl1Change() {
    // The number held so far belongs to the other tab's catalogue, so the choice returns to the
    // first chapter before the lists are filled again.
    panneau_.choisirChapitre(0);
    Label1->setText(textes::consigne);
    panneau_.remplirChapitres();
    rafraichirPages();
    // The results put the newly open tab's catalogue first.
    if (recherche_.active()) EditRechercheChange();
}

void TForm1::ShockwaveFlash1MouseMove() {
    appliquerNorme();
}

void TForm1::modfifier1Click() {
    // The pointer is null until relier has supplied the windows, and the command then does
    // nothing.
    if (fenetres_.nouveauMotDePasse) fenetres_.nouveauMotDePasse->show();
}

void TForm1::Visualisation1Click() {
    if (fenetres_.editeurScenario) basculerFenetres(*this, *fenetres_.editeurScenario);
}

void TForm1::Quitter1Click() {
    close();
}

// Quitter1Click ends here too, since close() sends a close event. The signal goes out after the
// base class has handled the event.
void TForm1::closeEvent(QCloseEvent* evenement) {
    QMainWindow::closeEvent(evenement);
    emit fermee();
}

} // namespace brv
