/*
 * Runs the command line in-process on stations built below a test installation, and checks exit
 * status, printed text and files. Status 0 means that all went well, 1 that a station failed or
 * disagrees with its activation file, 2 that the command was refused before writing. Commands
 * resolve relative folders and find the installation's files through the current directory, so
 * tests that change it affect the calls that follow. Where mdp.bin holds a password, commands that
 * write read it from the input stream passed in.
 */
#include "access/mot_de_passe.hpp"
#include "app/ligne_commande.hpp"

#include "installation.hpp"
#include "plateforme_test.hpp"
#include "postes_test.hpp"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <sstream>

using namespace brv;
using brv::test::crlf;
using brv::test::Installation;
using brv::test::lancer;
using brv::test::poste;

TEST(LigneCommande, AppliquerEcritChaquePosteEtLeStatutDitSiTousOntReussi) {
    Installation inst;
    poste(inst, "p1");
    poste(inst, "p2");
    // This file lists the pages to enable, the reverse of the activation file. sub\a1, a2, g1 and
    // h2 are named, so a3, a4, a5, a6 and h1 end up as the disabled lines in each station.
    inst.ecrireTexte("atelier.cfg", {"Atelier", "sub\\a1", "a2", "g1", "h2"});

    auto r = lancer({"--appliquer", "atelier.cfg", "p1", "p2"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : configuration appliquée\np2 : configuration appliquée\n");
    for (const char* p : {"p1", "p2"}) {
        EXPECT_EQ(inst.dossier.lire(std::string(p) + "/configuration.bv4"),
                  crlf({"Atelier", "a3", "a4", "a5", "a6", "h1"}));
        EXPECT_TRUE(inst.dossier.existe(std::string(p) + "/a3.swx"));
        EXPECT_TRUE(inst.dossier.existe(std::string(p) + "/sub/a1.swf"));
    }
    // The working directory, the target of the program, is left alone.
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), crlf({"Titre test", "a3"}));

    // A missing station fails by itself: p1 is still written and reported, and the status turns to
    // 1.
    r = lancer({"--appliquer", "atelier.cfg", "p1", "absent"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : configuration appliquée\nabsent : échec, Dossier introuvable\n");
}

TEST(LigneCommande, VerifierSansReparerEchoueSurUnDesaccordQueReparerCorrige) {
    Installation inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.dossier.ecrire("p2/configuration.bv4", crlf({"Poste", "a4"})); // a4 disabled, yet a4.swf

    auto r = lancer({"--verifier", "p1", "p2"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : installation conforme au fichier d'activation\n"
                        "p2 : 1 désaccord(s) : page « a4 » désactivée mais son film est en .swf\n");
    EXPECT_TRUE(inst.dossier.existe("p2/a4.swf")); // a check renames nothing

    // The repair trusts the activation file and changes the movie: a4 is disabled there, so a4.swf
    // becomes a4.swx. The status judges the state after the repair, hence 0.
    r = lancer({"--verifier", "p2", "--reparer"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie,
              "p2 : 1 film(s) renommé(s) ; reste : installation conforme au fichier d'activation\n");
    EXPECT_TRUE(inst.dossier.existe("p2/a4.swx"));
    EXPECT_EQ(lancer({"--verifier", "p1", "p2"}).statut, 0);

    r = lancer({"--verifier", "p1", "absent", "--reparer"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : 0 film(s) renommé(s) ; reste : installation conforme au fichier d'activation\n"
                        "absent : Dossier introuvable, rien n'a été renommé\n");
}

TEST(LigneCommande, UneCommandeQuiNePeutPasSExecuterRendDeuxSansRienEcrire) {
    Installation inst;
    poste(inst, "p1");
    const auto avant = inst.dossier.instantane();
    // In turn: a configuration without a station, a configuration that doesn't exist, no station
    // to check, an unknown option, an unknown command.
    const std::vector<std::vector<std::string>> cas{
        {"--appliquer", "p1"}, {"--appliquer", "absent.cfg", "p1"},
        {"--verifier"},        {"--verifier", "p1", "--vite"},
        {"--inconnue", "p1"},
    };
    for (const auto& arguments : cas) {
        const auto r = lancer(arguments);
        EXPECT_EQ(r.statut, 2) << arguments[0];
        EXPECT_TRUE(r.sortie.empty()) << r.sortie;
        EXPECT_FALSE(r.erreurs.empty());
    }
    // p1 is a valid station in four of these commands, so the equal snapshots show that refusal
    // comes before any work on it.
    EXPECT_EQ(inst.dossier.instantane(), avant);

    const auto aide = lancer({"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("--verifier DOSSIER... [--reparer]"), std::string::npos);
    EXPECT_TRUE(estLigneCommande({"--help"}));
    // No arguments, or Qt's own -platform option, must not count as a command.
    EXPECT_FALSE(estLigneCommande({}));
    EXPECT_FALSE(estLigneCommande({"-platform", "offscreen"}));
}

// --installation works in the folder it names, as if started there, while the folders named on
// the command line keep the meaning they had where it was typed; a folder that is not an
// installation is named with its missing catalogue.
TEST(LigneCommande, InstallationNommeeAilleursQueLeDossierCourant) {
    Installation inst;
    poste(inst, "p1");
    brv::test::DossierTemp ailleurs;
    // The process leaves the installation's folder, so the first check below fails for want of
    // conf.ini even though its station is given by a full path.
    QDir::setCurrent(QString::fromStdString(ailleurs.chemin().string()));
    std::ostringstream s, e;
    EXPECT_EQ(executerLigneCommande({"--verifier", inst.dossier.texte() + "p1"}, s, e), 2);
    EXPECT_NE(e.str().find("« conf.ini » est introuvable dans le dossier « " + ailleurs.chemin().string()),
              std::string::npos)
        << e.str();

    std::filesystem::create_directory(ailleurs.chemin() / "postes");
    // A copy of the station, since a Windows account may not make links: it is met only from here.
    std::filesystem::copy(inst.dossier.chemin() / "p1", ailleurs.chemin() / "postes" / "p1",
                          std::filesystem::copy_options::recursive);
    std::vector<std::string> arguments{"--verifier", "--installation", inst.dossier.texte(), "postes/p1"};
    // The option and its value are taken out of arguments, so what is run next holds just the
    // command and the station.
    const auto installation = extraireInstallation(arguments);
    ASSERT_TRUE(installation);
    std::ostringstream s2, e2;
    // postes/p1 exists under ailleurs and not under the installation, so status 0 proves that it
    // was resolved from the folder where the command was typed.
    EXPECT_EQ(executerEnLigneDeCommande(arguments, installation, s2, e2), 0) << s2.str() << e2.str();
    EXPECT_NE(s2.str().find(brv::test::natif("postes/p1 : ")), std::string::npos) << s2.str();
    // The current directory stays on the installation after the call, which matters to any
    // relative path used later in this test.
    EXPECT_EQ(std::filesystem::current_path(), inst.dossier.chemin());

    std::ostringstream s3, e3;
    EXPECT_EQ(executerEnLigneDeCommande({"--verifier", "p1"}, ailleurs.texte(), s3, e3), 2);
    EXPECT_NE(e3.str().find("« conf.ini »"), std::string::npos) << e3.str();

    // The option comes last with no folder after it, and that is an error rather than an empty
    // name.
    std::vector<std::string> sansDossier{"--verifier", "p1", "--installation"};
    EXPECT_THROW(extraireInstallation(sansDossier), std::exception);
}

// The same folder named twice is one station, written once.
TEST(LigneCommande, UnMemeDossierNommeDeuxFoisEstUnSeulPoste) {
    Installation inst;
    poste(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    std::ostringstream s, e;
    const auto p1 = inst.dossier.texte() + "p1";
    // Full path, full path with a final slash and relative name all lead to p1. One line is
    // printed, with the spelling given first.
    EXPECT_EQ(executerLigneCommande({"--appliquer", "a.cfg", p1, p1 + "/", "p1"}, s, e), 0)
        << s.str() << e.str();
    EXPECT_EQ(s.str(), p1 + " : configuration appliquée\n");
}

// With a password in effect, a command that writes asks for it first; a check alone does not.
TEST(LigneCommande, LesCommandesQuiEcriventGardentLaPorte) {
    Installation inst;
    poste(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    // The password file belongs to the installation, not to the station, and guards writes to
    // every station named.
    inst.dossier.ecrire("mdp.bin", empreinteMotDePasse("secret") + "\r\n");
    const auto avant = inst.dossier.lire("p1/configuration.bv4");
    struct Cas {
        std::vector<std::string> arguments;
        std::string entree;
        int statut;
    };
    const std::vector<Cas> cas{
        {{"--appliquer", "a.cfg", "p1"}, "", 2},                                 // no terminal, no option
        {{"--appliquer", "a.cfg", "p1", "--mot-de-passe-stdin"}, "", 2},         // no line
        {{"--appliquer", "a.cfg", "p1", "--mot-de-passe-stdin"}, "Secret\n", 2}, // wrong
        {{"--verifier", "p1", "--reparer", "--mot-de-passe-stdin"}, "faux\n", 2},
    };
    for (const auto& c : cas) {
        std::istringstream entree(c.entree);
        std::ostringstream s, e;
        EXPECT_EQ(executerLigneCommande(c.arguments, s, e, entree), c.statut) << c.entree;
        // A missing password and a wrong one give the same message, and standard output stays
        // empty.
        EXPECT_EQ(e.str(), "Mot de passe incorrect\n");
        EXPECT_EQ(s.str(), "");
        EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4"), avant);
    }
    std::istringstream rien;
    std::ostringstream s1, e1;
    EXPECT_EQ(executerLigneCommande({"--verifier", "p1"}, s1, e1, rien), 0) << e1.str();
    // The \r of a Windows line end must be dropped, or the right password would be refused.
    std::istringstream bon("secret\r\n");
    std::ostringstream s3, e3;
    EXPECT_EQ(executerLigneCommande({"--appliquer", "a.cfg", "p1", "--mot-de-passe-stdin"}, s3, e3, bon), 0)
        << e3.str();
    // rfind with position 0 can match at the start alone, so this tests that the file begins with
    // the new title.
    EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4").rfind("Atelier\r\n", 0), 0u);
}

// Options before or after the command, as GNU programs take them; what is refused is named as
// typed and nothing is written.
TEST(LigneCommande, LesOptionsSePlacentAvantOuApresLaCommande) {
    Installation inst;
    poste(inst, "p1");
    poste(inst, "--p2");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    inst.dossier.ecrire("mdp.bin", empreinteMotDePasse("secret") + "\r\n");
    inst.dossier.ecrire("p1/configuration.bv4", crlf({"Poste", "a4"})); // a4 disabled, yet a4.swf
    struct Cas {
        std::vector<std::string> arguments;
        int statut;
        std::string sortie, erreur; // the start of each
    };
    // Order matters, since the rows share one installation: "p1 --verifier" must still meet the a4
    // mismatch and give 1, then the next row repairs it. After "--", a word starting with dashes
    // is a folder, which is how "--p2" can be named.
    const std::vector<Cas> cas{
        {{"--verifer", "p1"}, 2, "", "Option inconnue : --verifer\n"},
        {{"p1", "--verifier", "--vite"}, 2, "", "Option inconnue : --vite\n"},
        {{"--reparer", "--appliquer", "a.cfg", "p1"}, 2, "", "--reparer ne va qu'avec --verifier.\n"},
        {{"--verifier", "p1", "--appliquer", "a.cfg"}, 2, "", "Une seule commande à la fois"},
        {{"--mot-de-passe-stdin"}, 2, "", "Aucune commande"},
        {{"p1", "--verifier"}, 1, "p1 : 1 désaccord(s)", ""},
        {{"--mot-de-passe-stdin", "--verifier", "p1", "--reparer"}, 0, "p1 : 1 film(s) renommé(s)", ""},
        {{"--mot-de-passe-stdin", "a.cfg", "--appliquer", "--", "--p2"},
         0,
         "--p2 : configuration appliquée",
         ""},
        {{"--verifier", "p1", "--version"}, 0, "Configurateur du Brenaval ", ""},
    };
    for (const auto& c : cas) {
        std::string trace;
        for (const auto& a : c.arguments)
            trace += a + " ";
        SCOPED_TRACE(trace);
        // A new stream for each row, so that a password read by one is there again for the next.
        std::istringstream entree("secret\n");
        std::ostringstream s, e;
        EXPECT_EQ(executerLigneCommande(c.arguments, s, e, entree), c.statut) << s.str() << e.str();
        // Only the beginning is compared, so an empty expected text accepts any output.
        EXPECT_EQ(s.str().rfind(c.sortie, 0), 0u) << s.str();
        EXPECT_EQ(e.str().rfind(c.erreur, 0), 0u) << e.str();
        EXPECT_TRUE(estLigneCommande(c.arguments));
    }
    EXPECT_TRUE(inst.dossier.existe("p1/a4.swx"));
    // a.cfg enables a3 alone, so the other eight pages are listed as disabled.
    EXPECT_EQ(inst.dossier.lire("--p2/configuration.bv4"),
              crlf({"Atelier", "sub\\a1", "a2", "a4", "a5", "a6", "g1", "h1", "h2"}));

    // The form with "=" has to give the same folder and be removed from the list just like the
    // two-word form.
    std::vector<std::string> arguments{"--verifier", "--installation=" + inst.dossier.texte(), "p1"};
    EXPECT_EQ(extraireInstallation(arguments), inst.dossier.texte());
    EXPECT_EQ(arguments, (std::vector<std::string>{"--verifier", "p1"}));
}

TEST(LigneCommande, VersionDonneLaVersionDuProjet) {
    // Run where there is no catalogue: the version needs none.
    const auto r = lancer({"--version"});
    EXPECT_EQ(r.statut, 0);
    // BRV_VERSION_PROJET is joined to the text at compile time, so it has to be a string literal.
    EXPECT_EQ(r.sortie, "Configurateur du Brenaval " BRV_VERSION_PROJET "\n");
    EXPECT_TRUE(r.erreurs.empty()) << r.erreurs;
    EXPECT_TRUE(estLigneCommande({"--version"}));
    EXPECT_NE(lancer({"--help"}).sortie.find("configurateur --version"), std::string::npos);
}
