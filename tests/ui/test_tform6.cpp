// The scenario editor driven as a user would: pages previewed and added at the frame shown,
// steps reordered, played and removed, scenarios saved and opened through the name prompt.
#include "enfant.hpp"
#include "installation.hpp"
#include "listes.hpp"
#include "plateforme_test.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "scenario/fichier_scenario.hpp"
#include "ui/aide.hpp"
#include "ui/taboutbox.hpp"
#include "ui/tform1.hpp"
#include "ui/tform6.hpp"
#include "ui/tform7.hpp"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <optional>

using namespace brv;
using brv::test::cliquerLigne;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;
using brv::test::lignes;

namespace {

int ligneChoisie(const QListWidget* liste) {
    const auto choisies = liste->selectedItems();
    return choisies.isEmpty() ? -1 : liste->row(choisies.front());
}

// The demo installation with the scenario player, the main window, and the editor shown as the
// "Scénario" command shows it.
struct Editeur {
    explicit Editeur(bool avecLecteur = true) {
        if (avecLecteur) inst.dossier.ecrire("scenar.swf", "");
        f1 = std::make_unique<TForm1>(inst.session, inst.dialogues);
        f1->setEnabled(true);
        f6 = std::make_unique<TForm6>(inst.session, inst.dialogues);
        f7 = std::make_unique<TForm7>(inst.dialogues);
        f1->relier({.editeurScenario = f6.get()});
        f6->relier({f1.get(), f7.get(), &aPropos, &aide});
        f1->show();
        enfant<QAction>(*f1, "Scnario1")->trigger();
    }

    template <class T = QListWidget> T* w(const char* nom) const { return enfant<T>(*f6, nom); }
    QListWidget* chapitres() const { return w("ListBox1"); }
    QListWidget* pages() const { return w("ListBox3"); }
    QListWidget* etapes() const { return w("ListBox2"); }
    TShockwaveFlashEx* apercu() const { return w<TShockwaveFlashEx>("ShockwaveFlash1"); }
    QString scenarioEnCours() const { return w<QLabel>("Label3")->text(); }
    void clic(const char* nom) const { QTest::mouseClick(w<QAbstractButton>(nom), Qt::LeftButton); }
    void commande(const char* nom) const { enfant<QAction>(*f6, nom)->trigger(); }

    // The preview's own strip steps the movie one frame on.
    void imageSuivante() const {
        for (auto* b : apercu()->findChildren<QToolButton*>())
            if (b->accessibleName().contains("suivante", Qt::CaseInsensitive))
                QTest::mouseClick(b, Qt::LeftButton);
    }

    // Page `ligne` of chapter `chapitre` (tab shown) previewed, moved on `images` frames, added.
    void ajouter(int chapitre, int ligne, int images = 0) const {
        cliquerLigne(chapitres(), chapitre);
        cliquerLigne(pages(), ligne);
        for (int i = 0; i < images; ++i)
            imageSuivante();
        clic("Button6");
    }

    // Types a name in the prompt and presses its first button.
    void nommer(const QString& nom) const {
        ASSERT_TRUE(f7->isVisible());
        enfant<QLineEdit>(*f7, "Edit1")->setText(nom);
        QTest::mouseClick(enfant<QPushButton>(*f7, "Button1"), Qt::LeftButton);
        EXPECT_TRUE(f7->isHidden());
    }

    InstallationTest inst;
    TAboutBox aPropos{inst.dialogues};
    TFormAide aide;
    std::unique_ptr<TForm1> f1;
    std::unique_ptr<TForm6> f6;
    std::unique_ptr<TForm7> f7;
};

} // namespace

TEST(TForm6, BrowsesEveryPageAndAddsStepsInOrder) {
    Editeur e;
    ASSERT_TRUE(e.f6->isVisible());
    EXPECT_EQ(brv::test::controlesSansNom(*e.f6), QStringList());
    EXPECT_EQ(brv::test::controlesSansIdentifiant(*e.f6), QStringList());
    EXPECT_EQ(brv::test::libellesCoupes(*e.f6), QStringList());
    EXPECT_EQ(e.w<QTabBar>("TabControl1")->count(), 2);
    EXPECT_EQ(lignes(e.chapitres()), QStringList({"  Capteurs", "Grafcet"}));
    // Pages the main window hides are listed too.
    EXPECT_EQ(lignes(e.pages()),
              QStringList({"Page A1", "Page A2", "Page A3", "Page A4", "Page A5", "Page A6"}));
    EXPECT_EQ(e.w<QLabel>("Label2")->text(), "Capteurs");
    EXPECT_EQ(e.w<QLabel>("Label6")->text(), "Local");
    EXPECT_EQ(e.scenarioEnCours(), "Nouveau scénario");

    // Nothing selected: add, remove and moves change nothing.
    for (const char* b : {"Button6", "Button5", "Button3", "Button4"})
        e.clic(b);
    EXPECT_EQ(e.etapes()->count(), 0);

    e.ajouter(0, 1);    // a hidden page
    e.ajouter(1, 0, 2); // Grafcet, two frames on
    e.ajouter(0, 1, 1); // the same page again
    e.w<QTabBar>("TabControl1")->setCurrentIndex(1);
    EXPECT_EQ(lignes(e.chapitres()), QStringList({"Hydraulique"}));
    e.ajouter(0, 1);
    EXPECT_EQ(lignes(e.etapes()),
              QStringList({"Page A2 Page 1", "Page G1 Page 3", "Page A2 Page 2", "Page H2 Page 1"}));
    EXPECT_EQ(ligneChoisie(e.etapes()), -1);

    // Moving the step selected, and the selection following it.
    auto deplacements = [&](int depart, const char* bouton, int fois) {
        cliquerLigne(e.etapes(), depart);
        for (int i = 0; i < fois; ++i)
            e.clic(bouton);
        return std::pair(lignes(e.etapes()), ligneChoisie(e.etapes()));
    };
    const QStringList avant = lignes(e.etapes());
    EXPECT_EQ(deplacements(0, "Button3", 1), std::pair(avant, 0)); // up on the first
    EXPECT_EQ(deplacements(3, "Button4", 1), std::pair(avant, 3)); // down on the last
    EXPECT_EQ(
        deplacements(2, "Button3", 2),
        std::pair(QStringList({"Page A2 Page 2", "Page A2 Page 1", "Page G1 Page 3", "Page H2 Page 1"}), 0));
    EXPECT_EQ(
        deplacements(1, "Button4", 2),
        std::pair(QStringList({"Page A2 Page 2", "Page G1 Page 3", "Page H2 Page 1", "Page A2 Page 1"}), 3));

    // Removing step 2 of 4 keeps the others in order, nothing selected.
    cliquerLigne(e.etapes(), 1);
    e.clic("Button5");
    EXPECT_EQ(lignes(e.etapes()), QStringList({"Page A2 Page 2", "Page H2 Page 1", "Page A2 Page 1"}));
    EXPECT_EQ(ligneChoisie(e.etapes()), -1);
    e.clic("Button5");
    EXPECT_EQ(e.etapes()->count(), 3);

    // The file says the same as the list, line for line.
    e.commande("Enregistrer1");
    e.nommer("Ordre");
    EXPECT_EQ(e.inst.dossier.lire("Ordre.txt"),
              contenuScenario({{"", "a2", 2}, {"", "h2", 1}, {"", "a2", 1}}));
    EXPECT_TRUE(e.inst.dialogues.messages.empty()) << e.inst.dialogues.textes().join("|").toStdString();
}

TEST(TForm6, TheFrameStoredIsTheFrameShown) {
    Editeur e;
    cliquerLigne(e.pages(), 4);
    ASSERT_GT(e.apercu()->TotalFrames(), 3);
    EXPECT_EQ(e.apercu()->CurrentFrame(), 0);
    e.imageSuivante();
    e.imageSuivante();
    e.imageSuivante();
    const int montree = e.apercu()->CurrentFrame();
    ASSERT_EQ(montree, 3);
    e.clic("Button6");
    EXPECT_EQ(lignes(e.etapes()), QStringList({QString("Page A5 Page %1").arg(montree + 1)}));

    // Played back, the step shows that frame again, whatever the preview showed before.
    cliquerLigne(e.pages(), 0);
    cliquerLigne(e.etapes(), 0);
    EXPECT_EQ(e.apercu()->Movie().toStdString(), e.inst.dossier.texte() + "a5.swf");
    EXPECT_EQ(e.apercu()->CurrentFrame(), montree);
}

TEST(TForm6, PreviousAndNextPlayTheTourWithoutMovingTheSelection) {
    Editeur e;
    e.ajouter(0, 0, 1);
    e.ajouter(0, 4, 2);
    e.ajouter(1, 0, 3);
    auto* precedente = e.w<QPushButton>("Button7");
    auto* suivante = e.w<QPushButton>("Button8");
    EXPECT_TRUE(precedente->isHidden());
    EXPECT_TRUE(suivante->isHidden());

    cliquerLigne(e.etapes(), 0);
    EXPECT_FALSE(precedente->isHidden());
    EXPECT_FALSE(suivante->isHidden());
    const std::string d = e.inst.dossier.texte();
    auto montre = [&] { return std::pair(e.apercu()->Movie().toStdString(), e.apercu()->CurrentFrame()); };
    EXPECT_EQ(montre(), std::pair(d + brv::test::natif("sub/a1.swf"), 1));
    e.clic("Button7"); // previous on the first
    EXPECT_EQ(montre(), std::pair(d + brv::test::natif("sub/a1.swf"), 1));
    e.clic("Button8");
    EXPECT_EQ(montre(), std::pair(d + "a5.swf", 2));
    e.clic("Button8");
    EXPECT_EQ(montre(), std::pair(d + "g1.swf", 3));
    e.clic("Button8"); // next on the last
    EXPECT_EQ(montre(), std::pair(d + "g1.swf", 3));
    e.clic("Button7");
    EXPECT_EQ(montre(), std::pair(d + "a5.swf", 2));
    EXPECT_EQ(ligneChoisie(e.etapes()), 0);

    // A page preview hides the two buttons again.
    cliquerLigne(e.pages(), 0);
    EXPECT_TRUE(precedente->isHidden());
    EXPECT_TRUE(suivante->isHidden());
}

TEST(TForm6, ADisabledPageIsPreviewedUnderItsNameOnDisk) {
    Editeur e;
    cliquerLigne(e.pages(), 2); // Page A3, disabled: its movie is a3.swx
    EXPECT_EQ(e.apercu()->Movie().toStdString(), e.inst.dossier.texte() + "a3.swx");
    e.imageSuivante();
    e.clic("Button6");
    cliquerLigne(e.pages(), 0);
    cliquerLigne(e.etapes(), 0);
    EXPECT_EQ(e.apercu()->Movie().toStdString(), e.inst.dossier.texte() + "a3.swx");
    EXPECT_GT(e.apercu()->TotalFrames(), 1);
    EXPECT_EQ(e.apercu()->CurrentFrame(), 1);
    // The file still names the movie the courseware's player loads.
    e.commande("Enregistrersous1");
    e.nommer("Désactivée");
    EXPECT_NE(e.inst.dossier.lire("Désactivée.txt").find("&scen1=a3.swf#"), std::string::npos);
}

TEST(TForm6, SavesAndOpensByNameWithEveryMessage) {
    Editeur e;
    auto& d = e.inst.dialogues;
    e.ajouter(0, 0, 1);
    e.ajouter(1, 0);

    // Unnamed: the save command asks for a name.
    e.clic("ToolButton2");
    EXPECT_EQ(e.f7->windowTitle(), "Enregistrer un scénario");
    EXPECT_EQ(enfant<QPushButton>(*e.f7, "Button1")->text(), "Enregistrer");
    e.nommer("Visite");
    EXPECT_EQ(e.inst.dossier.lire("Visite.txt"), contenuScenario({{"", "sub\\a1", 2}, {"", "g1", 1}}));
    EXPECT_EQ(e.scenarioEnCours(), "Nouveau scénario"); // until the next save command
    e.commande("Enregistrer1");
    EXPECT_EQ(e.scenarioEnCours(), "Visite");

    // Back from the prompt, the lists show chapter 0 and the preview the cover.
    cliquerLigne(e.chapitres(), 1);
    e.commande("Ouvrir1");
    EXPECT_EQ(e.f7->windowTitle(), "Ouvrir un scénario");
    EXPECT_EQ(enfant<QLineEdit>(*e.f7, "Edit1")->text(), "Visite"); // the text stays
    QTest::mouseClick(enfant<QPushButton>(*e.f7, "Button2"), Qt::LeftButton);
    EXPECT_TRUE(e.f7->isHidden());
    EXPECT_EQ(lignes(e.pages()).front(), "Page A1");
    EXPECT_TRUE(e.apercu()->Movie().endsWith("garde_bis.swf"));

    // Emptied: a save of the named scenario does nothing; a save-as warns and forgets the name.
    e.clic("ToolButton3");
    EXPECT_EQ(e.etapes()->count(), 0);
    EXPECT_EQ(e.scenarioEnCours(), "Visite");
    e.commande("Enregistrer1");
    EXPECT_TRUE(d.messages.empty());
    EXPECT_FALSE(e.f7->isVisible());
    e.commande("Enregistrersous1");
    e.nommer("Visite");
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].texte, "Enregistrement impossible : scénario vide");
    EXPECT_EQ(d.messages[0].titre, "Avertissement");
    EXPECT_EQ(d.messages[0].icone, Icone::Avertissement);
    EXPECT_EQ(e.inst.dossier.lire("Visite.txt"), contenuScenario({{"", "sub\\a1", 2}, {"", "g1", 1}}));
    e.clic("ToolButton2"); // the name is gone: the prompt again
    EXPECT_TRUE(e.f7->isVisible());
    QTest::mouseClick(enfant<QPushButton>(*e.f7, "Button2"), Qt::LeftButton);

    // Opened again: titles from the catalogues, name in the label.
    e.commande("Ouvrir1");
    e.nommer("Visite");
    EXPECT_EQ(lignes(e.etapes()), QStringList({"Page A1 Page 2", "Page G1 Page 1"}));
    EXPECT_EQ(e.scenarioEnCours(), "Visite");
    EXPECT_EQ(d.messages.size(), 1u);

    // A missing or damaged file leaves the tour on screen; the typed name becomes the current one.
    e.inst.dossier.ecrire("Abimé.txt", "[scenario]\r\n&nbre=3#\r\n");
    for (const char* nom : {"Absent", "Abimé"}) {
        d.messages.clear();
        e.commande("Ouvrir1");
        e.nommer(nom);
        ASSERT_EQ(d.messages.size(), 1u) << nom;
        EXPECT_EQ(d.messages[0].texte, "Imposible d'ouvrir le fichier");
        EXPECT_EQ(d.messages[0].titre, "Erreur");
        EXPECT_EQ(d.messages[0].icone, Icone::Erreur);
        EXPECT_EQ(lignes(e.etapes()), QStringList({"Page A1 Page 2", "Page G1 Page 1"})) << nom;
        EXPECT_EQ(e.scenarioEnCours(), "Visite") << nom;
    }
    d.messages.clear();
    e.commande("Enregistrer1");
    EXPECT_EQ(e.inst.dossier.lire("Abimé.txt"), contenuScenario({{"", "sub\\a1", 2}, {"", "g1", 1}}));
    EXPECT_EQ(e.scenarioEnCours(), "Abimé");

    // A folder that cannot be written, or where folders have no rights (Windows) a file another
    // program holds open: the message with the system's reason, the old file whole, the name forgotten.
    e.clic("Button5");
    cliquerLigne(e.etapes(), 1);
    e.clic("Button5");
    {
        std::optional<LectureSeule> verrou;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (brv::test::droitsDeDossier())
            verrou.emplace(e.inst.dossier.chemin());
        else
            tenu.emplace(e.inst.dossier.chemin() / std::filesystem::path(u8"Abimé.txt"));
        ASSERT_TRUE(!tenu || tenu->tenu());
        e.commande("Enregistrer1");
    }
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].texte, brv::test::droitsDeDossier()
                                       ? "Erreur à l'écriture.\nAccès au fichier refusé."
                                       : "Erreur à l'écriture.\nFichier ouvert par un autre programme.");
    EXPECT_EQ(d.messages[0].titre, "Erreur");
    EXPECT_EQ(d.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(e.inst.dossier.lire("Abimé.txt"), contenuScenario({{"", "sub\\a1", 2}, {"", "g1", 1}}));
    EXPECT_EQ(e.scenarioEnCours(), "Nouveau scénario");
}

TEST(TForm6, TakesTurnsWithTheMainWindowAndFollowsTheTarget) {
    Editeur e;
    EXPECT_TRUE(e.f1->isHidden());
    e.ajouter(0, 0);
    cliquerLigne(e.chapitres(), 1);

    e.f6->move(140, 90);
    e.commande("Configurateur1");
    EXPECT_TRUE(e.f6->isHidden());
    ASSERT_TRUE(e.f1->isVisible());
    EXPECT_EQ(e.f1->pos(), QPoint(140, 90));

    // Another target: the editor's label and files are those of the new folder.
    brv::test::DossierTemp cible;
    cible.ecrire("g1.swf", e.inst.dossier.lire("g1.swf"));
    e.inst.session.changerCible(cible.chemin().string());
    e.f1->move(60, 40);
    enfant<QAction>(*e.f1, "Scnario1")->trigger();
    ASSERT_TRUE(e.f6->isVisible());
    EXPECT_TRUE(e.f1->isHidden());
    EXPECT_EQ(e.f6->pos(), QPoint(60, 40));
    EXPECT_EQ(e.w<QLabel>("Label6")->text().toStdString(), cible.texte());
    EXPECT_EQ(lignes(e.etapes()), QStringList({"Page A1 Page 1"})); // the tour stayed
    EXPECT_EQ(lignes(e.pages()).front(), "Page A1");                // chapter 0 again
    e.ajouter(1, 0);
    cliquerLigne(e.etapes(), 1);
    EXPECT_EQ(e.apercu()->Movie().toStdString(), cible.texte() + "g1.swf");
    e.commande("Enregistrersous1");
    e.nommer("Distant");
    EXPECT_TRUE(cible.existe("Distant.txt"));
    EXPECT_FALSE(e.inst.dossier.existe("Distant.txt"));
}

TEST(TForm6, WithoutThePackTheEditorHasOneTab) {
    InstallationTest inst;
    std::filesystem::remove(inst.dossier.chemin() / "confH.ini");
    TForm1 f1(inst.session, inst.dialogues);
    TForm6 f6(inst.session, inst.dialogues);
    auto* onglets = enfant<QTabBar>(f6, "TabControl1");
    ASSERT_EQ(onglets->count(), 1);
    EXPECT_EQ(onglets->tabText(0), "Brv");
}

TEST(TForm6, HelpAboutAndQuit) {
    Editeur e;
    auto& d = e.inst.dialogues;
    // Help is the working folder's, whatever the target; a desktop that cannot open it shows the
    // built-in help instead, with no message.
    e.inst.session.changerCible("/ailleurs");
    std::filesystem::create_directory(e.inst.dossier.chemin() / "aide");
    e.inst.dossier.ecrire("aide/configurateur.chm", "");
    d.ouvertures = {true, false};
    e.clic("ToolButton6");
    EXPECT_FALSE(e.aide.isVisible());
    e.commande("Aide1");
    EXPECT_TRUE(e.aide.isVisible());
    const QString aide = QString::fromStdString(e.inst.dossier.texte()) + "aide/configurateur.chm";
    EXPECT_EQ(brv::test::cheminsQt(d.documentsOuverts), brv::test::cheminsQt({aide, aide}));
    EXPECT_TRUE(d.messages.empty());

    // Back from the About window: chapter 0 of the tab shown.
    e.inst.session.modeLocal();
    cliquerLigne(e.chapitres(), 1);
    e.commande("AproposduConfigurateur1");
    ASSERT_TRUE(e.aPropos.isVisible());
    EXPECT_EQ(lignes(e.pages()), QStringList({"Page G1"}));
    QTest::mouseClick(enfant<QPushButton>(e.aPropos, "OKButton"), Qt::LeftButton);
    EXPECT_EQ(lignes(e.pages()).front(), "Page A1");

    // Quitting from the editor closes the main window, which ends the run.
    QSignalSpy fin(e.f1.get(), &TForm1::fermee);
    e.commande("Quitter1");
    EXPECT_EQ(fin.count(), 1);
}
