#include "enfant.hpp"
#include "installation.hpp"
#include "listes.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/indicateur_travail.hpp"
#include "ui/tform1.hpp"

#include <QApplication>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace brv;
using brv::test::coches;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;

namespace {

// A remote station: the same movies, in another folder, with its own activation file.
void installerPoste(const DossierTemp& poste, const std::string& activation) {
    for (const auto& f : InstallationTest::fichiersPrincipaux())
        poste.ecrire(f + ".swf", "film");
    for (const auto* f : {"h1.swf", "h2.swf", "garde_bis.swf"})
        poste.ecrire(f, "film");
    if (!activation.empty()) poste.ecrire("configuration.bv4", activation);
}

struct Fenetre {
    InstallationTest inst;
    std::unique_ptr<TForm1> f;
    Fenetre() {
        f = std::make_unique<TForm1>(inst.session, inst.dialogues);
        // Simulated clicks have no effect on the children of a disabled window, so it is enabled
        // explicitly before any test uses it.
        f->setEnabled(true);
    }
};

} // namespace

// Saves under a new title, clears the pages with the empty preset, then opens the saved file. The
// preset in the middle matters: without it the final checks would pass even if opening did
// nothing.
TEST(Configurations, SaveThenOpenGivesBackTheFlagsHiddenPagesIncluded) {
    Fenetre w;
    // A reference into the session's catalogue, not a copy, so the check at the end of the test
    // reads the flag as it stands after the reload.
    const auto& pages = w.inst.session.catalogues().principal.chapitres[0].pages;
    ASSERT_EQ(pages[1].active, 1); // a hidden page, enabled
    const auto nom = w.inst.dossier.texte() + "atelier";
    w.inst.dialogues.saisies = {QString("Atelier été")};
    // The name is given without an extension; the command is expected to add ".cfg", as the
    // existence check below shows.
    w.inst.dialogues.fichiers = {QString::fromStdString(nom)};
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton2"), Qt::LeftButton);
    // The fake records an input box as its caption, prompt and proposed text joined by bars. The
    // last part shows that the current title is offered as the starting value. `value(0)` gives an
    // empty string rather than a crash if no box was opened.
    EXPECT_EQ(w.inst.dialogues.invites.value(0),
              "description de la configuration|Titre et commentaire de cette configuration|Titre test");
    ASSERT_TRUE(w.inst.dossier.existe("atelier.cfg")) << w.inst.dialogues.textes().join("|").toStdString();
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Atelier été");

    enfant<QAction>(*w.f, "Ouvrirconfigurationvide1")->trigger();
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 0, 0, 0}));

    w.inst.dialogues.fichiers = {QString::fromStdString(nom + ".cfg")};
    enfant<QAction>(*w.f, "ouvrir1")->trigger();
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Atelier été");
    // The four ticks are the visible pages a1, a3, a5 and a6; a3 is the disabled one. The hidden
    // a2 and a4 have no row, hence the separate check on `pages[1]`.
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({1, 0, 1, 1}));
    EXPECT_EQ(pages[1].active, 1);
    EXPECT_TRUE(w.inst.dossier.existe("a2.swf"));
    EXPECT_TRUE(w.inst.dossier.existe("a3.swx"));
    // The title is stored with one byte per accented letter (E9 for "é"), not as UTF-8, and lines
    // end in CR LF. Only a3 is listed because it is the only disabled page.
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "Atelier \xE9t\xE9\r\na3\r\n");
    EXPECT_TRUE(enfant<TShockwaveFlashEx>(*w.f, "ShockwaveFlash1")->Movie().endsWith("garde_bis.swf"));
}

TEST(Configurations, OpeningAMissingFileChangesNothing) {
    Fenetre w;
    const auto avant = w.inst.dossier.instantane();
    w.inst.dialogues.fichiers = {QString::fromStdString(w.inst.dossier.texte() + "absent.cfg")};
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton1"), Qt::LeftButton);
    ASSERT_EQ(w.inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(w.inst.dialogues.messages[0].titre, "Erreur");
    EXPECT_EQ(w.inst.dialogues.messages[0].texte, "Imposible d'ouvrir le fichier");
    EXPECT_EQ(w.inst.dialogues.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(w.inst.dossier.instantane(), avant);
    EXPECT_EQ(w.inst.dialogues.filtres,
              QStringList{"Fichier cfg|*.cfg|" + QString::fromStdString(w.inst.dossier.texte())});
    // The window shows what the folder really has, not pages all cleared.
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({1, 0, 1, 1}));
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Titre test");
}

// Every command that changes the flags, on a target that refuses the write: the failure is told
// once as the write's (a configuration read well is not "Imposible d'ouvrir le fichier"), and
// memory, the title, its label and the ticks stay what the target still has.
TEST(Commandes, ATargetThatRefusesTheWriteIsToldAsAWriteAndChangesNothing) {
    // The target read-only, or where folders have no rights (Windows) its configuration held open
    // by the courseware.
    const bool droits = brv::test::droitsDeDossier();
    // The expected wording depends on how the write is blocked, so it is chosen by the same
    // condition as the guard further down.
    const QString refus = droits ? "Accès au fichier refusé." : "Fichier ouvert par un autre programme.";
    struct Cas {
        const char* nom;
        std::function<void(TForm1&)> agir;
    } cas[] = {
        {"open a configuration", [](TForm1& f) { enfant<QAction>(f, "ouvrir1")->trigger(); }},
        {"open an existing configuration",
         [](TForm1& f) { enfant<QAction>(f, "Ouvrirconfigurationexistante1")->trigger(); }},
        {"tick",
         [](TForm1& f) { enfant<QListWidget>(f, "CheckListBox1")->item(0)->setCheckState(Qt::Unchecked); }},
        {"clear the chapter",
         [](TForm1& f) { QTest::mouseClick(enfant<QToolButton>(f, "ToolButton3"), Qt::LeftButton); }},
        {"select the chapter",
         [](TForm1& f) { QTest::mouseClick(enfant<QToolButton>(f, "ToolButton4"), Qt::LeftButton); }},
        {"empty configuration", [](TForm1& f) { enfant<QAction>(f, "Ouvrirconfigurationvide1")->trigger(); }},
        {"complete configuration",
         [](TForm1& f) { enfant<QAction>(f, "Ouvrirconfigurationcomplte1")->trigger(); }},
    };
    // Each case gets its own window and installation, so a change wrongly kept by one command
    // cannot hide or cause a failure in the next. SCOPED_TRACE adds the case's name to any failure
    // message.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Fenetre w;
        w.inst.ecrireTexte("atelier.cfg", {"Atelier", "a5"}); // reads well: only a5 enabled
        w.inst.dialogues.fichiers = {QString::fromStdString(w.inst.dossier.texte() + "atelier.cfg")};
        // Memory differs from every preset and from the file, so that every command changes it.
        const auto drapeauxAvant = drapeaux(w.inst.session.catalogues());
        // Both snapshots go through `sansVerrou`, so the one taken here and the one compared at
        // the end have the same form.
        const auto avant = brv::test::sansVerrou(w.inst.dossier.instantane());
        {
            // One of the two guards is emplaced, depending on the platform. The block ends its
            // lifetime right after the command, before the checks read the folder again.
            std::optional<LectureSeule> protection;
            std::optional<brv::test::FichierTenuOuvert> tenu;
            if (droits)
                protection.emplace(w.inst.dossier.chemin());
            else
                tenu.emplace(w.inst.dossier.chemin() / "configuration.bv4");
            c.agir(*w.f);
        }
        // The exact count matters twice: a second message would mean the failure was told again,
        // and an empty list would make the indexing below invalid.
        ASSERT_EQ(w.inst.dialogues.messages.size(), 1u) << w.inst.dialogues.textes().join("|").toStdString();
        EXPECT_EQ(w.inst.dialogues.messages[0].titre, "Configurateur Brv");
        EXPECT_EQ(w.inst.dialogues.messages[0].texte, refus);
        EXPECT_EQ(drapeaux(w.inst.session.catalogues()), drapeauxAvant);
        EXPECT_EQ(w.inst.session.titre(), "Titre test");
        EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Titre test");
        EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({1, 0, 1, 1}));
        EXPECT_EQ(brv::test::sansVerrou(w.inst.dossier.instantane()), avant);
    }
}

// Cancels three dialogs in turn: the title box, the save dialog that follows it, and the open
// dialog. A single snapshot taken at the start covers all three, since none of them may write.
TEST(Configurations, CancellingKeepsEverythingButATypedTitle) {
    Fenetre w;
    const auto avant = w.inst.dossier.instantane();
    enfant<QAction>(*w.f, "Enregistrersous1")->trigger(); // input box cancelled
    EXPECT_EQ(w.inst.session.titre(), "Titre test");
    w.inst.dialogues.saisies = {QString("Nouveau titre")};
    enfant<QAction>(*w.f, "Enregistrersous1")->trigger(); // save dialog cancelled
    // The typed title is already in the session when the save dialog is cancelled, but the label
    // still shows the old one: the two differ on purpose here.
    EXPECT_EQ(w.inst.session.titre(), "Nouveau titre");
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Titre test");
    enfant<QAction>(*w.f, "ouvrir1")->trigger(); // open dialog cancelled
    EXPECT_EQ(w.inst.dossier.instantane(), avant);
    EXPECT_TRUE(w.inst.dialogues.messages.empty());
}

// Runs the presets from the second tab, whose list shows just h1 and h2, and checks the pages of
// the other catalogue through the flags and the files.
TEST(Presets, ActOnBothCataloguesWhicheverTabIsShown) {
    Fenetre w;
    enfant<QTabBar>(*w.f, "TabControl1")->setCurrentIndex(1);
    enfant<QAction>(*w.f, "Ouvrirconfigurationvide1")->trigger();
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 0}));
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Configuration vide");
    // Hidden pages a2 and a4 keep their flags (enabled).
    EXPECT_EQ(drapeaux(w.inst.session.catalogues()), std::vector<int>({0, 1, 0, 1, 0, 0, 0, 0, 0}));
    // The names come in catalogue order, the main catalogue first and then the pack. Of the nine
    // pages, seven are listed: a2 and a4 are hidden, keep their flag and so do not appear.
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"),
              "Configuration vide\r\nsub\\a1\r\na3\r\na5\r\na6\r\ng1\r\nh1\r\nh2\r\n");
    EXPECT_TRUE(w.inst.dossier.existe("h2.swx"));
    EXPECT_TRUE(w.inst.dossier.existe("a2.swf"));

    enfant<QAction>(*w.f, "Ouvrirconfigurationcomplte1")->trigger();
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({1, 1}));
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Configuration complète");
    // With no page disabled, the file shrinks to its title line. The byte E8 is the "è" of
    // "complète".
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "Configuration compl\xE8te\r\n");
    EXPECT_TRUE(w.inst.dossier.existe("sub/a1.swf"));
}

TEST(Presets, SelectAndClearAllTouchTheChapterShownOnly) {
    Fenetre w;
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton3"), Qt::LeftButton);
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "non sauvegardée");
    // The order is a1 to a6, then g1, then h1 and h2. Clearing the first chapter zeroes a1, a3, a5
    // and a6; the hidden a2 and a4 keep 1, and so do the three pages outside the chapter.
    EXPECT_EQ(drapeaux(w.inst.session.catalogues()), std::vector<int>({0, 1, 0, 1, 0, 0, 1, 1, 1}));

    enfant<QTabBar>(*w.f, "TabControl1")->setCurrentIndex(1);
    // One page is unticked first so that "select all" has something to change; the pack starts
    // fully enabled.
    brv::test::cocher(enfant<QListWidget>(*w.f, "CheckListBox1"), 0); // h1 disabled
    ASSERT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 1}));
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton4"), Qt::LeftButton);
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({1, 1}));
    // Same flags as after the clear: selecting in the pack restored h1 and left the first chapter
    // of the main catalogue cleared.
    EXPECT_EQ(drapeaux(w.inst.session.catalogues()), std::vector<int>({0, 1, 0, 1, 0, 0, 1, 1, 1}));
    // The literal is cut after \xE9 because a hexadecimal escape swallows every hex digit that
    // follows, and the next letter, "e", is one.
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                        "e\r\nsub\\a1\r\na3\r\na5\r\na6\r\n");
}

TEST(Cible, ChangingTheTargetReadsAndWritesTheRemoteStationOnly) {
    Fenetre w;
    DossierTemp poste;
    // The station disables a5 only, whereas the local folder disables a3. The two lines below
    // rename its movie to match, so the flags read tell which folder they came from.
    installerPoste(poste, "Poste 2\r\na5\r\n");
    poste.ecrire("a5.swx", "film");
    std::filesystem::remove(poste.chemin() / "a5.swf");
    // Shows the second chapter before the target changes, which lets the test check that the
    // chapter on screen survives the change.
    QTest::mouseClick(enfant<QListWidget>(*w.f, "ListBox1")->viewport(), Qt::LeftButton, {},
                      enfant<QListWidget>(*w.f, "ListBox1")
                          ->visualItemRect(enfant<QListWidget>(*w.f, "ListBox1")->item(1))
                          .center());
    const auto local = w.inst.dossier.instantane();

    w.inst.dialogues.dossiers = {QString::fromStdString(poste.chemin().string())};
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton5"), Qt::LeftButton);
    EXPECT_EQ(w.inst.dialogues.invites.value(0), "Choisir un dossier :");
    EXPECT_EQ(w.inst.session.cible(), poste.texte());
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label6")->text().toStdString(), poste.texte());
    EXPECT_EQ(w.f->chapitreCourant(), 1); // the chapter shown stays
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Poste 2");
    // The zero is at the fifth place, a5, and a3 is back to 1: the flags were read from the
    // station and kept nothing of the local state.
    EXPECT_EQ(drapeaux(w.inst.session.catalogues()), std::vector<int>({1, 1, 1, 1, 0, 1, 1, 1, 1}));

    // The chapter shown holds g1 alone, so clearing it must rename one movie on the station and
    // leave the local snapshot equal.
    enfant<QToolButton>(*w.f, "ToolButton3")->click();
    EXPECT_TRUE(poste.existe("g1.swx"));
    EXPECT_EQ(w.inst.dossier.instantane(), local);

    enfant<QAction>(*w.f, "MenuItem2")->trigger();
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label6")->text(), "Local");
    // Going back to the local folder reads its own title again; nothing of "Poste 2" is carried
    // over.
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Titre test");
    EXPECT_EQ(w.inst.dossier.instantane(), local);

    // Choosing the working folder itself shows "Local"; cancelling changes nothing.
    w.inst.dialogues.dossiers = {QString::fromStdString(w.inst.dossier.chemin().string())};
    enfant<QAction>(*w.f, "Changerlacible1")->trigger();
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label6")->text(), "Local");
    enfant<QAction>(*w.f, "Changerlacible1")->trigger();
    EXPECT_EQ(w.inst.session.cible(), w.inst.dossier.texte());
}

TEST(Cible, RemoteStationWithoutActivationFile) {
    // Two passes: the first declines the transfer, the second accepts it on a read-only station so
    // that the copy fails. Both must leave the two folders untouched. The second is skipped where
    // folders have no rights to remove.
    for (const bool lectureSeule : {false, true}) {
        if (lectureSeule && !brv::test::droitsDeDossier()) continue;
        Fenetre w;
        DossierTemp poste;
        installerPoste(poste, "");
        // a6 has its movie under the disabled name, so it still counts as present. Only a5,
        // removed under both names, is missing, hence the "1 page" expected in the status line.
        poste.ecrire("a6.swx", "film");
        std::filesystem::remove(poste.chemin() / "a6.swf");
        std::filesystem::remove(poste.chemin() / "a5.swf"); // not copied to that station
        const auto local = w.inst.dossier.instantane();
        const auto distant = poste.instantane();
        w.inst.dialogues.dossiers = {QString::fromStdString(poste.chemin().string())};
        w.inst.dialogues.reponses = {lectureSeule ? Reponse::Oui : Reponse::Non};
        {
            // Protects the station for the length of the command only; the block ends before the
            // snapshots are compared.
            std::optional<LectureSeule> protection;
            if (lectureSeule) protection.emplace(poste.chemin());
            enfant<QAction>(*w.f, "Changerlacible1")->trigger();
        }
        ASSERT_GE(w.inst.dialogues.messages.size(), 1u);
        EXPECT_EQ(w.inst.dialogues.messages[0].texte,
                  "Le poste distant ne contient pas les fichiers nécessaires, voulez vous les transférer ?");
        if (lectureSeule) {
            // Checked before reading `messages[2]`, the refusal of the write, which comes after
            // the question.
            ASSERT_EQ(w.inst.dialogues.messages.size(), 3u);
            EXPECT_EQ(w.inst.dialogues.messages[2].titre, "Configurateur Brv");
            EXPECT_EQ(w.inst.dialogues.messages[2].texte, "Accès au fichier refusé.");
        }
        EXPECT_EQ(w.inst.session.cible(), poste.texte()); // the target stays the chosen folder
        // The status line counts the target in effect, whether the transfer was refused or not.
        EXPECT_TRUE(enfant<QLabel>(*w.f, "LabelFilmsManquants")->text().startsWith("1 page n'a de film"))
            << enfant<QLabel>(*w.f, "LabelFilmsManquants")->text().toStdString();
        EXPECT_EQ(w.inst.dossier.instantane(), local);
        EXPECT_EQ(poste.instantane(), distant);
    }
}

// While a second writer holds the station, the window repaints and, after the same delay, a busy
// bar says why it waits; the renames that follow take its place.
TEST(IndicateurTravail, WaitingForAnotherWriterRepaintsThenSaysSo) {
    QWidget parent;
    // The indicator reads its time from this variable through the lambda, so the test crosses the
    // delay by adding to it, without sleeping.
    std::int64_t maintenant = 1000;
    IndicateurTravail indicateur(&parent, "Mise à jour", [&] { return maintenant; });
    const auto progression = indicateur.progression();
    bool evenementTraite = false;
    // A zero timer fires only when events are processed. The flag therefore proves that the
    // progress call itself lets the window handle its events.
    QTimer::singleShot(0, &parent, [&] { evenementTraite = true; });
    progression(0, 0);
    EXPECT_TRUE(evenementTraite);
    EXPECT_FALSE(indicateur.dialogueAffiche());
    // Exactly the delay, not one millisecond more: the dialog is due as soon as the elapsed time
    // equals it.
    maintenant += IndicateurTravail::delaiMs;
    progression(0, 0);
    ASSERT_TRUE(indicateur.dialogueAffiche());
    auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->labelText(), QString::fromUtf8(IndicateurTravail::texteAttente));
    EXPECT_EQ(dialogue->maximum(), 0); // a busy bar: nobody knows how long the other writer takes
    // A real total replaces the waiting state. The active modal window is looked up again
    // afterwards, so the check does not depend on the same dialog object being reused.
    progression(1, 1000);
    dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->maximum(), 1000);
}

TEST(IndicateurTravail, ProgressDialogOnlyForLongWorkOverManyMovies) {
    QWidget parent;
    std::int64_t maintenant = 1000;
    IndicateurTravail indicateur(&parent, "Mise à jour", [&] { return maintenant; });
    const auto progression = indicateur.progression();
    // The wait cursor is there before any progress is reported, even if the work ends too soon for
    // a dialog.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    progression(1, 1000);
    EXPECT_FALSE(indicateur.dialogueAffiche()); // quick so far
    maintenant += IndicateurTravail::delaiMs;
    // One page under the threshold: the time condition is met, the count is not, and both are
    // needed.
    progression(2, IndicateurTravail::pagesPourDialogue - 1);
    EXPECT_FALSE(indicateur.dialogueAffiche()); // long, but few movies
    // No time passes since the previous call; only the total changes, so it is the count that
    // brings the dialog up.
    progression(3, 1000);
    ASSERT_TRUE(indicateur.dialogueAffiche());
    auto* dialogue = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialogue, nullptr);
    // Nothing the user does dismisses it while the write runs: Escape, the close button, reject.
    QTest::keyClick(dialogue, Qt::Key_Escape);
    // `close()` returns false when the widget refuses the close event.
    EXPECT_FALSE(dialogue->close());
    dialogue->reject();
    // By default a QProgressDialog resets and hides itself when its value reaches the maximum;
    // this one must stay until the indicator is done with it.
    progression(1000, 1000);
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_FALSE(dialogue->wasCanceled());
    EXPECT_EQ(QApplication::activeModalWidget(), dialogue);
}
