#include "activation/activation.hpp"
#include "common/erreur.hpp"
#include "enfant.hpp"
#include "installation.hpp"
#include "listes.hpp"
#include "plateforme_test.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/tform1.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace brv;
using brv::test::cliquerLigne;
using brv::test::cocher;
using brv::test::coches;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;
using brv::test::lignes;

namespace {

// Where "\" is the separator (Windows), no folder's name can hold one.
constexpr const char* sansBarreDansLesNoms =
    "sous Windows « \\ » sépare toujours deux dossiers : aucun nom de dossier n'en contient";

// Keeps the movie of page A1 (sub\a1.swf) from being renamed while it lives: its folder read-only,
// or, where folders have no rights (Windows), the movie held open as the courseware's player holds
// the page it shows.
class FilmA1Retenu {
public:
    explicit FilmA1Retenu(const InstallationTest& inst) {
        if (brv::test::droitsDeDossier())
            lectureSeule_.emplace(inst.dossier.chemin() / "sub");
        else
            tenu_.emplace(inst.dossier.chemin() / "sub" / "a1.swf");
    }
    // Why the rename was refused, as the warning tells it.
    static QString raison() {
        return brv::test::droitsDeDossier() ? "Accès au fichier refusé"
                                            : "Fichier ouvert par un autre programme";
    }

private:
    // One of the two is filled, and its destruction frees the movie.
    std::optional<LectureSeule> lectureSeule_;
    std::optional<brv::test::FichierTenuOuvert> tenu_;
};

// Menu titles may carry "&" before their shortcut letter. It is removed from a copy of the text,
// so the caller passes the plain title and the menu is unchanged.
bool menuPresent(QMainWindow& f, const QString& texte) {
    for (QAction* a : f.menuBar()->actions())
        if (a->text().remove('&') == texte) return true;
    return false;
}

} // namespace

TEST(TForm1, StartUpFillsTheWindowFromTheInstallation) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
    EXPECT_TRUE(f.isEnabled()); // the installation's gate is off
    EXPECT_FALSE(inst.session.lectureSeule());
    EXPECT_EQ(f.windowTitle(), "Configurateur du Brenaval");
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.width(), 769);
    EXPECT_EQ(inst.session.cible(), inst.dossier.texte());
    EXPECT_EQ(enfant<QLabel>(f, "Label6")->text(), "Local");
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "Titre test");
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "  Capteurs");
    EXPECT_EQ(enfant<QTabBar>(f, "TabControl1")->count(), 2);
    EXPECT_EQ(lignes(enfant<QListWidget>(f, "ListBox1")), QStringList({"  Capteurs", "Grafcet"}));
    EXPECT_EQ(lignes(enfant<QListWidget>(f, "CheckListBox1")),
              QStringList({"Page A1", "Page A3", "Page A5", "Page A6"}));
    EXPECT_EQ(coches(enfant<QListWidget>(f, "CheckListBox1")), std::vector<int>({1, 0, 1, 1}));
    EXPECT_TRUE(enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1")
                    ->Movie()
                    .endsWith(QString::fromStdString(brv::test::natif("/garde_bis.swf"))));
    EXPECT_FALSE(menuPresent(f, "Scénario"));
    EXPECT_EQ(brv::test::controlesSansNom(f), QStringList());
    EXPECT_EQ(brv::test::controlesSansIdentifiant(f), QStringList());
    EXPECT_EQ(brv::test::libellesCoupes(f), QStringList());
}

// What the user reads on the menus and the tool bar, in the order shown: entries with their
// shortcuts, buttons with their hints and drop-down entries, "-" for a separator.
TEST(TForm1, MenusAndToolBarShowTheirTextsInOrder) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    QStringList menus;
    for (QAction* a : f.menuBar()->actions()) {
        QString ligne = a->text().remove('&');
        if (QMenu* m = a->menu())
            for (QAction* e : m->actions())
                if (!e->isSeparator())
                    ligne += " | " + e->text() +
                             (e->shortcut().isEmpty() ? QString() : " (" + e->shortcut().toString() + ")");
        menus << ligne;
    }
    EXPECT_EQ(menus,
              QStringList({"Fichier | Charger une configuration (Ctrl+O) | Enregistrer sous... (Ctrl+S) | "
                           "Importer configuration | Changer la cible | Postes de la salle... | "
                           "Vérifier l'installation | Choisir le dossier du didacticiel... | Quitter",
                           "Édition | Annuler (Ctrl+Z) | Rétablir (Ctrl+Y) | Rechercher une page (Ctrl+F)",
                           "Voir | Afficher Configuration", "Favoris | Editer", "Mot de passe | Modifier",
                           "Norme", "? | Aide | A propos du Configurateur"}));

    auto* barre = enfant<QToolBar>(f, "ToolBar1");
    QStringList boutons;
    for (QAction* a : barre->actions()) {
        auto* b = qobject_cast<QToolButton*>(barre->widgetForAction(a));
        if (a->isSeparator() || !b) {
            boutons << "-";
            continue;
        }
        // A favourite's hint ends with its configuration's title, which the installation gives.
        QString ligne = b->objectName() + ":" + b->toolTip().section(':', 0, 0);
        if (b->menu())
            for (QAction* e : b->menu()->actions())
                ligne += " | " + e->text();
        boutons << ligne;
    }
    EXPECT_EQ(boutons, QStringList({"ToolButton1:Ouvrir une configuration | Ouvrir configuration vide | "
                                    "Ouvrir configuration complète | Ouvrir configuration existante",
                                    "ToolButton2:Sauvegarder la configuration",
                                    "-",
                                    "ToolButtonAnnuler:Annuler (Ctrl+Z)",
                                    "ToolButtonRetablir:Rétablir (Ctrl+Y)",
                                    "-",
                                    "ToolButton3:Désélectionner toutes les pages",
                                    "ToolButton4:Séléctionner toutes les pages",
                                    "-",
                                    "ToolButton18:Voir la configuration",
                                    "-",
                                    "ToolButton5:Changer de cible | Changer la cible | Mode local",
                                    "-",
                                    "-",
                                    "ToolButton12:favori 1",
                                    "ToolButton13:favori 2",
                                    "ToolButton14:favori 3",
                                    "ToolButton15:favori 4",
                                    "ToolButton16:favori 5",
                                    "-",
                                    "ToolButton6:Aide"}));
}

TEST(TForm1, TickingARowWritesAtOnceAndNeverTouchesHiddenPages) {
    InstallationTest inst;
    inst.dossier.ecrire("scenar.swf", "");
    inst.ecrireTexte("configuration.bv4", {"Titre test", "a3", "a2"}); // a hidden page, disabled
    TForm1 f(inst.session, inst.dialogues);
    EXPECT_TRUE(menuPresent(f, "Scénario"));
    f.setEnabled(true);
    const auto& pages = inst.session.catalogues().principal.chapitres[0].pages;
    ASSERT_EQ(pages[1].active, 0); // a hidden page keeps whatever flag it has

    cocher(enfant<QListWidget>(f, "CheckListBox1"), 1); // row 1 is the third page
    EXPECT_EQ(pages[2].active, 1);
    EXPECT_EQ(pages[1].active, 0);
    EXPECT_TRUE(inst.dossier.existe("a3.swf"));
    EXPECT_TRUE(inst.dossier.existe("a2.swx"));
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                      "e\r\na2\r\n");
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "non sauvegardée");

    cocher(enfant<QListWidget>(f, "CheckListBox1"), 3); // the sixth page
    EXPECT_EQ(pages[5].active, 0);
    EXPECT_TRUE(inst.dossier.existe("a6.swx"));
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                      "e\r\na2\r\na6\r\n");
}

TEST(TForm1, ChapterClicksTabChangesAndPreview) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    f.show();

    cliquerLigne(enfant<QListWidget>(f, "ListBox1"), 1);
    EXPECT_EQ(f.chapitreCourant(), 1);
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "Grafcet");
    EXPECT_EQ(lignes(enfant<QListWidget>(f, "CheckListBox1")), QStringList({"Page G1"}));
    cliquerLigne(enfant<QListWidget>(f, "ListBox1"), 0);
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "Capteurs"); // leading spaces dropped after a click

    auto* pages = enfant<QListWidget>(f, "CheckListBox1");
    auto* apercu = enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1");
    cliquerLigne(pages, 1); // a disabled page is previewed from its .swx movie
    EXPECT_EQ(enfant<QLabel>(f, "Label1")->text(), "Description a3 é");
    EXPECT_EQ(apercu->Movie().toStdString(), inst.dossier.texte() + "a3.swx");
    EXPECT_GT(apercu->TotalFrames(), 1); // a .swx movie plays like a .swf one
    cliquerLigne(pages, 0);
    EXPECT_EQ(apercu->Movie().toStdString(), inst.dossier.texte() + brv::test::natif("sub/a1.swf"));
    EXPECT_GT(apercu->TotalFrames(), 1); // found in its subfolder

    enfant<QTabBar>(f, "TabControl1")->setCurrentIndex(1);
    EXPECT_EQ(f.chapitreCourant(), 0);
    EXPECT_EQ(lignes(enfant<QListWidget>(f, "ListBox1")), QStringList({"Hydraulique"}));
    EXPECT_EQ(enfant<QListWidget>(f, "ListBox1")->selectedItems().size(), 0);
    EXPECT_EQ(lignes(enfant<QListWidget>(f, "CheckListBox1")), QStringList({"Page H1", "Page H2"}));
    EXPECT_TRUE(enfant<QLabel>(f, "Label1")->text().startsWith("Cochez les pages"));
    EXPECT_TRUE(enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1")->Movie().endsWith("garde_bis.swf"));

    enfant<QTabBar>(f, "TabControl1")->setCurrentIndex(0);
    EXPECT_EQ(enfant<QLabel>(f, "Label2")->text(), "  Capteurs"); // kept by a refresh
}

TEST(TForm1, MissingActivationFileAsksAndOuiWritesACompleteConfiguration) {
    for (const Reponse reponse : {Reponse::Oui, Reponse::Non}) {
        InstallationTest inst;
        std::filesystem::remove(inst.dossier.chemin() / "configuration.bv4");
        inst.dialogues.reponses = {reponse};
        TForm1 f(inst.session, inst.dialogues);
        ASSERT_GE(inst.dialogues.messages.size(), 1u);
        const auto& question = inst.dialogues.messages[0];
        EXPECT_EQ(question.titre, "Avertissement");
        EXPECT_EQ(question.texte,
                  "Le poste distant ne contient pas les fichiers nécessaires, voulez vous les transférer ?");
        EXPECT_EQ(question.boutons, Boutons::OuiNon);
        EXPECT_EQ(coches(enfant<QListWidget>(f, "CheckListBox1")), std::vector<int>({1, 1, 1, 1}));
        if (reponse == Reponse::Oui) {
            ASSERT_EQ(inst.dialogues.messages.size(), 2u);
            EXPECT_EQ(
                inst.dialogues.messages[1].texte,
                "Assurez-vous que la version du Brenaval du poste distant est la même que sur ce poste.");
            EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "Configuration compl\xE8te\r\n");
            EXPECT_TRUE(inst.dossier.existe("a3.swf"));
            EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "Configuration complète");
        } else {
            EXPECT_EQ(inst.dialogues.messages.size(), 1u);
            EXPECT_FALSE(inst.dossier.existe("configuration.bv4"));
            EXPECT_TRUE(inst.dossier.existe("a3.swx"));
            EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "");
        }
    }
}

TEST(TForm1, StartUpFailuresShowTheErrorBoxAndLeaveAReadOnlyWindow) {
    struct Cas {
        std::vector<std::string> conf; // empty: no conf.ini at all
        QString message;
        QStringList chapitres;
    };
    const std::vector<Cas> cas{
        {{}, "Fichier introuvable.", {}},
        {{"deux"}, "'deux' n'est pas une valeur entière correcte.", {}},
        {{"2", "Lu", "1", "t", "f", "d", "1", "Coupé", "1", "t2", "f2", "d2", "oui"},
         "'oui' n'est pas une valeur entière correcte.",
         {"Lu"}},
    };
    for (const auto& c : cas) {
        InstallationTest inst;
        if (c.conf.empty())
            std::filesystem::remove(inst.dossier.chemin() / "conf.ini");
        else
            inst.ecrireTexte("conf.ini", c.conf);
        TForm1 f(inst.session, inst.dialogues);
        ASSERT_EQ(inst.dialogues.messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(inst.dialogues.messages[0].titre, "Configurateur Brv");
        EXPECT_EQ(inst.dialogues.messages[0].icone, Icone::Erreur);
        EXPECT_EQ(inst.dialogues.messages[0].texte, c.message);
        EXPECT_TRUE(inst.session.lectureSeule());
        EXPECT_EQ(lignes(enfant<QListWidget>(f, "ListBox1")), c.chapitres);
        EXPECT_EQ(enfant<QListWidget>(f, "CheckListBox1")->count(), 0);
        EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "Titre test\r\na3\r\n"); // not even read

        // Browsing what was read still works, and nothing can be ticked.
        f.setEnabled(true);
        f.show();
        if (enfant<QListWidget>(f, "ListBox1")->count() > 0) {
            cliquerLigne(enfant<QListWidget>(f, "ListBox1"), 0);
            ASSERT_EQ(enfant<QListWidget>(f, "CheckListBox1")->count(), 1);
            EXPECT_FALSE(enfant<QListWidget>(f, "CheckListBox1")->item(0)->flags() & Qt::ItemIsUserCheckable);
        }
        enfant<QTabBar>(f, "TabControl1")->setCurrentIndex(enfant<QTabBar>(f, "TabControl1")->count() - 1);
        EXPECT_EQ(inst.dialogues.messages.size(), 1u);
    }
}

TEST(TForm1, ATargetWhoseFolderNameHoldsABackslashIsPreviewed) {
    if (std::filesystem::path::preferred_separator == '\\') GTEST_SKIP() << sansBarreDansLesNoms;
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    f.show();
    // On this system "\" is a letter of a folder's name: only the catalogue's "\" separate folders.
    const std::string poste = "poste\\B";
    const std::string film = brv::test::DossierTemp::lireFichier(std::string(BRV_SAMPLES) + "/accueil.swf");
    for (const char* nom : {"/sub/a1.swf", "/a3.swx", "/garde_bis.swf"})
        inst.dossier.ecrire(poste + nom, film);
    inst.dossier.ecrire(poste + "/configuration.bv4", brv::test::crlf({"Poste B", "a3"}));
    inst.dialogues.dossiers = {QString::fromStdString(inst.dossier.texte() + poste)};
    enfant<QAction>(f, "Changerlacible1")->trigger();
    ASSERT_EQ(inst.session.cible(), inst.dossier.texte() + poste + "/");
    EXPECT_TRUE(inst.dialogues.messages.empty());
    auto* apercu = enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1");
    auto* pages = enfant<QListWidget>(f, "CheckListBox1");
    EXPECT_GT(apercu->TotalFrames(), 1); // the cover movie of the station

    cliquerLigne(pages, 0); // sub\a1, in a subfolder of the station
    EXPECT_EQ(apercu->Movie().toStdString(), inst.session.cible() + "sub/a1.swf");
    EXPECT_GT(apercu->TotalFrames(), 1);
    cliquerLigne(pages, 1); // a3, disabled there
    EXPECT_EQ(apercu->Movie().toStdString(), inst.session.cible() + "a3.swx");
    EXPECT_GT(apercu->TotalFrames(), 1);
}

TEST(TForm1, WithoutThePackThereIsOneTab) {
    InstallationTest inst;
    std::filesystem::remove(inst.dossier.chemin() / "confH.ini");
    TForm1 f(inst.session, inst.dialogues);
    EXPECT_EQ(enfant<QTabBar>(f, "TabControl1")->count(), 1);
    EXPECT_FALSE(inst.session.catalogues().packHydrau);
    EXPECT_FALSE(inst.session.lectureSeule());
    EXPECT_TRUE(inst.dialogues.messages.empty());
}

TEST(TForm1, ReadOnlyFolderShowsTheErrorAndKeepsTheFiles) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    const auto avant = inst.dossier.instantane();
    {
        LectureSeule ls(inst.dossier.chemin());
        cocher(enfant<QListWidget>(f, "CheckListBox1"), 0);
    }
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].titre, "Configurateur Brv");
    EXPECT_EQ(inst.dialogues.messages[0].texte, "Accès au fichier refusé.");
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "Titre test");
    EXPECT_EQ(inst.dossier.instantane(), avant);
}

TEST(TForm1, AMovieThatKeepsItsNameIsToldOnceAfterTheWrite) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    std::filesystem::permissions(inst.dossier.chemin(), std::filesystem::perms::all);
    {
        FilmA1Retenu retenu(inst);
        cocher(enfant<QListWidget>(f, "CheckListBox1"), 0); // Page A1, whose movie cannot be renamed
    }
    EXPECT_EQ(inst.session.catalogues().principal.chapitres[0].pages[0].active, 0);
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                      "e\r\nsub\\a1\r\na3\r\n");
    EXPECT_TRUE(inst.dossier.existe("sub/a1.swf"));
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    const auto& m = inst.dialogues.messages[0];
    EXPECT_EQ(m.titre, "Avertissement");
    EXPECT_EQ(m.icone, Icone::Avertissement);
    EXPECT_TRUE(m.texte.contains("1 film garde un nom")) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains("sub\\a1 : " + FilmA1Retenu::raison())) << m.texte.toStdString();
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "non sauvegardée");
}

// Pages without a movie are a fact of the installation: a line of the window says how many, from
// start-up on, follows every write, and no box interrupts the teacher's ticks.
TEST(TForm1, PagesWithoutAMovieAreToldInTheStatusLineNeverInABox) {
    InstallationTest inst;
    std::filesystem::remove(inst.dossier.chemin() / "a5.swf");
    std::filesystem::remove(inst.dossier.chemin() / "h1.swf");
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    f.show();
    auto* ligne = enfant<QLabel>(f, "LabelFilmsManquants");
    auto* verifier = enfant<QToolButton>(f, "ButtonFilmsManquants");
    EXPECT_TRUE(ligne->isVisible());
    EXPECT_TRUE(ligne->text().startsWith("2 pages n'ont de film")) << ligne->text().toStdString();
    EXPECT_TRUE(verifier->isVisible());
    EXPECT_EQ(verifier->text(), "Vérifier l'installation");

    auto* pages = enfant<QListWidget>(f, "CheckListBox1");
    std::filesystem::remove(inst.dossier.chemin() / "a6.swf");
    cocher(pages, 0);
    cocher(pages, 2); // Page A5, without a movie: its flag is written all the same
    EXPECT_TRUE(inst.dialogues.messages.empty()) << inst.dialogues.textes().join("|").toStdString();
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                      "e\r\nsub\\a1\r\na3\r\na5\r\n");
    EXPECT_TRUE(ligne->text().startsWith("3 pages n'ont de film")) << ligne->text().toStdString();
    enfant<QAction>(f, "Ouvrirconfigurationcomplte1")->trigger();
    EXPECT_TRUE(inst.dialogues.messages.empty());

    // Once the movies are there again, the line goes after the next write.
    for (const char* film : {"a5.swf", "a6.swf", "h1.swf"})
        inst.dossier.ecrire(film, inst.dossier.lire("a2.swf"));
    enfant<QAction>(f, "Ouvrirconfigurationvide1")->trigger();
    EXPECT_FALSE(ligne->isVisible());
    EXPECT_FALSE(verifier->isVisible());
    EXPECT_TRUE(inst.dialogues.messages.empty());
}

// "Charger une configuration" writes twice; a movie that keeps its wrong name is told once, after
// the command, with what the last write found.
TEST(TForm1, OneCommandOneWarningHoweverManyWrites) {
    InstallationTest inst;
    inst.ecrireTexte("sans a1.cfg", {"Sans A1", "a2", "a3", "a4", "a5", "a6", "g1", "h1", "h2"});
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    std::filesystem::permissions(inst.dossier.chemin(), std::filesystem::perms::all);
    inst.dialogues.fichiers.push_back(QString::fromStdString(inst.dossier.texte() + "sans a1.cfg"));
    {
        FilmA1Retenu retenu(inst);
        enfant<QAction>(f, "ouvrir1")->trigger();
    }
    EXPECT_EQ(enfant<QLabel>(f, "Label3")->text(), "Sans A1");
    EXPECT_TRUE(inst.dossier.existe("sub/a1.swf"));
    ASSERT_EQ(inst.dialogues.messages.size(), 1u) << inst.dialogues.textes().join("|").toStdString();
    EXPECT_TRUE(inst.dialogues.messages[0].texte.contains("sub\\a1 : " + FilmA1Retenu::raison()));
}

TEST(TForm1, CentredLabelsSpeakTheirCurrentTextAndFocusAloneDoesNotPreview) {
    InstallationTest inst;
    TForm1 f(inst.session, inst.dialogues);
    f.setEnabled(true);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((f.geometry().center() - ecran.center()).manhattanLength(), 2);

    // Focus from the Tab key makes row 0 current with nothing selected: no click, no preview.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(enfant<QListWidget>(f, "CheckListBox1"), &focus);
    EXPECT_EQ(enfant<QListWidget>(f, "CheckListBox1")->currentRow(), 0);
    EXPECT_TRUE(enfant<QLabel>(f, "Label1")->text().startsWith("Cochez les pages"));
    EXPECT_TRUE(enfant<TShockwaveFlashEx>(f, "ShockwaveFlash1")->Movie().endsWith("garde_bis.swf"));

    brv::test::DossierTemp poste;
    inst.dialogues.dossiers.push_back(QString::fromStdString(poste.chemin().string()));
    enfant<QAction>(f, "Changerlacible1")->trigger();
    ASSERT_NE(enfant<QLabel>(f, "Label6")->text(), "Local");
    for (QLabel* l : {enfant<QLabel>(f, "Label6"), enfant<QLabel>(f, "Label3")}) {
        auto* interface = QAccessible::queryAccessibleInterface(l);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->text(QAccessible::Name), l->text());
    }
}

// An activation file that a cut left only as its complete new copy is put in place at start-up and
// told once, in an information box: nothing is asked.
TEST(TForm1, ACutReplacementIsFinishedAtStartUpAndToldOnce) {
    InstallationTest inst;
    const std::string activation = inst.dossier.lire("configuration.bv4");
    std::filesystem::rename(inst.dossier.chemin() / "configuration.bv4",
                            inst.dossier.chemin() / ".configuration.bv4.~brv-complet");
    TForm1 f(inst.session, inst.dialogues);
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].titre, "Information");
    EXPECT_EQ(inst.dialogues.messages[0].texte,
              QString::fromStdString(phraseAvecPoint(texteRemplacementTermine)));
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), activation);
}
