#include "ui/tform6.hpp"

#include "activation/nom_film.hpp"
#include "catalogue/correspondance.hpp"
#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "config/cible.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "scenario/fichier_scenario.hpp"
#include "session/textes_session.hpp"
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
    proteger(dialogues_, this, [this] { FormCreate(); });
}

void TForm6::relier(const Fenetres& fenetres) {
    fenetres_ = fenetres;
    // The editor is active again, and refreshed, when the prompt or the About window it opened closes.
    for (QWidget* w : {static_cast<QWidget*>(fenetres_.invite), fenetres_.aPropos})
        if (w) w->installEventFilter(this);
}

void TForm6::FormCreate() {
    scenario_.visus.clear();
    visuCourante_ = 0;
    Label3->setText(q(scenario_.nomScenario));
    Label6->setText(q(session_.libelleCible()));
    Button7->hide();
    Button8->hide();
    panneau_.suivreOngletPack();
    rafraichirScenario();
}

void TForm6::FormActivate() {
    Label6->setText(q(session_.libelleCible()));
    panneau_.choisirChapitre(0);
    rafraichirScenario();
}

void TForm6::showEvent(QShowEvent* evenement) {
    QMainWindow::showEvent(evenement);
    if (!evenement->spontaneous()) proteger(dialogues_, this, [this] { FormActivate(); });
}

bool TForm6::eventFilter(QObject* objet, QEvent* evenement) {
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

void TForm6::rafraichirScenario() {
    panneau_.montrerGarde();
    panneau_.remplirChapitres();
    remplirPages();
}

void TForm6::remplirScenario() {
    const auto garde = panneau_.remplir();
    ListBox2->clear();
    for (const visu& v : scenario_.visus)
        ListBox2->addItem(q(entreeVisu(v)));
}

void TForm6::TabControl1Change() {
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
    appliquerNormeApercu();
}

void TForm6::Button6Click() {
    const page* p = panneau_.pageDeLaLigne(ligneChoisie(ListBox3));
    if (!p) return;
    if (!ajouterVisu(scenario_, *p, ShockwaveFlash1->CurrentFrame())) {
        dialogues_.message(this, textes::avertissement,
                           QStringLiteral("Le scénario compte déjà %1 étapes : il n'en prend pas davantage.")
                               .arg(nbVisusMax),
                           Icone::Avertissement, Boutons::Ok);
        return;
    }
    ListBox2->addItem(q(entreeVisu(scenario_.visus.back())));
}

void TForm6::Button5Click() {
    const int ligne = ligneChoisie(ListBox2);
    if (ligne < 0 || !retirerVisu(scenario_, static_cast<std::size_t>(ligne))) return;
    const auto garde = panneau_.remplir();
    delete ListBox2->takeItem(ligne);
    ListBox2->setCurrentItem(nullptr);
    ListBox2->clearSelection();
}

void TForm6::deplacer(int ecart) {
    const int ligne = ligneChoisie(ListBox2);
    const int autre = ligne + ecart;
    if (ligne < 0 || autre < 0 || autre >= ListBox2->count()) return;
    auto& visus = scenario_.visus;
    echangerVisus(visus[static_cast<std::size_t>(ligne)], visus[static_cast<std::size_t>(autre)]);
    const auto garde = panneau_.remplir();
    for (int i : {ligne, autre})
        ListBox2->item(i)->setText(q(entreeVisu(visus[static_cast<std::size_t>(i)])));
    ListBox2->setCurrentRow(autre);
}

void TForm6::Button3Click() {
    deplacer(-1);
}

void TForm6::Button4Click() {
    deplacer(+1);
}

void TForm6::apercuVisu(std::size_t position) {
    const visu& v = scenario_.visus[position];
    ShockwaveFlash1->setMovie(q(filmVisu(session_.cible(), v.fichier)));
    ShockwaveFlash1->GotoFrame(static_cast<int>(v.numPage) - 1);
    appliquerNormeApercu();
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
    if (visuCourante_ == 0 || visuCourante_ - 1u >= scenario_.visus.size()) return;
    --visuCourante_;
    apercuVisu(visuCourante_);
}

void TForm6::Button8Click() {
    if (visuCourante_ + 1 >= ListBox2->count()) return;
    ++visuCourante_;
    apercuVisu(visuCourante_);
}

void TForm6::Ouvrir1Click() {
    if (!fenetres_.invite) return;
    fenetres_.invite->demander(QStringLiteral("Ouvrir un scénario"), QStringLiteral("Ouvrir"),
                               [this](const std::string& nom) {
                                   scenario_.nomScenario = nom;
                                   lire();
                               });
}

void TForm6::Enregistrersous1Click() {
    if (!fenetres_.invite) return;
    fenetres_.invite->demander(QStringLiteral("Enregistrer un scénario"), QStringLiteral("Enregistrer"),
                               [this](const std::string& nom) {
                                   scenario_.nomScenario = nom;
                                   enregistrer();
                               });
}

void TForm6::Enregistrer1Click() {
    if (scenario_.sansNom()) {
        Enregistrersous1Click();
        return;
    }
    if (ListBox2->count() == 0) return;
    enregistrer();
    Label3->setText(q(scenario_.nomScenario));
}

void TForm6::enregistrer() {
    switch (ecrireScenario(scenario_, session_.cible())) {
    case ResultatEcriture::Ecrit:
        break;
    case ResultatEcriture::ScenarioVide:
        dialogues_.message(this, textes::avertissement,
                           QStringLiteral("Enregistrement impossible : scénario vide"), Icone::Avertissement,
                           Boutons::Ok);
        break;
    case ResultatEcriture::Echec:
        dialogues_.message(this, textes::erreur, QStringLiteral("Erreur à l'écriture."), Icone::Erreur,
                           Boutons::Ok);
        break;
    }
}

void TForm6::lire() {
    // The tour on screen is replaced only by a file read to its end.
    if (!lireScenario(scenario_, session_.cible(), session_.catalogues())) {
        dialogues_.message(this, textes::erreur, q(textes_session::imposibleOuvrir), Icone::Erreur,
                           Boutons::Ok);
        return;
    }
    remplirScenario();
    Label3->setText(q(scenario_.nomScenario));
}

void TForm6::ToolButton3Click() {
    viderScenario(scenario_);
    remplirScenario();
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
    appliquerNormeApercu();
}

void TForm6::appliquerNormeApercu() {
    appliquerNormeScenario(*ShockwaveFlash1, normeApercu_);
}

} // namespace brv
