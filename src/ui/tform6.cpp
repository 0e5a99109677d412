#include "ui/tform6.hpp"

#include "catalogue/correspondance.hpp"
#include "common/erreur.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "standard/appliquer_norme.hpp"
#include "ui/aide.hpp"
#include "ui/basculer_fenetres.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform7.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

namespace brv {
namespace {

int ligneChoisie(const QListWidget* liste) {
    return PanneauCatalogue::ligneChoisie(liste);
}

} // namespace

TForm6::TForm6(Session& session, Dialogues& dialogues, QWidget* parent)
    : QMainWindow(parent), session_(session), dialogues_(dialogues),
      panneau_(session, PanneauCatalogue::Lignes::Toutes) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Création d'un scénario"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    construireMenus();
    construireBarreOutils();
    construireZone();
    // The client area is counted below the menu bar, tool bar included.
    setFixedSize(768, 503 + menuBar()->sizeHint().height());
    connecterCommandes();
    suivi_ = session_.suivre([this](unsigned changements) { suivreSession(changements); });
    proteger(dialogues_, this, [this] { FormCreate(); });
}

TForm6::~TForm6() {
    session_.oublier(suivi_);
}

void TForm6::suivreSession(unsigned changements) {
    if (changements & scenarioChange) remplirScenario();
    // A standard validated shows at once, without waiting for the pointer.
    if (changements & normeChangee) appliquerLaNorme();
}

// Null windows are accepted here. Until this has run, opening, "save as", quitting, switching
// window and the About command return without doing anything.
void TForm6::relier(const Fenetres& fenetres) {
    fenetres_ = fenetres;
    // The editor is active again, and refreshed, when the prompt or the About window it opened closes.
    for (QWidget* w : {static_cast<QWidget*>(fenetres_.invite), fenetres_.aPropos})
        if (w) w->installEventFilter(this);
}

void TForm6::FormCreate() {
    visuCourante_ = 0;
    Label3->setText(q(session_.scenario().nomScenario));
    remplirScenario();
    Label6->setText(q(session_.libelleCible()));
    Button7->hide();
    Button8->hide();
    panneau_.suivreOngletPack();
    rafraichirScenario();
}

// Only the catalogue side goes back to its first chapter; the steps of the scenario are left as
// they are.
void TForm6::FormActivate() {
    Label6->setText(q(session_.libelleCible()));
    panneau_.choisirChapitre(0);
    rafraichirScenario();
}

void TForm6::showEvent(QShowEvent* evenement) {
    QMainWindow::showEvent(evenement);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps the chapter the user was browsing.
    if (!evenement->spontaneous()) proteger(dialogues_, this, [this] { FormActivate(); });
}

bool TForm6::eventFilter(QObject* objet, QEvent* evenement) {
    // isVisible() avoids a refresh while the editor itself is hidden. isWidgetType() has to come
    // before the cast, which is valid only for widgets.
    if (evenement->type() == QEvent::Hide && isVisible() && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->isWindow())
        proteger(dialogues_, this, [this] { FormActivate(); });
    return QMainWindow::eventFilter(objet, evenement);
}

void TForm6::closeEvent(QCloseEvent* evenement) {
    // The close box ends the run like "Quitter"; nothing is asked or saved.
    evenement->accept();
    proteger(dialogues_, this, [this] { Quitter1Click(); });
}

void TForm6::remplirPages() {
    panneau_.remplirPages();
    const chapitre* ch = panneau_.chapitreAffiche();
    Label2->setText(ch ? q(titreChapitre(*ch)) : QString());
}

// Despite the name, this refills the chapters and pages of the catalogue; the list of steps is
// refilled by remplirScenario. Chapters come first, since the pages depend on the chapter shown.
void TForm6::rafraichirScenario() {
    panneau_.montrerGarde();
    panneau_.remplirChapitres();
    remplirPages();
}

void TForm6::remplirScenario() {
    // The rows brought in line with the session's steps: those already right stay, with the
    // selection, so that a step added or moved leaves the rest of the list alone.
    const auto garde = panneau_.remplir();
    const auto& visus = session_.scenario().visus;
    const int n = static_cast<int>(visus.size());
    while (ListBox2->count() > n)
        delete ListBox2->takeItem(ListBox2->count() - 1);
    for (int i = 0; i < n; ++i) {
        const QString texte = q(entreeVisu(visus[static_cast<std::size_t>(i)]));
        if (i >= ListBox2->count())
            ListBox2->addItem(texte);
        else if (ListBox2->item(i)->text() != texte)
            ListBox2->item(i)->setText(texte);
    }
}

bool TForm6::signaler(const Resultat& resultat) {
    if (resultat.reussi()) return true;
    if (resultat.avertissement) {
        dialogues_.message(this, textes::avertissement, q(resultat.echec), Icone::Avertissement, Boutons::Ok);
    } else if (resultat.echecOuverture) {
        QString texte = q(resultat.echec);
        if (!resultat.cause.empty()) texte += QLatin1Char('\n') + q(texteAvecPoint(resultat.cause));
        dialogues_.message(this, textes::erreur, texte, Icone::Erreur, Boutons::Ok);
    } else {
        afficherErreur(dialogues_, this, resultat.echec);
    }
    return false;
}

void TForm6::TabControl1Change() {
    // A chapter index chosen in one catalogue means nothing in the other, so the new tab starts at
    // its first chapter.
    panneau_.choisirChapitre(0);
    rafraichirScenario();
}

void TForm6::ListBox1Click() {
    const int ligne = ligneChoisie(ListBox1);
    if (ligne < 0) return;
    panneau_.choisirChapitre(static_cast<std::size_t>(ligne));
    remplirPages();
}

void TForm6::ListBox3Click() {
    Button7->hide();
    Button8->hide();
    const page* p = panneau_.pageDeLaLigne(ligneChoisie(ListBox3));
    if (!p) return;
    panneau_.montrerPage(*p);
    ShockwaveFlash1->GotoFrame(0);
    appliquerLaNorme();
}

void TForm6::Button6Click() {
    const page* p = panneau_.pageDeLaLigne(ligneChoisie(ListBox3));
    if (!p) return;
    signaler(session_.ajouterVisu(*p, ShockwaveFlash1->CurrentFrame()));
}

void TForm6::Button5Click() {
    const int ligne = ligneChoisie(ListBox2);
    if (ligne < 0 || !session_.retirerVisu(static_cast<std::size_t>(ligne)).changements) return;
    const auto garde = panneau_.remplir();
    ListBox2->setCurrentItem(nullptr);
    ListBox2->clearSelection();
}

void TForm6::deplacer(int ecart) {
    const int ligne = ligneChoisie(ListBox2);
    const int autre = ligne + ecart;
    if (ligne < 0 || !session_.deplacerVisu(static_cast<std::size_t>(ligne), ecart).changements) return;
    // The selection follows the step moved.
    const auto garde = panneau_.remplir();
    ListBox2->setCurrentRow(autre);
}

void TForm6::Button3Click() {
    deplacer(-1);
}

void TForm6::Button4Click() {
    deplacer(+1);
}

void TForm6::apercuVisu(std::size_t position) {
    const visu& v = session_.scenario().visus[position];
    ShockwaveFlash1->setMovie(q(session_.filmVisu(position)));
    ShockwaveFlash1->GotoFrame(static_cast<int>(v.numPage) - 1);
    appliquerLaNorme();
}

void TForm6::ListBox2Click() {
    Button7->show();
    Button8->show();
    const int ligne = ligneChoisie(ListBox2);
    if (ligne < 0) return;
    apercuVisu(static_cast<std::size_t>(ligne));
    visuCourante_ = static_cast<std::uint16_t>(ligne);
}

void TForm6::Button7Click() {
    if (visuCourante_ == 0 || visuCourante_ - 1u >= session_.scenario().visus.size()) return;
    --visuCourante_;
    apercuVisu(visuCourante_);
}

void TForm6::Button8Click() {
    // With 5 rows the last index is 4, and 4 + 1 >= 5 stops there. An empty list stops at once.
    if (visuCourante_ + 1 >= ListBox2->count()) return;
    ++visuCourante_;
    apercuVisu(visuCourante_);
}

void TForm6::Ouvrir1Click() {
    if (!fenetres_.invite) return;
    fenetres_.invite->demander(QStringLiteral("Ouvrir un scénario"), QStringLiteral("Ouvrir"),
                               [this](const std::string& nom) { lire(nom); });
}

void TForm6::Enregistrersous1Click() {
    if (!fenetres_.invite) return;
    fenetres_.invite->demander(
        QStringLiteral("Enregistrer un scénario"), QStringLiteral("Enregistrer"),
        [this](const std::string& nom) { signaler(session_.enregistrerScenarioSous(nom)); });
}

void TForm6::Enregistrer1Click() {
    if (session_.scenario().sansNom()) {
        Enregistrersous1Click();
        return;
    }
    if (ListBox2->count() == 0) return;
    signaler(session_.enregistrerScenario());
    Label3->setText(q(session_.scenario().nomScenario));
}

void TForm6::lire(const std::string& nom) {
    // The tour on screen is replaced only by a file read to its end; the name is taken either way.
    if (!signaler(session_.ouvrirScenario(nom))) return;
    const auto garde = panneau_.remplir();
    ListBox2->setCurrentItem(nullptr);
    ListBox2->clearSelection();
    Label3->setText(q(session_.scenario().nomScenario));
}

void TForm6::ToolButton3Click() {
    session_.viderScenario();
}

void TForm6::Quitter1Click() {
    if (fenetres_.principale) fenetres_.principale->close();
}

void TForm6::Configurateur1Click() {
    if (fenetres_.principale) basculerFenetres(*this, *fenetres_.principale);
}

void TForm6::Aide1Click() {
    ouvrirAide(dialogues_, session_.installation(), fenetres_.aide);
}

void TForm6::AproposduConfigurateur1Click() {
    if (!fenetres_.aPropos) return;
    fenetres_.aPropos->show();
    fenetres_.aPropos->raise();
}

void TForm6::ShockwaveFlash1MouseMove() {
    appliquerLaNorme();
}

void TForm6::appliquerLaNorme() {
    appliquerNormeScenario(*ShockwaveFlash1, session_.norme());
}

} // namespace brv
