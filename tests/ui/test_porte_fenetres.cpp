// The password gate seen from outside the program: with the prompt up, nothing that a screen
// reader or a second program can press through the accessibility interface writes a file.
#include "dossier_temp.hpp"
#include "enfant.hpp"
#include "installation.hpp"
#include "ui/tform1.hpp"
#include "ui/tform2.hpp"
#include "ui/tform4.hpp"
#include "ui/tform5.hpp"
#include "ui/tform8.hpp"
#include "ui/tformsalle.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace brv;
using brv::test::enfant;
using brv::test::InstallationTest;

namespace {

// A start of the installation as the program makes it: its own session, the windows in their
// order, the prompt over the main window.
struct Demarrage {
    InstallationTest& inst;
    Session session{brv::Installation(inst.dossier.chemin())};
    TForm1 form1{session, inst.dialogues};
    TForm5 form5{session, inst.dialogues};
    TForm2 form2{session, form1, inst.dialogues};
    TForm4 form4{session, inst.dialogues};
    TForm8 form8{session, inst.dialogues};
    TFormSalle salle{session, inst.dialogues};
    explicit Demarrage(InstallationTest& i) : inst(i) {
        form1.show();
        form1.relier({.nouveauMotDePasse = &form4, .favoris = &form5, .norme = &form8, .salle = &salle});
    }
};

// Every answer a command could want, so that one that got through would write.
void toutAccepter(InstallationTest& inst) {
    const QString cfg = QString::fromStdString((inst.dossier.chemin() / "pirate.cfg").string());
    inst.dossier.ecrire("pirate.cfg", "Pirate\r\n");
    for (int i = 0; i < 100; ++i) {
        inst.dialogues.reponses.push_back(Reponse::Oui);
        inst.dialogues.fichiers.push_back(cfg);
        inst.dialogues.dossiers.push_back(QString::fromStdString(inst.dossier.texte()));
        inst.dialogues.saisies.push_back(QStringLiteral("Pirate"));
    }
}

// Presses every action of every accessible object under `racine`, as an AT-SPI client can.
void toutPresser(QAccessibleInterface* racine, int profondeur = 0) {
    if (!racine || profondeur > 12) return;
    if (auto* actions = racine->actionInterface())
        for (const QString& nom : actions->actionNames())
            actions->doAction(nom);
    for (int i = 0; i < racine->childCount(); ++i)
        toutPresser(racine->child(i), profondeur + 1);
}

// Whether the accessibility interface reports every menu entry of the window as disabled, but
// "Quitter".
QStringList entreesActives(QAccessibleInterface* racine, int profondeur = 0) {
    QStringList actives;
    if (!racine || profondeur > 12) return actives;
    if (racine->role() == QAccessible::MenuItem && !racine->state().disabled &&
        racine->text(QAccessible::Name) != QStringLiteral("Quitter"))
        actives << racine->text(QAccessible::Name);
    for (int i = 0; i < racine->childCount(); ++i)
        actives << entreesActives(racine->child(i), profondeur + 1);
    return actives;
}

} // namespace

TEST(Porte, NothingPressedThroughTheAccessibilityInterfaceWritesWhileThePromptIsUp) {
    for (const bool illisible : {false, true}) {
        SCOPED_TRACE(illisible ? "unreadable password file" : "secret password");
        InstallationTest inst;
        std::filesystem::remove(inst.dossier.chemin() / "mdp.bin");
        if (illisible)
            std::filesystem::create_directory(inst.dossier.chemin() / "mdp.bin");
        else
            inst.dossier.ecrire("mdp.bin", "secret\r\n");
        toutAccepter(inst);
        const std::string avant = inst.dossier.instantane();
        Demarrage d(inst);
        ASSERT_TRUE(d.form2.isVisible());
        ASSERT_FALSE(d.session.porteOuverte());
        EXPECT_FALSE(d.form1.isEnabled());
        EXPECT_EQ(entreesActives(QAccessible::queryAccessibleInterface(&d.form1)), QStringList());
        for (QAction* a : d.form1.findChildren<QAction*>())
            if (a->text() != QStringLiteral("Quitter")) {
                EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
            }
        // Twice, in case the first pass showed a window of its own.
        for (int passe = 0; passe < 2; ++passe) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &d.form2 && w->isVisible()) toutPresser(QAccessible::queryAccessibleInterface(w));
            for (QAction* a : d.form1.findChildren<QAction*>())
                a->trigger();
            QApplication::processEvents();
        }
        EXPECT_TRUE(inst.dossier.instantane() == avant) << "written without the password";
        EXPECT_FALSE(d.form4.isVisible());
        EXPECT_FALSE(d.form8.isVisible());
        EXPECT_FALSE(d.salle.isVisible());
    }
}

TEST(Porte, TheMissingActivationFileIsAskedAboutOnlyOnceThePasswordIsGiven) {
    InstallationTest inst;
    inst.dossier.ecrire("mdp.bin", "secret\r\n");
    std::filesystem::remove(inst.dossier.chemin() / "configuration.bv4");
    inst.dialogues.reponses = {Reponse::Oui};
    const std::string avant = inst.dossier.instantane();
    Demarrage d(inst);
    QApplication::processEvents();
    EXPECT_EQ(inst.dialogues.textes(), QStringList());
    EXPECT_TRUE(inst.dossier.instantane() == avant) << "written without the password";

    enfant<QLineEdit>(d.form2, "Edit2")->setText(QStringLiteral("secret"));
    QTest::mouseClick(enfant<QPushButton>(d.form2, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(d.form2.isVisible());
    EXPECT_TRUE(d.form1.isEnabled());
    QApplication::processEvents();
    ASSERT_FALSE(inst.dialogues.messages.empty());
    EXPECT_EQ(inst.dialogues.messages[0].texte,
              "Le poste distant ne contient pas les fichiers nécessaires, voulez vous les transférer ?");
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), "Configuration compl\xE8te\r\n");
    // Past the gate, the window's commands are offered again.
    EXPECT_TRUE(enfant<QAction>(d.form1, "Enregistrersous1")->isEnabled());
}
