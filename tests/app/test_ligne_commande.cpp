#include "access/mot_de_passe.hpp"
#include "app/ligne_commande.hpp"
#include "common/fichiers.hpp"

#include "installation.hpp"
#include "plateforme_test.hpp"
#include "postes_test.hpp"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <sstream>

using namespace brv;
using brv::test::crlf;
using brv::test::InstallationTest;
using brv::test::lancer;
using brv::test::poste;

TEST(LigneCommande, AppliquerEcritChaquePosteEtLeStatutDitSiTousOntReussi) {
    InstallationTest inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.ecrireTexte("atelier.cfg", {"Atelier", "sub\\a1", "a2", "g1", "h2"});

    auto r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2"});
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

    // p1 already follows the file: it is not written again.
    r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "absent"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : configuration inchangée\nabsent : échec, Dossier introuvable\n");
}

TEST(LigneCommande, VerifierSansReparerEchoueSurUnDesaccordQueReparerCorrige) {
    InstallationTest inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.dossier.ecrire("p2/configuration.bv4", crlf({"Poste", "a4"})); // a4 disabled, yet a4.swf

    auto r = lancer(inst, {"--verifier", "p1", "p2"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : installation conforme au fichier d'activation\n"
                        "p2 : 1 désaccord(s) : page « a4 » désactivée mais son film est en .swf\n");
    EXPECT_TRUE(inst.dossier.existe("p2/a4.swf")); // a check renames nothing

    r = lancer(inst, {"--verifier", "p2", "--reparer"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie,
              "p2 : 1 film(s) renommé(s) ; reste : installation conforme au fichier d'activation\n");
    EXPECT_TRUE(inst.dossier.existe("p2/a4.swx"));
    EXPECT_EQ(lancer(inst, {"--verifier", "p1", "p2"}).statut, 0);

    r = lancer(inst, {"--verifier", "p1", "absent", "--reparer"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "p1 : 0 film(s) renommé(s) ; reste : installation conforme au fichier d'activation\n"
                        "absent : Dossier introuvable, rien n'a été renommé\n");
}

TEST(LigneCommande, UneCommandeQuiNePeutPasSExecuterRendDeuxSansRienEcrire) {
    InstallationTest inst;
    poste(inst, "p1");
    const auto avant = inst.dossier.instantane();
    const std::vector<std::vector<std::string>> cas{
        {"--appliquer", "p1"}, {"--appliquer", "absent.cfg", "p1"},
        {"--verifier"},        {"--verifier", "p1", "--vite"},
        {"--inconnue", "p1"},
    };
    for (const auto& arguments : cas) {
        const auto r = lancer(inst, arguments);
        EXPECT_EQ(r.statut, 2) << arguments[0];
        EXPECT_TRUE(r.sortie.empty()) << r.sortie;
        EXPECT_FALSE(r.erreurs.empty());
    }
    EXPECT_EQ(inst.dossier.instantane(), avant);

    const auto aide = lancer(inst, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("--verifier DOSSIER... [--reparer]"), std::string::npos);
    EXPECT_TRUE(estLigneCommande({"--help"}));
    EXPECT_FALSE(estLigneCommande({}));
    EXPECT_FALSE(estLigneCommande({"-platform", "offscreen"}));
}

// --installation works in the folder it names, as if started there, while the folders named on
// the command line keep the meaning they had where it was typed; a folder that is not an
// installation is named with its missing catalogue.
TEST(LigneCommande, InstallationNommeeAilleursQueLeDossierCourant) {
    InstallationTest inst;
    poste(inst, "p1");
    brv::test::DossierTemp ailleurs;
    const auto depart = std::filesystem::current_path();
    std::ostringstream s, e;
    std::istringstream rien;
    EXPECT_EQ(executerLigneCommande(brv::Installation(ailleurs.chemin()),
                                    {"--verifier", inst.dossier.texte() + "p1"}, s, e, rien),
              2);
    EXPECT_NE(e.str().find("« conf.ini » est introuvable dans le dossier « " + ailleurs.chemin().string()),
              std::string::npos)
        << e.str();

    std::filesystem::create_directory(ailleurs.chemin() / "postes");
    // A copy of the station, since a Windows account may not make links: it is met only from there.
    std::filesystem::copy(inst.dossier.chemin() / "p1", ailleurs.chemin() / "postes" / "p1",
                          std::filesystem::copy_options::recursive);
    // The station named relative to the folder the command is typed in, the installation elsewhere.
    const std::string relatif =
        std::filesystem::relative(ailleurs.chemin() / "postes" / "p1", depart).string();
    std::vector<std::string> arguments{"--verifier", "--installation", inst.dossier.texte(), relatif};
    const auto installation = extraireInstallation(arguments);
    ASSERT_TRUE(installation);
    std::ostringstream s2, e2;
    EXPECT_EQ(executerEnLigneDeCommande(arguments, installation, s2, e2), 0) << s2.str() << e2.str();
    EXPECT_EQ(s2.str().rfind(relatif + " : ", 0), 0u) << s2.str();
    EXPECT_EQ(std::filesystem::current_path(), depart);

    std::ostringstream s3, e3;
    EXPECT_EQ(executerEnLigneDeCommande({"--verifier", "p1"}, ailleurs.texte(), s3, e3), 2);
    EXPECT_NE(e3.str().find("« conf.ini »"), std::string::npos) << e3.str();

    std::vector<std::string> sansDossier{"--verifier", "p1", "--installation"};
    EXPECT_THROW(extraireInstallation(sansDossier), std::exception);
}

// The same folder named twice is one station, written once.
TEST(LigneCommande, UnMemeDossierNommeDeuxFoisEstUnSeulPoste) {
    InstallationTest inst;
    poste(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    const auto p1 = inst.dossier.texte() + "p1";
    const auto r = lancer(inst, {"--appliquer", "a.cfg", p1, p1 + "/", "p1", p1 + "/."});
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : configuration appliquée\n");
}

// With a password in effect, a command that writes asks for it first; a check alone does not.
TEST(LigneCommande, LesCommandesQuiEcriventGardentLaPorte) {
    InstallationTest inst;
    poste(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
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
        const auto r = lancer(inst, c.arguments, c.entree);
        EXPECT_EQ(r.statut, c.statut) << c.entree;
        EXPECT_EQ(r.erreurs, "Mot de passe incorrect\n");
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4"), avant);
    }
    const auto verification = lancer(inst, {"--verifier", "p1"});
    EXPECT_EQ(verification.statut, 0) << verification.erreurs;
    const auto bon = lancer(inst, {"--appliquer", "a.cfg", "p1", "--mot-de-passe-stdin"}, "secret\r\n");
    EXPECT_EQ(bon.statut, 0) << bon.erreurs;
    EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4").rfind("Atelier\r\n", 0), 0u);
}

// Options before or after the command, as GNU programs take them; what is refused is named as
// typed and nothing is written.
TEST(LigneCommande, LesOptionsSePlacentAvantOuApresLaCommande) {
    InstallationTest inst;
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
        const auto r = lancer(inst, c.arguments, "secret\n");
        EXPECT_EQ(r.statut, c.statut) << r.sortie << r.erreurs;
        EXPECT_EQ(r.sortie.rfind(c.sortie, 0), 0u) << r.sortie;
        EXPECT_EQ(r.erreurs.rfind(c.erreur, 0), 0u) << r.erreurs;
        EXPECT_TRUE(estLigneCommande(c.arguments));
    }
    EXPECT_TRUE(inst.dossier.existe("p1/a4.swx"));
    EXPECT_EQ(inst.dossier.lire("--p2/configuration.bv4"),
              crlf({"Atelier", "sub\\a1", "a2", "a4", "a5", "a6", "g1", "h1", "h2"}));

    std::vector<std::string> arguments{"--verifier", "--installation=" + inst.dossier.texte(), "p1"};
    EXPECT_EQ(extraireInstallation(arguments), inst.dossier.texte());
    EXPECT_EQ(arguments, (std::vector<std::string>{"--verifier", "p1"}));
}

TEST(LigneCommande, VersionDonneLaVersionDuProjet) {
    // Run where there is no catalogue: the version needs none.
    const brv::test::DossierTemp vide;
    auto lancerDansVide = [&](const std::string& option) {
        std::ostringstream s, e;
        std::istringstream rien;
        const int statut = executerLigneCommande(brv::Installation(vide.chemin()), {option}, s, e, rien);
        return brv::test::Sortie{statut, s.str(), e.str()};
    };
    const auto r = lancerDansVide("--version");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "Configurateur du Brenaval " BRV_VERSION_PROJET "\n");
    EXPECT_TRUE(r.erreurs.empty()) << r.erreurs;
    EXPECT_TRUE(estLigneCommande({"--version"}));
    EXPECT_NE(lancerDansVide("--help").sortie.find("configurateur --version"), std::string::npos);
}

// What a script needs to tell "changed" from "unchanged": a second identical run writes nothing and
// says so, and --simuler tells ahead what a run would do, writing nothing and asking no password.
TEST(LigneCommande, UnPosteDejaConformeNEstPasReecritEtSimulerNeChangeRien) {
    InstallationTest inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.ecrireTexte("atelier.cfg", {"Atelier", "sub\\a1", "a2", "g1", "h2"});
    inst.dossier.ecrire("mdp.bin", empreinteMotDePasse("secret") + "\r\n");
    const auto p1 = inst.dossier.chemin() / "p1/configuration.bv4";

    auto avant = inst.dossier.instantane();
    auto r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2", "--simuler"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    const std::string tout =
        " : simulation : fichier d'activation modifié, 5 film(s) à renommer (a3, a4, a5 et 2 autres)\n";
    EXPECT_EQ(r.sortie, "p1" + tout + "p2" + tout);
    EXPECT_EQ(inst.dossier.instantane(), avant);

    r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2", "--mot-de-passe-stdin"}, "secret\n");
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : configuration appliquée\np2 : configuration appliquée\n");
    const auto etat = etatFichier(p1);
    ASSERT_TRUE(etat);
    avant = inst.dossier.instantane();
    r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2", "--mot-de-passe-stdin"}, "secret\n");
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : configuration inchangée\np2 : configuration inchangée\n");
    EXPECT_EQ(etatFichier(p1), etat);
    EXPECT_EQ(inst.dossier.instantane(), avant);

    // One movie of p2 back under its old name: the simulation and the simulated repair name it alone.
    std::filesystem::rename(inst.dossier.chemin() / "p2/a4.swx", inst.dossier.chemin() / "p2/a4.swf");
    avant = inst.dossier.instantane();
    r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2", "--simuler"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : simulation : rien à changer\np2 : simulation : 1 film(s) à renommer (a4)\n");
    r = lancer(inst, {"--verifier", "--reparer", "--simuler", "p1", "p2"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p1 : simulation : rien à changer\np2 : simulation : 1 film(s) à renommer (a4)\n");
    EXPECT_EQ(inst.dossier.instantane(), avant);

    // A check alone writes nothing already: there is nothing to simulate.
    r = lancer(inst, {"--verifier", "--simuler", "p2"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreurs.rfind("--simuler ne va qu'avec --appliquer ou --verifier --reparer.\n", 0), 0u)
        << r.erreurs;
}
