#include "dialogues_factices.hpp"
#include "dossier_temp.hpp"
#include "ui/choix_installation.hpp"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

using namespace brv;
using brv::test::DialoguesFactices;
using brv::test::DossierTemp;

namespace {

// A start from `depart`, settings kept in a file of the test's own folder; the working directory
// comes back at the end.
struct Demarrage {
    DossierTemp reglagesDossier, vide, installation;
    QString ancien = QDir::currentPath();
    DialoguesFactices dialogues;
    QSettings reglages{QString::fromStdString(reglagesDossier.texte() + "reglages.ini"),
                       QSettings::IniFormat};

    Demarrage() { installation.ecrire("conf.ini", "1\r\n"); }
    ~Demarrage() { QDir::setCurrent(ancien); }
    bool demarrer(const std::filesystem::path& depart, std::optional<QString> option = std::nullopt) {
        QDir::setCurrent(QString::fromStdString(depart.string()));
        dialogues.messages.clear();
        return etablirInstallation(dialogues, option, reglages);
    }
    std::filesystem::path courant() const { return std::filesystem::current_path(); }
};

} // namespace

TEST(ChoixInstallation, StartedInAnInstallationNothingChanges) {
    Demarrage d;
    EXPECT_TRUE(d.demarrer(d.installation.chemin()));
    EXPECT_EQ(d.courant(), d.installation.chemin());
    EXPECT_TRUE(d.dialogues.messages.empty());
    EXPECT_FALSE(d.reglages.contains(cleInstallation));
}

TEST(ChoixInstallation, ElsewhereItSaysWhatIsMissingOffersTheChooserAndRemembersTheChoice) {
    Demarrage d;
    // A first choice that is no installation is told again; the second one is taken.
    d.dialogues.reponses = {Reponse::Oui, Reponse::Oui};
    d.dialogues.dossiers = {QString::fromStdString(d.vide.chemin().string()),
                            QString::fromStdString(d.installation.chemin().string())};
    EXPECT_TRUE(d.demarrer(d.vide.chemin()));
    EXPECT_EQ(d.courant(), d.installation.chemin());
    ASSERT_EQ(d.dialogues.messages.size(), 2u);
    const QString texte = d.dialogues.messages[0].texte;
    EXPECT_TRUE(texte.contains("« conf.ini »")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QString::fromStdString(d.vide.chemin().string()))) << texte.toStdString();
    EXPECT_EQ(d.dialogues.messages[0].boutons, Boutons::OuiNon);

    // The next start from the same place goes straight to the folder chosen.
    EXPECT_TRUE(d.demarrer(d.vide.chemin()));
    EXPECT_EQ(d.courant(), d.installation.chemin());
    EXPECT_TRUE(d.dialogues.messages.empty());

    // A remembered folder that is no longer an installation is asked for again; "Non" starts where
    // the program is, as before.
    std::filesystem::remove(d.installation.chemin() / "conf.ini");
    EXPECT_FALSE(d.demarrer(d.vide.chemin()));
    EXPECT_EQ(d.courant(), d.vide.chemin());
    EXPECT_EQ(d.dialogues.messages.size(), 1u);
}

TEST(ChoixInstallation, TheOptionNamesTheFolderAndIsCheckedLikeAChoice) {
    Demarrage d;
    EXPECT_TRUE(d.demarrer(d.vide.chemin(), QString::fromStdString(d.installation.chemin().string())));
    EXPECT_EQ(d.courant(), d.installation.chemin());
    EXPECT_TRUE(d.dialogues.messages.empty());
    EXPECT_FALSE(d.reglages.contains(cleInstallation));

    EXPECT_FALSE(d.demarrer(d.installation.chemin(), QString::fromStdString(d.vide.chemin().string())));
    ASSERT_EQ(d.dialogues.messages.size(), 1u);
    EXPECT_TRUE(d.dialogues.messages[0].texte.contains(QString::fromStdString(d.vide.chemin().string())));
}

// "Choisir le dossier du didacticiel...": a folder that is an installation is remembered for the
// next starts and the user is told when it takes effect; any other is refused and nothing changes.
TEST(ChoixInstallation, TheRememberedFolderIsChangedFromTheProgram) {
    Demarrage d;
    d.dialogues.dossiers = {QString::fromStdString(d.vide.chemin().string())};
    EXPECT_FALSE(retenirInstallation(d.dialogues, nullptr, d.reglages));
    ASSERT_EQ(d.dialogues.messages.size(), 1u);
    EXPECT_EQ(d.dialogues.messages[0].icone, Icone::Erreur);
    EXPECT_TRUE(d.dialogues.messages[0].texte.contains("« conf.ini »"));
    EXPECT_FALSE(d.reglages.contains(cleInstallation));

    d.dialogues.messages.clear();
    d.dialogues.dossiers = {QString::fromStdString(d.installation.chemin().string())};
    EXPECT_TRUE(retenirInstallation(d.dialogues, nullptr, d.reglages));
    EXPECT_EQ(d.reglages.value(cleInstallation).toString().toStdString(), d.installation.chemin().string());
    ASSERT_EQ(d.dialogues.messages.size(), 1u);
    EXPECT_TRUE(d.dialogues.messages[0].texte.contains("prochain démarrage"));
    EXPECT_TRUE(d.demarrer(d.vide.chemin()));
    EXPECT_EQ(d.courant(), d.installation.chemin());

    d.dialogues.messages.clear();
    EXPECT_FALSE(retenirInstallation(d.dialogues, nullptr, d.reglages)); // cancelled
    EXPECT_TRUE(d.dialogues.messages.empty());
}
