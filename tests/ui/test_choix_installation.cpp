#include "dialogues_factices.hpp"
#include "dossier_temp.hpp"
#include "ui/choix_installation.hpp"

#include <QSettings>
#include <gtest/gtest.h>

using namespace brv;
using brv::test::DialoguesFactices;
using brv::test::DossierTemp;

namespace {

// A start from `depart`, settings kept in a file of the test's own folder.
struct Demarrage {
    DossierTemp reglagesDossier, vide, installation;
    DialoguesFactices dialogues;
    QSettings reglages{QString::fromStdString(reglagesDossier.texte() + "reglages.ini"),
                       QSettings::IniFormat};
    std::optional<Installation> etablie;
    std::filesystem::path depart;

    Demarrage() { installation.ecrire("conf.ini", "1\r\n"); }
    bool demarrer(const std::filesystem::path& dossier, std::optional<QString> option = std::nullopt) {
        dialogues.messages.clear();
        depart = dossier;
        etablie = etablirInstallation(dialogues, option, depart, reglages);
        return etablie.has_value();
    }
    // The folder the program works in: the one settled, or where it started when the user declined.
    std::filesystem::path courant() const { return etablie ? etablie->dossier() : depart; }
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

    // A folder's name with accents and an apostrophe is the folder itself, on every platform.
    d.installation.ecrire("Cours d'\xC3\xA9lectricit\xC3\xA9/conf.ini", "1\r\n");
    const QString accentue =
        QString::fromStdString(d.installation.texte()) + QStringLiteral("Cours d'électricité");
    EXPECT_TRUE(d.demarrer(d.vide.chemin(), accentue));
    EXPECT_EQ(d.courant(),
              d.installation.chemin() / std::filesystem::path(accentue.toStdU16String()).filename());
    EXPECT_TRUE(d.dialogues.messages.empty());
}

// "Choisir le dossier du didacticiel...": a folder that is an installation is remembered for the
// next starts and the user is told when it takes effect; any other is refused and nothing changes.
TEST(ChoixInstallation, TheRememberedFolderIsChangedFromTheProgram) {
    Demarrage d;
    d.dialogues.dossiers = {QString::fromStdString(d.vide.chemin().string())};
    EXPECT_FALSE(retenirInstallation(d.dialogues, nullptr, Installation(d.vide.chemin()), d.reglages));
    ASSERT_EQ(d.dialogues.messages.size(), 1u);
    EXPECT_EQ(d.dialogues.messages[0].icone, Icone::Erreur);
    EXPECT_TRUE(d.dialogues.messages[0].texte.contains("« conf.ini »"));
    EXPECT_FALSE(d.reglages.contains(cleInstallation));

    d.dialogues.messages.clear();
    d.dialogues.dossiers = {QString::fromStdString(d.installation.chemin().string())};
    EXPECT_TRUE(retenirInstallation(d.dialogues, nullptr, Installation(d.vide.chemin()), d.reglages));
    EXPECT_EQ(d.reglages.value(cleInstallation).toString().toStdString(), d.installation.chemin().string());
    ASSERT_EQ(d.dialogues.messages.size(), 1u);
    EXPECT_TRUE(d.dialogues.messages[0].texte.contains("prochain démarrage"));
    EXPECT_TRUE(d.demarrer(d.vide.chemin()));
    EXPECT_EQ(d.courant(), d.installation.chemin());

    d.dialogues.messages.clear();
    EXPECT_FALSE(
        retenirInstallation(d.dialogues, nullptr, Installation(d.vide.chemin()), d.reglages)); // cancelled
    EXPECT_TRUE(d.dialogues.messages.empty());
}
