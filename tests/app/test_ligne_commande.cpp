#include "app/ligne_commande.hpp"

#include "installation.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace brv;
using brv::test::crlf;
using brv::test::Installation;

namespace {

struct Sortie {
    int statut;
    std::string sortie, erreurs;
};

Sortie lancer(const std::vector<std::string>& arguments) {
    std::ostringstream s, e;
    const int statut = executerLigneCommande(arguments, s, e);
    return {statut, s.str(), e.str()};
}

// A station below the installation: every movie enabled, titled "Poste".
void poste(const Installation& inst, const std::string& nom) {
    inst.dossier.ecrire(nom + "/configuration.bv4", crlf({"Poste"}));
    for (const auto& f : Installation::fichiersPrincipaux())
        inst.dossier.ecrire(nom + "/" + f + ".swf", "film");
    for (const auto* f : {"/h1.swf", "/h2.swf"})
        inst.dossier.ecrire(nom + f, "film");
}

} // namespace

TEST(LigneCommande, AppliquerEcritChaquePosteEtLeStatutDitSiTousOntReussi) {
    Installation inst;
    poste(inst, "p1");
    poste(inst, "p2");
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
    EXPECT_EQ(inst.dossier.instantane(), avant);

    const auto aide = lancer({"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_NE(aide.sortie.find("--verifier DOSSIER... [--reparer]"), std::string::npos);
    EXPECT_TRUE(estLigneCommande({"--help"}));
    EXPECT_FALSE(estLigneCommande({}));
    EXPECT_FALSE(estLigneCommande({"-platform", "offscreen"}));
}

TEST(LigneCommande, VersionDonneLaVersionDuProjet) {
    // Run where there is no catalogue: the version needs none.
    const auto r = lancer({"--version"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "Configurateur du Brenaval " BRV_VERSION_PROJET "\n");
    EXPECT_TRUE(r.erreurs.empty()) << r.erreurs;
    EXPECT_TRUE(estLigneCommande({"--version"}));
    EXPECT_NE(lancer({"--help"}).sortie.find("configurateur --version"), std::string::npos);
}
