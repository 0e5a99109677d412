#include "enfant.hpp"
#include "installation.hpp"
#include "listes.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace brv;
using brv::test::coches;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;

namespace {

// The installation of the window tests, whose pack page h2 is disabled too, so that an import
// visibly leaves the pack alone.
struct Fenetre {
    InstallationTest inst;
    DossierTemp imports; // the import files live apart from the courseware
    std::unique_ptr<TForm1> f;
    Fenetre() {
        inst.ecrireTexte("configuration.bv4", {"Titre test", "a3", "h2"});
        // The disk must agree with the list above before the window is built: a disabled page's
        // movie ends in .swx, an enabled one's in .swf.
        std::filesystem::rename(inst.dossier.chemin() / "h2.swf", inst.dossier.chemin() / "h2.swx");
        f = std::make_unique<TForm1>(inst.session, inst.dialogues);
        f->setEnabled(true);
    }
    // The path is queued before the action runs, because the file dialog takes its answer from
    // there during trigger().
    std::string importer(const std::string& nom, const std::string& octets) {
        const auto chemin = imports.ecrire(nom, octets).string();
        inst.dialogues.fichiers = {QString::fromStdString(chemin)};
        enfant<QAction>(*f, "Importerconfiguration1")->trigger();
        return chemin;
    }
};

// After the title, a record is a page name, a line of text and a state. The expected results show
// the rules: " 0 " disables sub\a1 and a5, the bare "0" leaves a6 enabled, and the stray line
// "inconnu" does not shift the record after it.
const std::string importDemo = "Import \xE9t\xE9\r\nsub\\a1\r\nCapteur\r\n 0 \r\ninconnu\r\n"
                               "a5\r\nD\r\n 0 \r\nh1\r\nH\r\n 0 \r\na6\r\nD\r\n0\r\n";

} // namespace

TEST(Import, AppliesTheFileToTheMainCatalogueAndWritesTheCfgBesideIt) {
    Fenetre w;
    const auto chemin = w.importer("atelier.brv", importDemo);
    EXPECT_TRUE(w.inst.dialogues.messages.empty()) << w.inst.dialogues.textes().join("|").toStdString();
    EXPECT_EQ(w.inst.dialogues.filtres, QStringList{"Fichier BRV|*.brv|"});

    // a3 is enabled again (no record names it), the pack's h2 keeps its flag, h1 is not touched.
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "Import \xE9t\xE9\r\nsub\\a1\r\na5\r\nh2\r\n");
    for (const auto* f : {"sub/a1.swx", "a3.swf", "a5.swx", "a6.swf", "h1.swf", "h2.swx"})
        EXPECT_TRUE(w.inst.dossier.existe(f)) << f;
    // The .cfg is the reverse of configuration.bv4: it lists the enabled pages, including the
    // pack's h1 and also a2 and a4, which have no row in the window.
    EXPECT_EQ(w.imports.lire("atelier.cfg"), "Import \xE9t\xE9\r\na2\r\na3\r\na4\r\na6\r\ng1\r\nh1\r\n");
    EXPECT_EQ(w.imports.lire("atelier.brv"), importDemo);
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Import été");
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 1, 0, 1}));
}

TEST(Import, AFileNamedWithoutBrvGetsCfgAppended) {
    Fenetre w;
    w.importer("ATELIER.BRV", importDemo);
    EXPECT_EQ(w.imports.lire("ATELIER.BRV"), importDemo);
    // The suffix is matched with its case, so ".BRV" is kept and the import file is not
    // overwritten. 12 is the length of the first line: 10 single-byte characters, then CR and LF.
    EXPECT_EQ(w.imports.lire("ATELIER.BRV.cfg").substr(0, 12), "Import \xE9t\xE9\r\n");
}

TEST(Import, CancelOrAFailureLeavesWindowMemoryAndDiskAsTheyWere) {
    struct Cas {
        const char* quoi;
        std::optional<QString> choix; // nothing: the dialog is cancelled
        bool cibleLectureSeule;
        QString erreur; // the one error box, or none
    };
    const std::vector<Cas> cas{
        {"cancel", std::nullopt, false, ""},
        {"missing import file", QString("absent.brv"), false, "Fichier introuvable."},
        {"read-only target", QString("atelier.brv"), true, "Accès au fichier refusé."},
    };
    for (const auto& c : cas) {
        if (c.cibleLectureSeule && !brv::test::droitsDeDossier()) continue;
        Fenetre w;
        w.imports.ecrire("atelier.brv", importDemo);
        const auto avant = w.inst.dossier.instantane();
        const auto drapeauxAvant = drapeaux(w.inst.session.catalogues());
        if (c.choix) w.inst.dialogues.fichiers = {QString::fromStdString(w.imports.texte()) + *c.choix};
        {
            // Read-only just while the command runs: the tick further down has to write in the
            // same folder.
            std::optional<LectureSeule> protection;
            if (c.cibleLectureSeule) protection.emplace(w.inst.dossier.chemin());
            enfant<QAction>(*w.f, "Importerconfiguration1")->trigger();
        }
        const QStringList attendus = c.erreur.isEmpty() ? QStringList() : QStringList{c.erreur};
        EXPECT_EQ(w.inst.dialogues.textes(), attendus) << c.quoi;
        EXPECT_EQ(w.inst.dossier.instantane(), avant) << c.quoi;
        // In the read-only case the import folder is still writable, so a .cfg here would mean it
        // was written before the target.
        EXPECT_FALSE(w.imports.existe("atelier.cfg")) << c.quoi;
        EXPECT_EQ(drapeaux(w.inst.session.catalogues()), drapeauxAvant) << c.quoi;
        EXPECT_EQ(w.inst.session.titre(), "Titre test") << c.quoi;
        EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Titre test") << c.quoi;

        // The next tick writes the flags the user sees, not those of the file that failed.
        enfant<QListWidget>(*w.f, "CheckListBox1")->item(3)->setCheckState(Qt::Unchecked);
        // The literal is cut after \xE9 because a hexadecimal escape takes in the hex digits that
        // follow, and the next letter is an "e".
        EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "non sauvegard\xE9"
                                                            "e\r\na3\r\na6\r\nh2\r\n")
            << c.quoi;
    }
}

TEST(Import, ACfgThatCannotBeWrittenIsReportedOnceTheTargetHoldsTheImport) {
    Fenetre w;
    // A folder named atelier.cfg, with a file in it, makes the write of the .cfg fail while the
    // target stays writable.
    w.imports.ecrire("atelier.cfg/occupe", "");
    w.importer("atelier.brv", importDemo);
    EXPECT_EQ(w.inst.dialogues.textes(), QStringList{"Accès au fichier refusé."});
    EXPECT_EQ(w.inst.dossier.lire("configuration.bv4"), "Import \xE9t\xE9\r\nsub\\a1\r\na5\r\nh2\r\n");
    // The window shows what the target now holds.
    EXPECT_EQ(enfant<QLabel>(*w.f, "Label3")->text(), "Import été");
    EXPECT_EQ(coches(enfant<QListWidget>(*w.f, "CheckListBox1")), std::vector<int>({0, 1, 0, 1}));
}

TEST(Rapport, BothCommandsWriteTheReportInTheInstallationFolderAndOpenIt) {
    Fenetre w;
    const std::string attendu =
        "{\\rtf1\\ansi\\ansicpg1252 Liste des pages actives pour la configuration : Titre "
        "test\\par\r\n"
        "\\b   Capteurs\\b0\\par\r\n"
        "            Page A1\\par\r\n"
        "            Page A5\\par\r\n"
        "            Page A6\\par\r\n"
        "\\b Grafcet\\b0\\par\r\n"
        "            Page G1\\par\r\n" +
        std::string(50, '*') + "\\par\r\n*                Pack Hydraulique                *\\par\r\n" +
        std::string(50, '*') +
        "\\par\r\n"
        "\\b Hydraulique\\b0\\par\r\n"
        "            Page H1\\par\r\n"
        "}\r\n";
    const QString rapport = QString::fromStdString(w.inst.dossier.texte() + "configuration.rtf");
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton18"), Qt::LeftButton);
    EXPECT_EQ(w.inst.dossier.lire("configuration.rtf"), attendu);
    EXPECT_EQ(w.inst.dialogues.documentsOuverts, QStringList{rapport});
    EXPECT_TRUE(w.inst.dialogues.messages.empty());

    // Without an application for RTF documents, the user is told where the report is.
    w.inst.dialogues.ouvertures = {false};
    w.inst.dossier.ecrire("configuration.rtf", "ancien");
    enfant<QAction>(*w.f, "AfficherConfiguration1")->trigger();
    EXPECT_EQ(w.inst.dossier.lire("configuration.rtf"), attendu);
    ASSERT_EQ(w.inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(w.inst.dialogues.messages[0].titre, "Avertissement");
    EXPECT_EQ(w.inst.dialogues.messages[0].icone, Icone::Avertissement);
    EXPECT_TRUE(w.inst.dialogues.messages[0].texte.contains("RTF"));
    EXPECT_TRUE(w.inst.dialogues.messages[0].texte.contains(rapport));
}

TEST(Rapport, AReportThatCannotBeWrittenIsNotOpened) {
    Fenetre w;
    // A folder takes the report's name, so the file cannot be created.
    w.inst.dossier.ecrire("configuration.rtf/dedans", "");
    QTest::mouseClick(enfant<QToolButton>(*w.f, "ToolButton18"), Qt::LeftButton);
    EXPECT_EQ(w.inst.dialogues.textes(), QStringList{"Accès au fichier refusé."});
    EXPECT_EQ(w.inst.dialogues.messages[0].titre, "Configurateur Brv");
    EXPECT_TRUE(w.inst.dialogues.documentsOuverts.isEmpty());
}
