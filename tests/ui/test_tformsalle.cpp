#include "ui/tformsalle.hpp"

#include "activation/activation.hpp"
#include "enfant.hpp"
#include "installation.hpp"
#include "plateforme_test.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

using namespace brv;
using brv::test::crlf;
using brv::test::enfant;
using brv::test::InstallationTest;
namespace fs = std::filesystem;

namespace {

// The installation's catalogues and flags, as the main window has them after start-up.
void demarrer(InstallationTest& inst) {
    ASSERT_TRUE(inst.session.demarrer().reussi());
    inst.session.lireActivationCible();
}

// A station below the installation with every movie enabled (without the pack's when `pack` is
// false), writable by anyone so that a run as root that gives up its user for a read-only station
// still writes the others.
std::string poste(const InstallationTest& inst, const std::string& nom, bool pack = true) {
    inst.dossier.ecrire(nom + "/configuration.bv4", crlf({"Ancienne"}));
    auto films = InstallationTest::fichiersPrincipaux();
    if (pack) films.insert(films.end(), {"h1", "h2"});
    for (const auto& f : films)
        inst.dossier.ecrire(nom + "/" + f + ".swf", "film");
    for (auto& e : fs::recursive_directory_iterator(inst.dossier.chemin() / nom))
        fs::permissions(e.path(), fs::perms::all);
    fs::permissions(inst.dossier.chemin() / nom, fs::perms::all);
    return (inst.dossier.chemin() / nom).string();
}

QStringList etats(const QWidget& w) {
    QStringList t;
    auto* liste = enfant<QTreeWidget>(w, "ListePostes");
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        t << liste->topLevelItem(i)->text(2);
    return t;
}

bool attendreFin(QSignalSpy& fin) {
    return fin.count() > 0 || fin.wait(30000);
}

} // namespace

TEST(TFormSalle, ListeDesPostesLueUneFoisSignaleeAjoutEtRetraitEcritsSurLeDisque) {
    InstallationTest inst;
    demarrer(inst);
    inst.ecrireTexte("postes.ini", {"P1|/salle/p1", "cassée", "P2|/salle/p2"});
    TFormSalle f(inst.session, inst.dialogues);
    EXPECT_TRUE(brv::test::controlesSansNom(f).isEmpty())
        << brv::test::controlesSansNom(f).join(", ").toStdString();
    EXPECT_EQ(brv::test::controlesSansIdentifiant(f), QStringList());
    f.ouvrir();
    f.ouvrir();
    ASSERT_EQ(inst.dialogues.messages.size(), 1u); // the damaged line is told once
    EXPECT_EQ(inst.dialogues.messages[0].texte,
              "Ligne 2 du fichier des postes : il manque « | » entre le nom et le dossier, ignorée");
    EXPECT_EQ(enfant<QTreeWidget>(f, "ListePostes")->topLevelItemCount(), 2);

    const auto p3 = poste(inst, "p3");
    inst.dialogues.dossiers.push_back(QString::fromStdString(p3));
    inst.dialogues.saisies.push_back(QStringLiteral("Poste élève"));
    QTest::mouseClick(enfant<QPushButton>(f, "ButtonAjouter"), Qt::LeftButton);
    EXPECT_EQ(inst.dossier.lire("postes.ini"),
              crlf({"P1|/salle/p1", "P2|/salle/p2", "Poste \xE9l\xE8ve|" + p3}));

    auto* liste = enfant<QTreeWidget>(f, "ListePostes");
    liste->setCurrentItem(liste->topLevelItem(0));
    QTest::mouseClick(enfant<QPushButton>(f, "ButtonRetirer"), Qt::LeftButton);
    EXPECT_EQ(inst.dossier.lire("postes.ini"), crlf({"P2|/salle/p2", "Poste \xE9l\xE8ve|" + p3}));
    EXPECT_EQ(liste->topLevelItemCount(), 2);
}

// With no station the bar is idle and says so: an empty range would animate it as if busy.
TEST(TFormSalle, SansPosteLaBarreAuReposLeDit) {
    InstallationTest inst;
    demarrer(inst);
    TFormSalle f(inst.session, inst.dialogues);
    f.ouvrir();
    auto* barre = enfant<QProgressBar>(f, "BarreProgression");
    EXPECT_GT(barre->maximum(), 0);
    EXPECT_EQ(barre->text(), "Aucun poste");
}

// Catalogues read in part would disable on every station the pages they lost: the session is
// read-only, and the window offers only what reads (the stations file is not written either).
TEST(TFormSalle, CataloguesLusEnPartieSeulLaVerificationEstOfferte) {
    InstallationTest inst;
    inst.ecrireTexte("conf.ini", {"[main]", "1", "Capteurs", "deux"});
    ASSERT_FALSE(inst.session.demarrer().reussi());
    inst.ecrireTexte("postes.ini", {"Un|" + poste(inst, "p1")});
    TFormSalle f(inst.session, inst.dialogues);
    f.ouvrir();
    auto* liste = enfant<QTreeWidget>(f, "ListePostes");
    liste->setCurrentItem(liste->topLevelItem(0));
    for (const char* bouton : {"ButtonAppliquer", "ButtonReparer", "ButtonAjouter", "ButtonRetirer"})
        EXPECT_FALSE(enfant<QPushButton>(f, bouton)->isEnabled()) << bouton;
    EXPECT_TRUE(enfant<QPushButton>(f, "ButtonVerifier")->isEnabled());
}

// One folder written with and without a final separator is one station: listed once, applied
// once, counted once, and not added again through the chooser.
TEST(TFormSalle, UnDossierAvecEtSansSeparateurFinalEstAppliqueUneFois) {
    InstallationTest inst;
    demarrer(inst);
    const auto p1 = poste(inst, "p1"), p2 = poste(inst, "p2");
    const std::string fin(1, static_cast<char>(fs::path::preferred_separator));
    inst.ecrireTexte("postes.ini", {"Un|" + p1, "Bis|" + p1 + fin, "Deux|" + p2});
    TFormSalle f(inst.session, inst.dialogues);
    f.ouvrir();
    ASSERT_EQ(inst.dialogues.messages.size(), 1u);
    EXPECT_EQ(inst.dialogues.messages[0].texte,
              "Ligne 2 du fichier des postes : dossier déjà listé, ignorée");
    EXPECT_EQ(enfant<QTreeWidget>(f, "ListePostes")->topLevelItemCount(), 2);

    inst.dialogues.dossiers.push_back(QString::fromStdString(p2 + fin));
    QTest::mouseClick(enfant<QPushButton>(f, "ButtonAjouter"), Qt::LeftButton);
    ASSERT_EQ(inst.dialogues.messages.size(), 2u);
    EXPECT_EQ(inst.dialogues.messages[1].texte,
              QString::fromStdString("Ce dossier est déjà dans la liste : " + p2 + fin));
    EXPECT_EQ(enfant<QTreeWidget>(f, "ListePostes")->topLevelItemCount(), 2);

    QSignalSpy termine(&f, &TFormSalle::travailTermine);
    QTest::mouseClick(enfant<QPushButton>(f, "ButtonAppliquer"), Qt::LeftButton);
    ASSERT_TRUE(attendreFin(termine));
    EXPECT_EQ(etats(f), (QStringList{"Fait", "Fait"}));
    EXPECT_EQ(
        enfant<QPlainTextEdit>(f, "MemoResume")->toPlainText(),
        "Un : configuration appliquée\nDeux : configuration appliquée\n2 poste(s) sur 2 configuré(s)\n");
    EXPECT_EQ(enfant<QProgressBar>(f, "BarreProgression")->value(), 2);
}

TEST(TFormSalle, AppliquerAuxPostesCochesDonneChaqueResultatEtUnResumeACopier) {
    InstallationTest inst;
    demarrer(inst);
    const auto p1 = poste(inst, "p1"), p2 = poste(inst, "p2"), p3 = poste(inst, "p3", false);
    inst.ecrireTexte("postes.ini", {"Un|" + p1, "Deux|" + p2, "Trois|" + p3, "Quatre|/nulle/part"});
    TFormSalle f(inst.session, inst.dialogues);
    f.ouvrir();
    auto* liste = enfant<QTreeWidget>(f, "ListePostes");
    liste->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    const auto avant = inst.dossier.lire("p2/configuration.bv4");
    QSignalSpy fin(&f, &TFormSalle::travailTermine);
    // The second station refuses the write: its folder read-only, or where folders have no rights
    // (Windows) its configuration held open by another program.
    const bool droits = brv::test::droitsDeDossier();
    const QString raison = droits ? "Accès au fichier refusé" : "Fichier ouvert par un autre programme";
    {
        std::optional<brv::test::LectureSeule> verrou;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (droits)
            verrou.emplace(inst.dossier.chemin() / "p2");
        else
            tenu.emplace(inst.dossier.chemin() / "p2" / "configuration.bv4");
        QTest::mouseClick(enfant<QPushButton>(f, "ButtonAppliquer"), Qt::LeftButton);
        ASSERT_TRUE(attendreFin(fin));
    }
    // The station without the pack's movies is written all the same, and says so.
    EXPECT_EQ(etats(f), (QStringList{"Fait", "Échec : " + raison, "Fait, 2 page(s) sans film", ""}));
    EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4"), crlf({"Titre test", "a3"}));
    EXPECT_TRUE(inst.dossier.existe("p3/a3.swx"));
    EXPECT_EQ(inst.dossier.lire("p2/configuration.bv4"), avant);
    EXPECT_TRUE(inst.dossier.existe("p2/a3.swf"));

    const QString resume = enfant<QPlainTextEdit>(f, "MemoResume")->toPlainText();
    EXPECT_EQ(resume, "Un : configuration appliquée\nDeux : échec, " + raison +
                          "\nTrois : configuration appliquée, mais 2 page(s) sans film : « h1 », « h2 »\n"
                          "2 poste(s) sur 3 configuré(s)\n");
    QTest::mouseClick(enfant<QPushButton>(f, "ButtonCopier"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), resume);
}

TEST(TFormSalle, SOuvreAuCentreDeLaFenetrePrincipale) {
    InstallationTest inst;
    TForm1 f1(inst.session, inst.dialogues);
    TFormSalle f(inst.session, inst.dialogues);
    f1.relier({.salle = &f});
    f1.setEnabled(true);
    f1.move(40, 30);
    f1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f1));
    for (const char* commande : {"Postesdelasalle1", "Verifierinstallation1"}) {
        SCOPED_TRACE(commande);
        f.hide();
        f.move(0, 0);
        QSignalSpy fin(&f, &TFormSalle::travailTermine);
        enfant<QAction>(f1, commande)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_NE(f.pos(), QPoint(0, 0));
        // Centred to within the rounding of two odd and even sizes.
        EXPECT_LE((f.frameGeometry().center() - f1.frameGeometry().center()).manhattanLength(), 4);
        if (f.occupee()) {
            ASSERT_TRUE(attendreFin(fin)); // the check under way ends before the next command
        }
    }
    // Once on screen, the window stays where the user put it.
    f.move(5, 7);
    enfant<QAction>(f1, "Postesdelasalle1")->trigger();
    EXPECT_EQ(f.pos(), QPoint(5, 7));
}

TEST(TFormSalle, VerifierLaCibleProposeDeReparerCeQueDitLActivation) {
    InstallationTest inst;
    demarrer(inst);
    fs::rename(inst.dossier.chemin() / "a3.swx", inst.dossier.chemin() / "a3.swf"); // a3 disabled, yet .swf
    TFormSalle f(inst.session, inst.dialogues);
    QSignalSpy fin(&f, &TFormSalle::travailTermine);
    auto* reparer = enfant<QPushButton>(f, "ButtonReparer");
    EXPECT_FALSE(reparer->isEnabled());
    f.verifierCible();
    ASSERT_TRUE(attendreFin(fin));
    auto* memo = enfant<QPlainTextEdit>(f, "MemoResume");
    EXPECT_TRUE(memo->toPlainText().contains("page « a3 » désactivée mais son film est en .swf"))
        << memo->toPlainText().toStdString();
    ASSERT_TRUE(reparer->isEnabled());

    fin.clear();
    QTest::mouseClick(reparer, Qt::LeftButton);
    ASSERT_TRUE(attendreFin(fin));
    EXPECT_TRUE(inst.dossier.existe("a3.swx"));
    EXPECT_FALSE(inst.dossier.existe("a3.swf"));
    EXPECT_TRUE(memo->toPlainText().contains("1 film(s) renommé(s)")) << memo->toPlainText().toStdString();
    EXPECT_FALSE(reparer->isEnabled());
}
