#include "access/mot_de_passe.hpp"
#include "enfant.hpp"
#include "installation.hpp"
#include "plateforme_test.hpp"
#include "ui/tform2.hpp"
#include "ui/tform4.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using namespace brv;
using brv::test::enfant;
using brv::test::InstallationTest;
using brv::test::LectureSeule;

namespace {

// A new start of the installation: its own session, the main window stand-in following the
// session's gate as the main window does, and the prompt, which may close it.
struct Gate {
    InstallationTest& inst;
    Session session{brv::Installation(inst.dossier.chemin())};
    QWidget principale;
    std::unique_ptr<TForm2> prompt;
    explicit Gate(InstallationTest& i) : inst(i) {
        principale.setEnabled(false);
        session.suivre([this](unsigned) { principale.setEnabled(session.porteOuverte()); });
        principale.show();
        prompt = std::make_unique<TForm2>(session, principale, inst.dialogues);
    }
    bool essayer(const QString& saisie) {
        enfant<QLineEdit>(*prompt, "Edit2")->setText(saisie);
        QTest::mouseClick(enfant<QPushButton>(*prompt, "Button1"), Qt::LeftButton);
        return principale.isEnabled();
    }
};

void fixer(InstallationTest& inst, const std::optional<std::string>& mdp, bool reglage = true) {
    if (reglage) inst.dossier.ecrire("mdp_defaut.ini", "brv\r\n");
    std::filesystem::remove(inst.dossier.chemin() / "mdp.bin");
    if (mdp) inst.dossier.ecrire("mdp.bin", *mdp);
}

} // namespace

TEST(TForm2, GateCases) {
    struct Cas {
        std::optional<std::string> fichier; // content of mdp.bin, none: absent
        QStringList refuses;
        QString accepte; // empty with gateOuverte: no prompt at all
        bool ouverteDesLeDebut = false;
        bool reglage = true; // the installation has its own "mdp_defaut.ini"
    };
    const std::vector<Cas> cas{
        {std::nullopt, {"BRV", "brv ", "", "false"}, "brv"},
        // A real installation has neither file: the program's own default opens it, alone.
        {std::nullopt, {"BRV", "", "false", "abc"}, "brv", false, false},
        {"false\r\nautre\r\n", {}, {}, true},
        {" false\r\n", {"false", "False"}, " false"},
        {"False", {"false"}, "False"},
        {"\r\nsecret\r\n", {"secret"}, ""},
        {"", {"brv"}, ""},
    };
    for (const auto& c : cas) {
        InstallationTest inst;
        fixer(inst, c.fichier, c.reglage);
        Gate g(inst);
        const auto nom = c.fichier.value_or("(absent)");
        EXPECT_EQ(g.principale.isEnabled(), c.ouverteDesLeDebut) << nom;
        EXPECT_EQ(g.prompt->isVisible(), !c.ouverteDesLeDebut) << nom;
        if (c.ouverteDesLeDebut) continue;
        EXPECT_TRUE(inst.dialogues.messages.empty()) << nom;
        // The hint says a default is in effect exactly when there is no password file.
        const auto* indice = enfant<QLabel>(*g.prompt, "Label2");
        EXPECT_EQ(indice->isVisible(), !c.fichier.has_value()) << nom;
        EXPECT_TRUE(indice->text().contains("par défaut")) << nom;
        for (const auto& faux : c.refuses) {
            EXPECT_FALSE(g.essayer(faux)) << nom << " accepted " << faux.toStdString();
            EXPECT_EQ(inst.dialogues.messages.back().texte, "Mot de passe incorrect");
            EXPECT_EQ(enfant<QLineEdit>(*g.prompt, "Edit2")->text(), faux); // the entry stays as typed
        }
        EXPECT_TRUE(g.essayer(c.accepte)) << nom;
        EXPECT_FALSE(g.prompt->isVisible());
        EXPECT_TRUE(g.principale.isVisible()); // closing the prompt after success ends nothing
    }
}

TEST(TForm2, CancelOrCloseBeforeTheRightPasswordEndsTheRun) {
    for (bool parAnnuler : {true, false}) {
        InstallationTest inst;
        fixer(inst, std::nullopt);
        Gate g(inst);
        if (parAnnuler)
            QTest::mouseClick(enfant<QPushButton>(*g.prompt, "Button2"), Qt::LeftButton);
        else
            g.prompt->close();
        EXPECT_FALSE(g.principale.isVisible());
    }
}

// The prompt answers the keyboard as a dialog: Enter in the entry is "Ok", Escape is "Annuler";
// Enter on a focused "Annuler" is that button's.
TEST(TForm2, EnterIsOkAndEscapeIsCancel) {
    struct Cas {
        const char* saisie;
        const char* focus; // the control that has the focus
        int touche;
        bool ouverte, visible;
    };
    const std::vector<Cas> cas{
        {"brv", "Edit2", Qt::Key_Return, true, true},     {"brv", "Edit2", Qt::Key_Enter, true, true},
        {"faux", "Edit2", Qt::Key_Return, false, true},   {"brv", "Edit2", Qt::Key_Escape, false, false},
        {"brv", "Button2", Qt::Key_Return, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.saisie) + " " + c.focus + " " + std::to_string(c.touche));
        InstallationTest inst;
        fixer(inst, std::nullopt);
        Gate g(inst);
        enfant<QLineEdit>(*g.prompt, "Edit2")->setText(c.saisie);
        QWidget* focus = g.prompt->findChild<QWidget*>(c.focus);
        ASSERT_NE(focus, nullptr);
        focus->setFocus();
        QTest::keyClick(focus, static_cast<Qt::Key>(c.touche));
        EXPECT_EQ(g.principale.isEnabled(), c.ouverte);
        EXPECT_EQ(g.principale.isVisible(), c.visible);
    }
}

TEST(TForm2, UnreadablePasswordFileKeepsTheGateClosed) {
    InstallationTest inst;
    fixer(inst, std::nullopt);
    std::filesystem::create_directory(inst.dossier.chemin() / "mdp.bin");
    Gate g(inst);
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].titre, "Configurateur Brv");
    EXPECT_EQ(inst.dialogues.messages[0].texte, "Accès au fichier refusé.");
    EXPECT_TRUE(g.prompt->isVisible());
    for (const QString s : {"brv", "", "false"})
        EXPECT_FALSE(g.essayer(s));
    QTest::mouseClick(enfant<QPushButton>(*g.prompt, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(g.principale.isVisible());
}

TEST(TForm4, SavedPasswordOpensTheNextStartAndOnlyIt) {
    InstallationTest inst;
    fixer(inst, std::nullopt);
    TForm4 f(inst.session, inst.dialogues);
    f.show();
    enfant<QLineEdit>(f, "Edit2")->setText("nouveau");
    enfant<QLineEdit>(f, "Edit3")->setText("nouveaU");
    QTest::mouseClick(enfant<QPushButton>(f, "Button1"), Qt::LeftButton);
    EXPECT_EQ(inst.dialogues.messages.back().texte, "Veuillez entrer une nouvelle fois le mot de passe.");
    EXPECT_FALSE(inst.dossier.existe("mdp.bin"));
    EXPECT_TRUE(f.isVisible());

    enfant<QLineEdit>(f, "Edit3")->setText("nouveau");
    QTest::mouseClick(enfant<QPushButton>(f, "Button1"), Qt::LeftButton);
    EXPECT_EQ(inst.dialogues.messages.back().texte, "Le mot de passe est sauvegardé.");
    EXPECT_FALSE(f.isVisible());
    const auto ligne = inst.dossier.lire("mdp.bin");
    EXPECT_TRUE(ligne.starts_with("$argon2id$")) << ligne;
    EXPECT_EQ(ligne.find("nouveau"), std::string::npos);

    Gate g(inst);
    EXPECT_FALSE(g.essayer("brv"));
    EXPECT_TRUE(g.essayer("nouveau"));
}

TEST(TForm4, EveryControlIsNamedForScreenReaders) {
    InstallationTest inst;
    fixer(inst, std::nullopt);
    Gate g(inst);
    TForm4 f(inst.session, inst.dialogues);
    EXPECT_EQ(brv::test::controlesSansNom(*g.prompt), QStringList());
    EXPECT_EQ(brv::test::controlesSansNom(f), QStringList());
    EXPECT_EQ(brv::test::controlesSansIdentifiant(*g.prompt), QStringList());
    EXPECT_EQ(brv::test::controlesSansIdentifiant(f), QStringList());
    EXPECT_EQ(brv::test::libellesCoupes(*g.prompt), QStringList());
    EXPECT_EQ(brv::test::libellesCoupes(f), QStringList());
    EXPECT_EQ(enfant<QLineEdit>(*g.prompt, "Edit2")->accessibleName(), "Saisissez  votre mot de passe :");
}

TEST(TForm4, DisableWritesFalseWhateverTheEntries) {
    InstallationTest inst;
    fixer(inst, std::nullopt);
    TForm4 f(inst.session, inst.dialogues);
    f.show();
    enfant<QLineEdit>(f, "Edit2")->setText("a");
    enfant<QLineEdit>(f, "Edit3")->setText("b");
    QTest::mouseClick(enfant<QPushButton>(f, "Button3"), Qt::LeftButton);
    EXPECT_EQ(inst.dialogues.messages.back().texte, "Le mot de passe est désactivé.");
    EXPECT_EQ(inst.dossier.lire("mdp.bin"), "false\r\n");
    Gate g(inst);
    EXPECT_TRUE(g.principale.isEnabled());
    EXPECT_FALSE(g.prompt->isVisible());
}

TEST(TForm4, ReadOnlyFolderShowsTheErrorAndKeepsTheWindowOpen) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    InstallationTest inst;
    fixer(inst, std::string("ancien\r\n"));
    TForm4 f(inst.session, inst.dialogues);
    f.show();
    {
        LectureSeule ls(inst.dossier.chemin());
        QTest::mouseClick(enfant<QPushButton>(f, "Button3"), Qt::LeftButton);
    }
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].texte, "Accès au fichier refusé.");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(inst.dossier.lire("mdp.bin"), "ancien\r\n");
}
