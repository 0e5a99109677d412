// The favourites (star buttons and editor), the standard window and the standard in the main
// window's preview, help and About, driven as a user would with the fake dialogs.
#include "enfant.hpp"
#include "films_test.hpp"
#include "installation.hpp"
#include "pixels_test.hpp"
#include "plateforme_test.hpp"
#include "preview/scene_apercu.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/aide.hpp"
#include "ui/taboutbox.hpp"
#include "ui/tform1.hpp"
#include "ui/tform5.hpp"
#include "ui/tform6.hpp"
#include "ui/tform8.hpp"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace brv;
using brv::test::crlf;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;

namespace {

// The same text is a caption in the tool tips and the editor and, written with the single byte
// \xE9 for its accent, both the title and the path of an empty slot in listConf.ini.
const QString nonAffecte = QStringLiteral("Favori non affecté");
// The two lines the standard window writes before the values in norme.ini. The literal is cut
// after "\xE9" because a hexadecimal escape takes every hex digit that follows: joined to "faut",
// it would swallow the "f" and the "a".
const std::string commentairesNorme =
    "[mettre norme \xE0 eu pour europe ou us pour nema pour choisir la norme "
    "par d\xE9"
    "faut]\r\n[mettre change \xE0 1 pour autoriser le changement de norme ou 0 "
    "pour interdire le changement]\r\n";

// Clicks a choice on its circle and caption, where a user clicks: Qt takes no click on the empty
// end of its row, which a shorter font leaves wider.
void choisir(QRadioButton* choix) {
    // initFrom copies the rectangle, state and font of the button but not its caption, so the text
    // is set by hand. Without it the style would measure an empty caption, and the centre of the
    // click area would not be where the user sees it.
    QStyleOptionButton option;
    option.initFrom(choix);
    option.text = choix->text();
    const QRect zone = choix->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, choix);
    QTest::mouseClick(choix, Qt::LeftButton, {}, zone.center());
}

// The five star buttons, ToolButton12 to ToolButton16.
std::vector<QToolButton*> etoiles(const TForm1& f) {
    // The order matters to the tests: index 0 is ToolButton12 and favourite 1, index 4 is
    // ToolButton16 and favourite 5.
    std::vector<QToolButton*> b;
    for (int i = 12; i <= 16; ++i)
        b.push_back(enfant<QToolButton>(f, "ToolButton" + std::to_string(i)));
    return b;
}

// The tool tips are the tests' view of the slots in the main window, read anew from the buttons at
// each call.
QStringList bulles(const TForm1& f) {
    QStringList b;
    for (auto* bouton : etoiles(f))
        b << bouton->toolTip();
    return b;
}

// The installation with its main window and the windows it opens, as start-up wires them.
struct Poste {
    InstallationTest inst;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<TAboutBox> aPropos;
    std::unique_ptr<TForm5> favoris;
    std::unique_ptr<TForm8> norme;
    std::unique_ptr<TFormAide> aide;

    void demarrer() {
        f = std::make_unique<TForm1>(inst.session, inst.dialogues);
        aPropos = std::make_unique<TAboutBox>(inst.dialogues);
        favoris = std::make_unique<TForm5>(inst.session, inst.dialogues);
        norme = std::make_unique<TForm8>(inst.session, inst.dialogues);
        aide = std::make_unique<TFormAide>();
        f->relier(
            {.aPropos = aPropos.get(), .favoris = favoris.get(), .norme = norme.get(), .aide = aide.get()});
        f->setEnabled(true);
    }
    std::string chemin(const std::string& nom) const { return inst.dossier.texte() + nom; }
};

// Shows a window and waits until it is the active one, as a click on it would make it.
void activer(QWidget& w) {
    // The ASSERT leaves this helper only, not the test that called it: after a timeout the failure
    // is recorded and the test goes on.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

// With no listConf.ini the program still starts with five slots, each tip being the slot's number
// followed by the placeholder, as in "favori 1:Favori non affecté".
TEST(Favoris, FirstRunWithoutAListShowsFiveUnassignedSlotsThatDoNothing) {
    Poste p;
    p.demarrer();
    QStringList attendu;
    for (int i = 1; i <= 5; ++i)
        attendu << QStringLiteral("favori %1:").arg(i) + nonAffecte;
    EXPECT_EQ(bulles(*p.f), attendu);
    // Taken after start-up, so that the comparison measures the clicks alone. An empty slot must
    // neither touch a file nor show a message.
    const std::string avant = p.inst.dossier.instantane();
    for (auto* b : etoiles(*p.f))
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(p.inst.dossier.instantane(), avant);
    EXPECT_TRUE(p.inst.dialogues.messages.empty());
}

// A favourite's file holds a title and then pages, while configuration.bv4 ends up with the title
// and the pages the favourite does not name. Here the file names sub\a1, a3, g1 and h2, which
// leaves a2, a4, a5, a6 and h1.
TEST(Favoris, StarButtonAppliesTheConfigurationWithTitlesReadAfresh) {
    Poste p;
    p.inst.ecrireTexte("atelier.cfg", {"Atelier été", "sub\\a1", "a3", "g1", "h2"});
    // An empty first line is a valid title: its slot counts as assigned and shows nothing after
    // the colon.
    p.inst.ecrireTexte("vide.cfg", {""});
    // The titles stored in the list are stale; the second slot names a file that is gone.
    p.inst.ecrireTexte("listConf.ini",
                       {"ancien titre", p.chemin("atelier.cfg"), "x", p.chemin("parti.cfg"), "x", "vide.cfg",
                        "x", "Favori non affecté", "x", p.chemin("atelier.cfg")});
    p.demarrer();
    // The list holds a title and a path for each slot. Slot 1 shows the title read from its file
    // instead of "ancien titre", slot 2 has lost its file, slot 3 has an empty title, slot 4
    // stores the placeholder as its path, and slot 5 may name the same file as slot 1.
    EXPECT_EQ(bulles(*p.f), QStringList({"favori 1:Atelier été", "favori 2:" + nonAffecte,
                                         "favori 3:", "favori 4:" + nonAffecte, "favori 5:Atelier été"}));
    EXPECT_EQ(etoiles(*p.f)[0]->accessibleName(), "favori 1:Atelier été");

    // Index 4 is favourite 5, the second slot on the same file, so a duplicate path works as well
    // as the first one.
    QTest::mouseClick(etoiles(*p.f)[4], Qt::LeftButton);
    EXPECT_EQ(p.inst.dossier.lire("configuration.bv4"),
              crlf({"Atelier \xE9t\xE9", "a2", "a4", "a5", "a6", "h1"}));
    // The page files on disk follow: a3, named by the favourite, has the extension .swf, and a5,
    // which it leaves out, has .swx.
    EXPECT_TRUE(p.inst.dossier.existe("a3.swf"));
    EXPECT_TRUE(p.inst.dossier.existe("a5.swx"));
    EXPECT_EQ(enfant<QLabel>(*p.f, "Label3")->text(), "Atelier été");
    EXPECT_TRUE(p.inst.dialogues.messages.empty());

    // The title changed on disk since the last refresh: the next refresh shows it.
    p.inst.ecrireTexte("atelier.cfg", {"Atelier hiver", "a3"});
    // Slot 3 loses its file while the main window still shows it as assigned. The click on slot 1
    // below refreshes the five tips together, which is how slot 3 changes without being clicked.
    std::filesystem::remove(p.inst.dossier.chemin() / "vide.cfg");
    QTest::mouseClick(etoiles(*p.f)[0], Qt::LeftButton);
    EXPECT_EQ(bulles(*p.f).value(0), "favori 1:Atelier hiver");
    EXPECT_EQ(bulles(*p.f).value(2), "favori 3:" + nonAffecte);
    // The favourite now names a3 alone, so every other page is listed, including sub\a1, g1 and
    // h2, which the previous click had taken out.
    EXPECT_EQ(p.inst.dossier.lire("configuration.bv4"),
              crlf({"Atelier hiver", "sub\\a1", "a2", "a4", "a5", "a6", "g1", "h1", "h2"}));
}

// A file whose page lines name no page would disable every page: "Charger une configuration" and
// a favourite ask first and apply it only on "Oui"; a title line alone is applied without a question.
TEST(Favoris, UnFichierQuiNeNommeAucunePageNEstAppliqueQueSurOui) {
    Poste p;
    p.inst.ecrireTexte("autre.cfg", {"Autre cours", "moteur", "vanne"});
    p.inst.ecrireTexte("titre.cfg", {"Titre seul"});
    p.inst.ecrireTexte("listConf.ini",
                       {"x", p.chemin("autre.cfg"), "x", p.chemin("titre.cfg"), "x", "Favori non affecté",
                        "x", "Favori non affecté", "x", "Favori non affecté"});
    p.demarrer();
    const std::string avant = p.inst.dossier.instantane();
    auto question = [&](std::size_t n) {
        ASSERT_EQ(p.inst.dialogues.messages.size(), n) << p.inst.dialogues.textes().join("|").toStdString();
        const auto& m = p.inst.dialogues.messages.back();
        EXPECT_EQ(m.titre, "Avertissement");
        EXPECT_EQ(m.texte, "Ce fichier ne nomme aucune page des catalogues : l'ouvrir désactivera toutes les "
                           "pages. L'ouvrir quand même ?");
        EXPECT_EQ(m.icone, Icone::Avertissement);
        EXPECT_EQ(m.boutons, Boutons::OuiNon);
    };

    p.inst.dialogues.fichiers.push_back(QString::fromStdString(p.chemin("autre.cfg")));
    p.inst.dialogues.reponses = {Reponse::Non};
    enfant<QAction>(*p.f, "ouvrir1")->trigger();
    question(1);
    p.inst.dialogues.reponses = {Reponse::Non};
    QTest::mouseClick(etoiles(*p.f)[0], Qt::LeftButton);
    question(2);
    EXPECT_EQ(p.inst.dossier.instantane(), avant);
    EXPECT_EQ(enfant<QLabel>(*p.f, "Label3")->text(), "Titre test");

    p.inst.dialogues.reponses = {Reponse::Oui};
    QTest::mouseClick(etoiles(*p.f)[0], Qt::LeftButton);
    question(3);
    EXPECT_EQ(p.inst.dossier.lire("configuration.bv4"),
              crlf({"Autre cours", "sub\\a1", "a2", "a3", "a4", "a5", "a6", "g1", "h1", "h2"}));
    EXPECT_EQ(enfant<QLabel>(*p.f, "Label3")->text(), "Autre cours");

    p.inst.dialogues.fichiers.push_back(QString::fromStdString(p.chemin("autre.cfg")));
    p.inst.dialogues.reponses = {Reponse::Oui};
    QTest::mouseClick(etoiles(*p.f)[1], Qt::LeftButton);
    EXPECT_EQ(p.inst.dialogues.messages.size(), 3u); // a title alone is a configuration like any other
    EXPECT_EQ(enfant<QLabel>(*p.f, "Label3")->text(), "Titre seul");
    enfant<QAction>(*p.f, "ouvrir1")->trigger();
    question(4);
    EXPECT_EQ(enfant<QLabel>(*p.f, "Label3")->text(), "Autre cours");
}

// Between two refreshes a tip can speak of a file that no longer exists. The click has to cope
// with it: one message, no change to the active configuration, then a refresh that shows the slot
// as empty.
TEST(Favoris, AFileGoneSinceTheLastRefreshIsReportedThenTheSlotIsUnassigned) {
    Poste p;
    p.inst.ecrireTexte("atelier.cfg", {"Atelier", "a3"});
    p.inst.ecrireTexte("listConf.ini", {"Atelier", p.chemin("atelier.cfg")});
    p.demarrer();
    EXPECT_EQ(bulles(*p.f).value(0), "favori 1:Atelier");
    std::filesystem::remove(p.inst.dossier.chemin() / "atelier.cfg");
    // Read after start-up, as the state the failed click must leave byte for byte.
    const std::string activation = p.inst.dossier.lire("configuration.bv4");
    QTest::mouseClick(etoiles(*p.f)[0], Qt::LeftButton);
    EXPECT_EQ(p.inst.dialogues.textes(), QStringList({"Imposible d'ouvrir le fichier"}));
    EXPECT_EQ(p.inst.dossier.lire("configuration.bv4"), activation);
    EXPECT_EQ(bulles(*p.f).value(0), "favori 1:" + nonAffecte);
}

// A window left read-only by a catalogue it could not read never applies a favourite.
TEST(Favoris, ReadOnlyWindowKeepsTheStarButtonsOff) {
    Poste p;
    // This conf.ini cannot be read as a catalogue, which puts the session in read-only mode; the
    // ASSERT below makes sure of it before the buttons are looked at.
    p.inst.ecrireTexte("conf.ini", {"deux"});
    p.inst.ecrireTexte("atelier.cfg", {"Atelier", "a3"});
    p.inst.ecrireTexte("listConf.ini", {"Atelier", p.chemin("atelier.cfg")});
    p.demarrer();
    ASSERT_TRUE(p.inst.session.lectureSeule());
    for (auto* b : etoiles(*p.f))
        EXPECT_FALSE(b->isEnabled());
    // Read-only mode does not reach these two menu entries: the editor and the standard window can
    // still be opened.
    EXPECT_TRUE(enfant<QAction>(*p.f, "Editer1")->isEnabled());
    EXPECT_TRUE(enfant<QAction>(*p.f, "Norme1")->isEnabled());
}

TEST(EditeurFavoris, ChooseClearSaveAndFinish) {
    Poste p;
    p.inst.ecrireTexte("atelier.cfg", {"Atelier été", "a3"});
    p.inst.ecrireTexte("titre-vide.cfg", {""});
    p.demarrer();
    enfant<QAction>(*p.f, "Editer1")->trigger();
    TForm5& e = *p.favoris;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    EXPECT_EQ(enfant<QLabel>(e, "Label1")->text(), nonAffecte);

    p.inst.dialogues.fichiers = {QString::fromStdString(p.chemin("atelier.cfg")),
                                 QString::fromStdString(p.chemin("titre-vide.cfg")), std::nullopt,
                                 QString::fromStdString(p.chemin("absent.cfg"))};
    QTest::mouseClick(enfant<QLabel>(e, "Image2"), Qt::LeftButton);
    EXPECT_EQ(enfant<QLabel>(e, "Label2")->text(), "Atelier été");
    QTest::mouseClick(enfant<QWidget>(e, "Panel4"), Qt::LeftButton); // the frame around the icon
    EXPECT_EQ(enfant<QLabel>(e, "Label4")->text(), "");
    QTest::mouseClick(enfant<QLabel>(e, "Image5"), Qt::LeftButton); // cancelled: nothing changes
    EXPECT_EQ(enfant<QLabel>(e, "Label5")->text(), nonAffecte);
    QTest::mouseClick(enfant<QLabel>(e, "Image1"), Qt::LeftButton); // a file that does not exist
    EXPECT_EQ(enfant<QLabel>(e, "Label1")->text(), nonAffecte);
    EXPECT_EQ(e.brouillon()[1].chemin, p.chemin("atelier.cfg"));
    EXPECT_FALSE(estAffecte(p.inst.session.favoris()[1])); // the session's slots wait for "Enregistrer"
    EXPECT_EQ(p.inst.dialogues.filtres.value(0),
              "CFG|*.cfg|" + QString::fromStdString(p.inst.dossier.texte()));

    QTest::mouseClick(enfant<QLabel>(e, "Image9"), Qt::LeftButton); // clears slot 4
    EXPECT_EQ(enfant<QLabel>(e, "Label4")->text(), nonAffecte);
    EXPECT_FALSE(p.inst.dossier.existe("listConf.ini")); // nothing saved yet

    QTest::mouseClick(enfant<QPushButton>(e, "Button6"), Qt::LeftButton);
    const std::string na = "Favori non affect\xE9";
    EXPECT_EQ(p.inst.dossier.lire("listConf.ini"),
              crlf({na, na, "Atelier \xE9t\xE9", p.chemin("atelier.cfg"), na, na, na, na, na, na}));
    EXPECT_TRUE(e.isVisible());

    QTest::mouseClick(enfant<QPushButton>(e, "Button7"), Qt::LeftButton);
    EXPECT_TRUE(e.isHidden());
    EXPECT_EQ(bulles(*p.f).value(1), "favori 2:Atelier été");
    EXPECT_TRUE(p.inst.dialogues.messages.empty()) << p.inst.dialogues.textes().join("|").toStdString();
}

// The editor works on its own copy of the slots: the main window's refreshes leave its unsaved
// choices alone, "Enregistrer" makes them the program's, and closing drops what was not saved.
TEST(EditeurFavoris, UnsavedSlotsOutliveARefreshAndGoWithTheEditor) {
    Poste p;
    p.inst.ecrireTexte("atelier.cfg", {"Atelier", "a3"});
    p.inst.ecrireTexte("listConf.ini", {"Atelier", p.chemin("atelier.cfg")});
    p.demarrer();
    enfant<QAction>(*p.f, "Editer1")->trigger();
    TForm5& e = *p.favoris;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    p.inst.dialogues.fichiers = {QString::fromStdString(p.chemin("atelier.cfg"))};
    QTest::mouseClick(enfant<QLabel>(e, "Image3"), Qt::LeftButton);
    // The refresh comes while slot 3 is chosen in the editor but not saved. If the editor shared
    // the session's slots, Label3 would fall back to the placeholder here.
    enfant<QTabBar>(*p.f, "TabControl1")->setCurrentIndex(1); // the main window refreshes
    EXPECT_EQ(enfant<QLabel>(e, "Label3")->text(), "Atelier");
    QTest::mouseClick(enfant<QPushButton>(e, "Button6"), Qt::LeftButton);
    const std::string na = "Favori non affect\xE9";
    EXPECT_EQ(p.inst.dossier.lire("listConf.ini"),
              crlf({"Atelier", p.chemin("atelier.cfg"), na, na, "Atelier", p.chemin("atelier.cfg"), na, na,
                    na, na}));
    EXPECT_EQ(bulles(*p.f).value(2), "favori 3:Atelier"); // the main window follows the save

    // Image6 clears slot 1 in the editor's copy only. With no save before the close, the session
    // and the main window both keep the path saved earlier.
    QTest::mouseClick(enfant<QLabel>(e, "Image6"), Qt::LeftButton);
    EXPECT_EQ(enfant<QLabel>(e, "Label1")->text(), nonAffecte);
    e.close(); // the title bar's close box
    EXPECT_TRUE(e.isHidden());
    EXPECT_EQ(bulles(*p.f).value(0), "favori 1:Atelier");
    EXPECT_EQ(p.inst.session.favoris()[0].chemin, p.chemin("atelier.cfg"));
}

TEST(EditeurFavoris, ASaveThatFailsOrAPathTheListCannotKeepIsReported) {
    Poste p;
    // A list cut short after one title is enough to start with, and its content is easy to
    // recognise after the save that fails.
    p.inst.ecrireTexte("listConf.ini", {"ancien"});
    p.demarrer();
    activer(*p.favoris);
    TForm5& e = *p.favoris;
    // The list is written with one byte per character, as \xE9 shows for the accent, and that
    // encoding has no place for this character, so a path holding it could not be read back.
    const std::string snowman = "\xE2\x98\x83.cfg";
    p.inst.dossier.ecrire(snowman, "titre\r\n");
    p.inst.dialogues.fichiers = {QString::fromStdString(p.chemin(snowman))};
    QTest::mouseClick(enfant<QLabel>(e, "Image1"), Qt::LeftButton);
    // The warning comes as soon as the file is chosen, before any save.
    ASSERT_EQ(p.inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(p.inst.dialogues.messages[0].titre, "Avertissement");
    EXPECT_EQ(p.inst.session.favoris()[0].chemin, "Favori non affecté");

    // The second half needs a folder whose rights can be withdrawn, and is skipped where they
    // cannot.
    if (brv::test::droitsDeDossier()) {
        {
            // The inner block ends the lock right after the click, so the folder is writable again
            // before the checks and the clean-up of the installation.
            LectureSeule verrou(p.inst.dossier.chemin());
            QTest::mouseClick(enfant<QPushButton>(e, "Button6"), Qt::LeftButton);
        }
        // A second message, after the warning of the file choice, and this one is an error. The
        // old list is intact and the editor stays open, so the choices are not lost.
        ASSERT_EQ(p.inst.dialogues.messages.size(), 2u);
        EXPECT_EQ(p.inst.dialogues.messages[1].texte, "Accès au fichier refusé.");
        EXPECT_EQ(p.inst.dialogues.messages[1].icone, Icone::Erreur);
        EXPECT_EQ(p.inst.dossier.lire("listConf.ini"), crlf({"ancien"}));
        EXPECT_TRUE(e.isVisible());
    }
}

// The window shows the session's standard, read from the file at start-up.
TEST(FenetreNorme, ShowsTheSessionsStandardAndValiderWritesWhatItShows) {
    struct Cas {
        const char* contenu; // nullptr: no file
        int element1, element2;
        std::string ecrit; // the third line "Valider" writes, unchanged
    };
    const Cas cas[] = {
        {nullptr, 1, 1, "&norme=us&change=0"},
        {"[a]\r\n[b]\r\n&norme=eu&change=1", 0, 0, "&norme=eu&change=1"},
        {"x=eu y=1", 0, 0, "&norme=eu&change=1"},
        {"&norme=EU&change=2", 1, 1, "&norme=us&change=0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.contenu ? c.contenu : "(absent)");
        InstallationTest inst;
        if (c.contenu) inst.dossier.ecrire("norme.ini", c.contenu);
        ASSERT_TRUE(inst.session.demarrer().reussi());
        TForm8 f(inst.session, inst.dialogues);
        EXPECT_TRUE(
            enfant<QRadioButton>(f, QStringLiteral("RadioGroup1Item%1").arg(c.element1))->isChecked());
        EXPECT_TRUE(
            enfant<QRadioButton>(f, QStringLiteral("RadioGroup2Item%1").arg(c.element2))->isChecked());
        activer(f);
        QTest::mouseClick(enfant<QPushButton>(f, "Button1"), Qt::LeftButton);
        EXPECT_EQ(inst.dossier.lire("norme.ini"), commentairesNorme + c.ecrit);
        EXPECT_EQ(inst.session.norme(), f.choix());
        EXPECT_TRUE(f.isHidden());
    }
}

// A choice left pending by the close box is not what the window shows when opened again: the
// session's standard is.
TEST(FenetreNorme, OpenedAgainItShowsTheStandardInEffect) {
    InstallationTest inst;
    inst.dossier.ecrire("norme.ini", "&norme=eu&change=1");
    ASSERT_TRUE(inst.session.demarrer().reussi());
    TForm8 f(inst.session, inst.dialogues);
    activer(f);
    choisir(enfant<QRadioButton>(f, "RadioGroup1Item1"));
    f.close();
    EXPECT_EQ(inst.dossier.lire("norme.ini"), "&norme=eu&change=1");
    activer(f);
    EXPECT_TRUE(enfant<QRadioButton>(f, "RadioGroup1Item0")->isChecked());
    EXPECT_EQ(f.choix(), (ValeursNorme{"eu", "1"}));
}

TEST(FenetreNorme, AnnulerRestoresTheValuesOfTheLastActivation) {
    InstallationTest inst;
    inst.dossier.ecrire("norme.ini", "&norme=eu&change=1");
    ASSERT_TRUE(inst.session.demarrer().reussi());
    TForm8 f(inst.session, inst.dialogues);
    activer(f);
    auto* us = enfant<QRadioButton>(f, "RadioGroup1Item1");
    auto* interdit = enfant<QRadioButton>(f, "RadioGroup2Item1");
    choisir(us);
    choisir(interdit);
    EXPECT_EQ(f.choix(), (ValeursNorme{"us", "0"}));
    QTest::mouseClick(enfant<QPushButton>(f, "Button2"), Qt::LeftButton);
    EXPECT_TRUE(f.isHidden());
    EXPECT_TRUE(enfant<QRadioButton>(f, "RadioGroup1Item0")->isChecked());
    EXPECT_TRUE(enfant<QRadioButton>(f, "RadioGroup2Item0")->isChecked());
    EXPECT_EQ(f.choix(), (ValeursNorme{"eu", "1"}));
    EXPECT_EQ(inst.dossier.lire("norme.ini"), "&norme=eu&change=1"); // nothing written

    // A choice made, then the window left and activated again: that choice is what "Annuler" restores.
    activer(f);
    choisir(us);
    QWidget autre;
    activer(autre);
    activer(f);
    choisir(interdit);
    QTest::mouseClick(enfant<QPushButton>(f, "Button2"), Qt::LeftButton);
    EXPECT_EQ(f.choix(), (ValeursNorme{"us", "1"}));
}

TEST(FenetreNorme, AWriteThatFailsIsReportedAndTheWindowStays) {
    InstallationTest inst;
    inst.dossier.ecrire("norme.ini", "&norme=eu&change=1");
    ASSERT_TRUE(inst.session.demarrer().reussi());
    TForm8 f(inst.session, inst.dialogues);
    activer(f);
    choisir(enfant<QRadioButton>(f, "RadioGroup1Item1"));
    // The folder read-only, or where folders have no rights (Windows) the file held open.
    const bool droits = brv::test::droitsDeDossier();
    {
        std::optional<LectureSeule> verrou;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (droits)
            verrou.emplace(inst.dossier.chemin());
        else
            tenu.emplace(inst.dossier.chemin() / "norme.ini");
        QTest::mouseClick(enfant<QPushButton>(f, "Button1"), Qt::LeftButton);
    }
    EXPECT_EQ(inst.dialogues.textes(),
              QStringList({droits ? "Accès au fichier refusé." : "Fichier ouvert par un autre programme."}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(inst.dossier.lire("norme.ini"), "&norme=eu&change=1");
    EXPECT_EQ(inst.session.norme(), (ValeursNorme{"eu", "1"}));
}

namespace {

// Pixels of the preview's stage near a colour.
int compter(TShockwaveFlashEx& apercu, QRgb couleur) {
    // The stage is found by its type among the preview's children, so the preview's own controls
    // are not counted. The format is fixed before counting so that the pixels compare with a QRgb
    // whatever the screen uses.
    const QImage image =
        apercu.findChild<SceneApercu*>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return brv::test::compter(image, couleur);
}

const QRgb rougeEu = qRgb(255, 0, 0), bleuUs = qRgb(0, 0, 255);

} // namespace

// The page's movie draws its EU clip red and its US clip blue. Both previews show the session's
// standard: the file is read at start-up only, and a standard validated shows at once.
TEST(ApercuEtNorme, BothPreviewsFollowTheSessionsStandardWithoutReadingTheFile) {
    Poste p;
    p.inst.dossier.ecrire("a5.swf", brv::test::filmClipsNommes());
    p.inst.dossier.ecrire("norme.ini", commentairesNorme + "&norme=eu&change=1");
    p.demarrer();
    TForm6 editeur(p.inst.session, p.inst.dialogues);
    p.f->show();
    editeur.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.f.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editeur));
    auto* apercu = enfant<TShockwaveFlashEx>(*p.f, "ShockwaveFlash1");
    auto* apercuEditeur = enfant<TShockwaveFlashEx>(editeur, "ShockwaveFlash1");

    enfant<QListWidget>(*p.f, "CheckListBox1")->setCurrentRow(2); // "Page A5", selected as with the keyboard
    enfant<QListWidget>(editeur, "ListBox3")->setCurrentRow(4);   // the editor lists hidden pages too
    for (auto* a : {apercu, apercuEditeur}) {
        ASSERT_TRUE(a->Movie().endsWith("a5.swf"));
        EXPECT_GT(compter(*a, rougeEu), 100);
        EXPECT_EQ(compter(*a, bleuUs), 0);
    }

    // The file changed by hand since the start is not what the previews follow.
    p.inst.dossier.ecrire("norme.ini", "&norme=us&change=1");
    emit apercu->OnMouseMove({}, {}, 40, 40);
    EXPECT_GT(compter(*apercu, rougeEu), 100);

    // A choice not yet validated changes nothing in the preview, and a preview does not undo it.
    enfant<QAction>(*p.f, "Norme1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.norme.get()));
    EXPECT_TRUE(enfant<QRadioButton>(*p.norme, "RadioGroup1Item0")->isChecked()); // the session's
    choisir(enfant<QRadioButton>(*p.norme, "RadioGroup1Item1"));
    emit apercu->OnMouseMove({}, {}, 41, 41);
    EXPECT_GT(compter(*apercu, rougeEu), 100);
    EXPECT_EQ(p.norme->choix().norme, "us");

    // Validated: both previews at once, with no pointer move; the file read by nobody after.
    QTest::mouseClick(enfant<QPushButton>(*p.norme, "Button1"), Qt::LeftButton);
    p.inst.dossier.ecrire("norme.ini", "&norme=eu&change=1");
    for (auto* a : {apercu, apercuEditeur}) {
        EXPECT_EQ(compter(*a, rougeEu), 0);
        EXPECT_GT(compter(*a, bleuUs), 100);
    }
    emit apercuEditeur->OnMouseMove({}, {}, 40, 40);
    EXPECT_GT(compter(*apercuEditeur, bleuUs), 100);
}

// The installation's compiled help when it is there and the desktop opens it; otherwise the
// program's own help window, never an error.
TEST(AideEtAPropos, HelpOpensTheCompiledHelpOrTheBuiltInWindow) {
    // Each case is run twice, by the tool button and then by the menu entry, with the same
    // expectations.
    struct Cas {
        const char* quoi;
        bool chm;
        std::deque<bool> ouvertures; // what the desktop answers, in turn
        bool fenetre;                // the built-in help window is shown
    };
    const Cas cas[] = {
        {"aide compilée", true, {true}, false},
        {"pas de lecteur d'aide compilée", true, {false}, true},
        {"aucune aide compilée", false, {}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Poste p;
        // The content does not matter, since the fake desktop notes the path it is given and
        // answers from ouvertures.
        if (c.chm) p.inst.dossier.ecrire("aide/configurateur.chm", "ITSF");
        p.demarrer();
        // A remote target changes nothing: the help is the installation's.
        brv::test::DossierTemp poste;
        // The session now points to another folder, while the path expected below is still built
        // from the first installation.
        p.inst.session.changerCible(poste.chemin().string());
        for (int essai = 0; essai < 2; ++essai) {
            // The second attempt must start like the first: help hidden, record emptied and the
            // answers, used up by the first attempt, put back.
            p.aide->hide();
            p.inst.dialogues.documentsOuverts.clear();
            p.inst.dialogues.ouvertures = c.ouvertures;
            if (essai == 0)
                QTest::mouseClick(enfant<QToolButton>(*p.f, "ToolButton6"), Qt::LeftButton);
            else
                enfant<QAction>(*p.f, "Aide1")->trigger(); // the menu entry does the same
            // Without a compiled help the desktop must not be asked at all, hence the empty list.
            // Both sides pass through cheminsQt before they are compared.
            const QStringList attendus =
                c.chm ? brv::test::cheminsQt({QString::fromStdString(p.chemin("aide/configurateur.chm"))})
                      : QStringList{};
            EXPECT_EQ(brv::test::cheminsQt(p.inst.dialogues.documentsOuverts), attendus);
            EXPECT_EQ(p.aide->isVisible(), c.fenetre);
            EXPECT_TRUE(p.inst.dialogues.messages.empty());
        }
    }
}

// The built-in document: a contents list and a section for each thing a user meets, with the
// captions the windows show.
TEST(AideEtAPropos, BuiltInHelpHoldsItsSections) {
    // The help window needs no installation, session or dialogues, so it is built alone.
    TFormAide aide;
    auto* texte = enfant<QTextBrowser>(aide, "TextBrowser1");
    // The plain text drops the markup, so a caption is found even when it is a link or a heading.
    // A caption renamed in a window has to change in the help and in this list too.
    const QString document = texte->toPlainText();
    for (const char* attendu : {"Sommaire",
                                "Premier démarrage",
                                "La fenêtre principale",
                                "Les commandes",
                                "Les autres fenêtres",
                                "Les postes de la salle",
                                "Les fichiers d'une installation",
                                "La ligne de commande",
                                "Quand un message apparaît",
                                "Charger une configuration",
                                "Enregistrer sous...",
                                "Importer configuration",
                                "Changer la cible",
                                "Vérifier l'installation",
                                "Afficher Configuration",
                                "Choix de la norme",
                                "Nouveau mot de passe",
                                "conf.ini",
                                "configuration.bv4",
                                "mdp.bin",
                                "postes.ini",
                                "--appliquer",
                                "--verifier",
                                "--reparer",
                                "--installation",
                                "Codes de sortie",
                                "Mot de passe incorrect"})
        EXPECT_TRUE(document.contains(QString::fromUtf8(attendu))) << attendu;
    EXPECT_FALSE(texte->accessibleName().isEmpty());
    EXPECT_EQ(aide.objectName(), "FormAide");
    // The contents' links lead inside the document.
    EXPECT_TRUE(texte->toHtml().contains("#commandes"));
}

TEST(AideEtAPropos, AboutShowsTheVersionAndOpensItsLinks) {
    Poste p;
    p.demarrer();
    enfant<QAction>(*p.f, "AproposduConfigurateur1")->trigger();
    TAboutBox& a = *p.aPropos;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    // Written out in full, so a new version of the program has to change this line as well.
    EXPECT_EQ(enfant<QLabel>(a, "Version")->text(), "Version 5.3");

    // The desktop accepts the first link and refuses the second, which is why one message is
    // expected below, and it must quote the address that did not open.
    p.inst.dialogues.ouvertures = {true, false};
    QTest::mouseClick(enfant<QLabel>(a, "Comments"), Qt::LeftButton);
    auto* second = enfant<QLabel>(a, "Label1");
    // The second link is used from the keyboard: with the focus on the label, Return does what a
    // click does on the first one.
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(p.inst.dialogues.documentsOuverts,
              QStringList({"https://www.brenaval.fr", "https://www.brenaval.fr/assistance"}));
    ASSERT_EQ(p.inst.dialogues.messages.size(), 1u);
    EXPECT_TRUE(p.inst.dialogues.messages[0].texte.contains("https://www.brenaval.fr/assistance"));

    QTest::mouseClick(enfant<QPushButton>(a, "OKButton"), Qt::LeftButton);
    EXPECT_TRUE(a.isHidden());
}
