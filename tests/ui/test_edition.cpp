// The main window's "Édition": undo and redo by their menu, keys and buttons, and the page search.
#include "common/noms_installation.hpp"
#include "enfant.hpp"
#include "installation.hpp"
#include "listes.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brv;
using brv::test::cocher;
using brv::test::coches;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::lignes;

namespace {

// Shows the window and makes it the active one, so that its shortcuts answer.
void activer(QWidget& w) {
    // Shortcuts answer only in an active window, hence the wait. The ASSERT needs a function
    // returning void, and on failure it leaves this helper only: the calling test goes on.
    w.setEnabled(true);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The key is sent to the window, not to the widget that has the focus, so it is the window's
// shortcuts that are tested. Control is the default modifier.
void touches(QWidget& w, Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::ControlModifier) {
    QTest::keyClick(&w, touche, modificateurs);
}

// Reads the text afresh at each call, for entries whose wording follows the last command.
QString texte(const QMainWindow& f, const char* action) {
    return enfant<QAction>(f, action)->text();
}

} // namespace

TEST(Edition, ATickIsUndoneAndRedoneByItsKeysAndTheEntriesNameIt) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* pages = enfant<QListWidget>(f, "CheckListBox1");
    auto* annuler = enfant<QAction>(f, "Annuler1");
    auto* retablir = enfant<QAction>(f, "Retablir1");
    EXPECT_EQ(annuler->text(), "Annuler");
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_FALSE(enfant<QToolButton>(f, "ToolButtonAnnuler")->isEnabled());
    EXPECT_FALSE(retablir->isEnabled());
    const std::string octets = inst.dossier.lire(nomActivationParDefaut);

    pages->setFocus();
    cocher(pages, 1); // Page A3, disabled
    ASSERT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_EQ(annuler->text(), "Annuler : Cocher « Page A3 »");
    EXPECT_TRUE(enfant<QToolButton>(f, "ToolButtonAnnuler")->isEnabled());
    EXPECT_EQ(enfant<QToolButton>(f, "ToolButtonAnnuler")->accessibleName(), "Annuler : Cocher « Page A3 »");

    touches(f, Qt::Key_Z);
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), octets);
    EXPECT_TRUE(inst.dossier.existe("a3.swx"));
    EXPECT_FALSE(inst.dossier.existe("a3.swf"));
    EXPECT_EQ(coches(pages), std::vector<int>({1, 0, 1, 1}));
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "Titre test");
    EXPECT_EQ(annuler->text(), "Annuler");
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_EQ(retablir->text(), "Rétablir : Cocher « Page A3 »");

    touches(f, Qt::Key_Y);
    EXPECT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_EQ(coches(pages), std::vector<int>({1, 1, 1, 1}));
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "non sauvegardée");
    touches(f, Qt::Key_Z);
    touches(f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
}

TEST(Edition, AnEmptyConfigurationUndoneGivesBackEveryPage) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    const std::string avant = brv::test::sansVerrou(inst.dossier.instantane());
    enfant<QAction>(f, "Ouvrirconfigurationvide1")->trigger();
    ASSERT_TRUE(inst.dossier.existe("a1.swx") || inst.dossier.existe("sub/a1.swx"));
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Configuration vide");
    QTest::mouseClick(enfant<QToolButton>(f, "ToolButtonAnnuler"), Qt::LeftButton);
    EXPECT_EQ(brv::test::sansVerrou(inst.dossier.instantane()), avant);
    EXPECT_EQ(coches(enfant<QListWidget>(f, "CheckListBox1")), std::vector<int>({1, 0, 1, 1}));
}

TEST(Edition, AnUndoOverWhatAnotherStationWroteAsksFirst) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    enfant<QAction>(f, "Ouvrirconfigurationcomplte1")->trigger();
    inst.ecrireTexte(nomActivationParDefaut, {"Poste voisin", "a5"});
    const std::string voisin = inst.dossier.instantane();

    inst.dialogues.reponses = {Reponse::Non};
    enfant<QAction>(f, "Annuler1")->trigger();
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].texte,
              "La configuration du poste a été modifiée depuis : l'annuler quand même ?");
    EXPECT_EQ(inst.dialogues.messages[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(inst.dossier.instantane(), voisin);
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Configuration complète");

    inst.dialogues.reponses = {Reponse::Oui};
    enfant<QAction>(f, "Annuler1")->trigger();
    EXPECT_EQ(inst.dialogues.messages.size(), 2u);
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), "Titre test\r\na3\r\n");
    EXPECT_TRUE(inst.dossier.existe("a3.swx"));
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler");
}

TEST(Edition, TheEditMenuStandsAfterFichierAndTheScenarioEntryGoesWithoutItsMovie) {
    for (const bool scenario : {false, true}) {
        SCOPED_TRACE(scenario);
        InstallationTest inst;
        if (scenario) inst.dossier.ecrire(nomFilmScenario, "");
        TForm1 f(inst.session, inst.dialogues);
        QStringList menus;
        for (QAction* a : f.menuBar()->actions())
            menus << a->text().remove('&');
        QStringList attendus = {"Fichier", "Édition", "Voir", "Favoris", "Mot de passe", "Norme", "?"};
        if (scenario) attendus.insert(5, "Scénario");
        EXPECT_EQ(menus, attendus);
    }
}

namespace {

// The test installation with accents in its titles: "Cœur du capteur inductif" (a3, disabled)
// and a hidden "Cœur caché" in "  Capteurs", "Cœur de pompe" (h1) in the pack.
void titresAccentues(const InstallationTest& inst) {
    inst.ecrireTexte(nomCatalogue, {"[main]",
                                    "2",
                                    "  Capteurs",
                                    "3",
                                    "Page A1",
                                    "sub\\a1",
                                    "D1",
                                    "1",
                                    "Cœur caché",
                                    "a2",
                                    "D2",
                                    "0",
                                    "Cœur du capteur inductif",
                                    "a3",
                                    "Description a3",
                                    "1",
                                    "[chapitre 2]",
                                    "Grafcet",
                                    "1",
                                    "Page G1",
                                    "g1",
                                    "DG",
                                    "1"});
    inst.ecrireTexte(nomCatalogueHydrau, {"1", "Hydraulique", "2", "Cœur de pompe", "h1", "DH1", "1",
                                          "Page H2", "h2", "DH2", "1"});
}

} // namespace

TEST(Edition, TypingFindsPagesOfBothCataloguesAndTickingAResultWritesIt) {
    InstallationTest inst;
    titresAccentues(inst);
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* champ = enfant<QLineEdit>(f, "EditRecherche");
    auto* resultats = enfant<QListWidget>(f, "ListeResultats");
    EXPECT_EQ(champ->accessibleName(), "Rechercher une page");
    EXPECT_EQ(resultats->accessibleName(), "Résultats de la recherche");
    EXPECT_FALSE(resultats->isVisible());

    touches(f, Qt::Key_F);
    EXPECT_TRUE(champ->hasFocus());
    QTest::keyClicks(champ, "coeur");
    EXPECT_TRUE(resultats->isVisible());
    EXPECT_FALSE(enfant<QListWidget>(f, "ListBox1")->isVisible());
    EXPECT_EQ(lignes(resultats),
              QStringList({"Cœur du capteur inductif — Capteurs", "Cœur de pompe — Hydraulique"}));
    EXPECT_EQ(enfant<QLabel>(f, "LabelResultats")->text(), "2 pages trouvées");
    EXPECT_EQ(coches(resultats), std::vector<int>({0, 1}));

    cocher(resultats, 0);
    EXPECT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), "non sauvegard\xE9"
                                                         "e\r\n");
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Cocher « Cœur du capteur inductif »");
    cocher(resultats, 1);
    EXPECT_TRUE(inst.dossier.existe("h1.swx"));
    touches(f, Qt::Key_Z);
    EXPECT_EQ(coches(resultats), std::vector<int>({1, 1}));

    // The other tab open: its catalogue comes first.
    QTest::keyClick(champ, Qt::Key_Escape);
    EXPECT_TRUE(champ->text().isEmpty());
    EXPECT_TRUE(enfant<QListWidget>(f, "ListBox1")->isVisible());
    EXPECT_FALSE(resultats->isVisible());
    enfant<QTabBar>(f, "TabControl1")->setCurrentIndex(1);
    champ->insert(QStringLiteral("ŒUR")); // as an input method types it
    EXPECT_EQ(lignes(resultats),
              QStringList({"Cœur de pompe — Hydraulique", "Cœur du capteur inductif — Capteurs"}));
    QTest::keyClicks(champ, "x");
    EXPECT_EQ(enfant<QLabel>(f, "LabelResultats")->text(), "Aucune page trouvée");
}

TEST(Edition, ChoosingAResultShowsItsChapterItsPageAndItsPreview) {
    InstallationTest inst;
    titresAccentues(inst);
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* champ = enfant<QLineEdit>(f, "EditRecherche");
    auto* resultats = enfant<QListWidget>(f, "ListeResultats");
    auto* pages = enfant<QListWidget>(f, "CheckListBox1");
    auto* apercu = enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1");

    // Enter in the field takes the first result: the page of the other tab.
    enfant<QListWidget>(f, "ListBox1")->setCurrentRow(1);
    QTest::keyClicks(champ, "pompe");
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_TRUE(champ->text().isEmpty());
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(enfant<QTabBar>(f, "TabControl1")->currentIndex(), 1);
    EXPECT_EQ(f.chapitreCourant(), 0u);
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "Hydraulique");
    EXPECT_EQ(pages->currentRow(), 0);
    EXPECT_TRUE(pages->item(0)->isSelected());
    EXPECT_EQ(enfant<QLabel>(f, "Label1")->text(), "DH1");
    EXPECT_EQ(apercu->Movie().toStdString(), inst.dossier.texte() + "h1.swf");

    // Down from the field, then Enter on the row: a disabled page previewed under its ".swx".
    QTest::keyClicks(champ, "inductif");
    QTest::keyClick(champ, Qt::Key_Down);
    EXPECT_TRUE(resultats->hasFocus());
    QTest::keyClick(resultats, Qt::Key_Return);
    EXPECT_EQ(enfant<QTabBar>(f, "TabControl1")->currentIndex(), 0);
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "Capteurs");
    EXPECT_EQ(lignes(pages), QStringList({"Page A1", "Cœur du capteur inductif"}));
    EXPECT_EQ(pages->currentRow(), 1);
    EXPECT_EQ(enfant<QLabel>(f, "Label1")->text(), "Description a3");
    EXPECT_EQ(apercu->Movie().toStdString(), inst.dossier.texte() + "a3.swx");
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
}

// The search's results in view: select and clear all act on the pages listed there, across
// chapters and catalogues, as one step, and never on the chapter hidden behind them; back in the
// chapter view they act on the chapter shown.
TEST(Edition, SelectAndClearAllActOnTheResultsShownAsOneStep) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* champ = enfant<QLineEdit>(f, "EditRecherche");
    auto* resultats = enfant<QListWidget>(f, "ListeResultats");
    auto* toutDecocher = enfant<QToolButton>(f, "ToolButton3");
    auto* toutCocher = enfant<QToolButton>(f, "ToolButton4");
    const std::string depart = inst.dossier.lire(nomActivationParDefaut);

    QTest::keyClicks(champ, "1"); // behind the results: "  Capteurs", a1 a3 a5 a6
    ASSERT_EQ(lignes(resultats),
              QStringList({"Page A1 — Capteurs", "Page G1 — Grafcet", "Page H1 — Hydraulique"}));
    QTest::mouseClick(toutDecocher, Qt::LeftButton);
    EXPECT_EQ(coches(resultats), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), "non sauvegard\xE9"
                                                         "e\r\nsub\\a1\r\na3\r\ng1\r\nh1\r\n");
    for (const char* film : {"sub/a1.swx", "g1.swx", "h1.swx", "a5.swf", "a6.swf", "a2.swf", "h2.swf"})
        EXPECT_TRUE(inst.dossier.existe(film)) << film;
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "non sauvegardée");
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Désélectionner les pages trouvées");
    enfant<QAction>(f, "Annuler1")->trigger();
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), depart);
    EXPECT_EQ(coches(resultats), std::vector<int>({1, 1, 1}));

    enfant<QAction>(f, "Ouvrirconfigurationvide1")->trigger();
    QTest::mouseClick(toutCocher, Qt::LeftButton);
    EXPECT_EQ(coches(resultats), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), "non sauvegard\xE9"
                                                         "e\r\na3\r\na5\r\na6\r\nh2\r\n");
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Sélectionner les pages trouvées");

    // The chapter view back: the chapter shown, "  Capteurs", whatever the results were.
    QTest::keyClick(champ, Qt::Key_Escape);
    QTest::mouseClick(toutDecocher, Qt::LeftButton);
    EXPECT_EQ(coches(enfant<QListWidget>(f, "CheckListBox1")), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), "non sauvegard\xE9"
                                                         "e\r\nsub\\a1\r\na3\r\na5\r\na6\r\nh2\r\n");
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Désélectionner le chapitre « Capteurs »");
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
}

TEST(Edition, SelectAndClearAllAreOfferedOnlyWithPagesToActOn) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* champ = enfant<QLineEdit>(f, "EditRecherche");
    const struct {
        const char* texte;
        bool offerts;
    } cas[] = {{"zz", false}, {"page", true}, {"page zz", false}, {"", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        champ->setText(QString::fromUtf8(c.texte));
        for (const char* nom : {"ToolButton3", "ToolButton4"})
            EXPECT_EQ(enfant<QToolButton>(f, nom)->isEnabled(), c.offerts) << nom;
    }
    EXPECT_EQ(enfant<QToolButton>(f, "ToolButton3")->toolTip(), "Désélectionner toutes les pages");
    EXPECT_EQ(enfant<QToolButton>(f, "ToolButton4")->toolTip(), "Séléctionner toutes les pages");
}

// The keys of "Annuler" and "Rétablir" in the search field, which has the focus: its own text
// while it holds one, the configuration once it is empty (the text Escape cleared is not given back).
TEST(Edition, UndoKeysInTheSearchFieldUndoItsTextOrOnceEmptyTheConfiguration) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    activer(f);
    auto* champ = enfant<QLineEdit>(f, "EditRecherche");
    const std::string depart = inst.dossier.lire(nomActivationParDefaut);
    touches(f, Qt::Key_F);
    ASSERT_TRUE(champ->hasFocus());
    auto effacer = [&] {
        QTest::keyClicks(champ, "page");
        QTest::keyClick(champ, Qt::Key_Escape);
        ASSERT_EQ(champ->text(), "");
    };

    // Nothing to undo yet: the keys do nothing at all.
    effacer();
    touches(*champ, Qt::Key_Z);
    EXPECT_EQ(champ->text(), "");

    cocher(enfant<QListWidget>(f, "CheckListBox1"), 1); // Page A3 enabled
    const std::string coche = inst.dossier.lire(nomActivationParDefaut);
    ASSERT_NE(coche, depart);
    champ->setFocus();
    effacer();
    touches(*champ, Qt::Key_Z);
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), depart);
    EXPECT_TRUE(inst.dossier.existe("a3.swx"));
    EXPECT_EQ(champ->text(), "");
    EXPECT_TRUE(champ->hasFocus());
    touches(*champ, Qt::Key_Y);
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), coche);
    EXPECT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_EQ(champ->text(), "");

    // With text, the field's own history, Ctrl+Y included whatever key the platform gives redo.
    champ->setText(QStringLiteral("page"));
    QTest::keyClicks(champ, " a");
    touches(*champ, Qt::Key_Z);
    EXPECT_EQ(champ->text(), "page");
    touches(*champ, Qt::Key_Y);
    EXPECT_EQ(champ->text(), "page a");
    EXPECT_EQ(inst.dossier.lire(nomActivationParDefaut), coche);
    EXPECT_EQ(texte(f, "Annuler1"), "Annuler : Cocher « Page A3 »");
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
}
