#include "access/mot_de_passe.hpp"
#include "app/ligne_commande.hpp"
#include "app/sortie_json.hpp"
#include "common/fichiers.hpp"
#include "common/verrou.hpp"

#include "installation.hpp"
#include "json_test.hpp"
#include "plateforme_test.hpp"
#include "postes_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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
    // The installation's own activation file is left alone.
    EXPECT_EQ(inst.dossier.lire("configuration.bv4"), crlf({"Titre test", "a3"}));

    // p1 already follows the file: it is not written again; a station that cannot be reached
    // gives 3, for a script to try again later.
    r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "absent"});
    EXPECT_EQ(r.statut, 3);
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
    EXPECT_EQ(r.statut, 3);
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
    std::string relatif = std::filesystem::relative(ailleurs.chemin() / "postes" / "p1", depart).string();
    // Under Wine the temporary folder may be on another drive than the start folder: no relative
    // path leads there, and the station is named in full.
    if (relatif.empty()) relatif = (ailleurs.chemin() / "postes" / "p1").string();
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

// --postes takes the stations of a room file beside the folders named, each shown by its display
// name; a folder met twice is one station; the file's remarks go to the error stream.
TEST(LigneCommande, PostesDonneLesPostesDUnFichierDeSalleSousLeurNom) {
    InstallationTest inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    const auto d = inst.dossier.texte();
    inst.ecrireTexte("salle.ini", {"Poste élève 1|" + d + "p1", "Poste 2|" + d + "p2",
                                   "Encore 2|" + d + "p2/", "sans barre"});
    auto r = lancer(inst, {"--appliquer", "a.cfg", "p2", "--postes", "salle.ini"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "p2 : configuration appliquée\nPoste élève 1 : configuration appliquée\n");
    EXPECT_EQ(r.erreurs,
              "salle.ini : Ligne 3 du fichier des postes : dossier déjà listé, ignorée\n"
              "salle.ini : Ligne 4 du fichier des postes : il manque « | » entre le nom et le dossier, "
              "ignorée\n");
    for (const char* p : {"p1", "p2"})
        EXPECT_EQ(inst.dossier.lire(std::string(p) + "/configuration.bv4").rfind("Atelier\r\n", 0), 0u) << p;

    r = lancer(inst, {"--verifier", "--postes=" + d + "salle.ini"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Poste élève 1 : installation conforme au fichier d'activation\n"
                        "Poste 2 : installation conforme au fichier d'activation\n");

    // A room file that is missing, not a file, or names no station: nothing is done.
    inst.ecrireTexte("vide.ini", {"sans barre"});
    const auto avant = inst.dossier.instantane();
    struct Cas {
        std::vector<std::string> arguments;
        std::string erreur; // its start
    };
    const std::vector<Cas> cas{
        {{"--appliquer", "a.cfg", "--postes", "absente.ini"},
         "Le fichier des postes « absente.ini » ne peut pas être lu : Fichier introuvable\n"},
        {{"--verifier", "p1", "--postes", "p2"},
         "Le fichier des postes « p2 » ne peut pas être lu : Accès au fichier refusé\n"},
        {{"--appliquer", "a.cfg", "--postes", "vide.ini"},
         "vide.ini : Ligne 1 du fichier des postes : il manque « | » entre le nom et le dossier, ignorée\n"
         "Aucun poste : ni dossier ni poste dans le fichier des postes.\n"},
        {{"--verifier", "p1", "--postes"}, "--postes attend un fichier.\n"},
    };
    for (const auto& c : cas) {
        const auto e = lancer(inst, c.arguments);
        EXPECT_EQ(e.statut, 2) << c.arguments.back();
        EXPECT_EQ(e.sortie, "");
        EXPECT_EQ(e.erreurs.rfind(c.erreur, 0), 0u) << e.erreurs;
    }
    EXPECT_EQ(inst.dossier.instantane(), avant);
}

// The password from the first line of a file only its owner may read, in UTF-8 or in the
// stations' code page alike; standard input is read the same way.
TEST(LigneCommande, MotDePasseFichierLuSeulementQuandIlEstPrive) {
    InstallationTest inst;
    poste(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    inst.dossier.ecrire("mdp.bin", empreinteMotDePasse("élève€") + "\r\n");
    namespace fs = std::filesystem;
    const auto prive = fs::perms::owner_read | fs::perms::owner_write;
    auto secret = [&](const std::string& nom, const std::string& octets, fs::perms droits) {
        inst.dossier.ecrire(nom, octets);
        fs::permissions(inst.dossier.chemin() / nom, droits);
    };
    secret("utf8", "\xC3\xA9l\xC3\xA8ve\xE2\x82\xAC\n", prive);
    secret("cp1252", "\xE9l\xE8ve\x80\r\nautre ligne\r\n", prive);
    secret("faux", "eleve\n", prive);
    secret("long", std::string(5000, 'x') + "\n", prive);
    const auto avant = inst.dossier.lire("p1/configuration.bv4");
    struct Cas {
        std::vector<std::string> options;
        std::string entree;
        std::string erreur; // its start; empty for a password that opens the gate
    };
    std::vector<Cas> cas{
        {{"--mot-de-passe-fichier", "utf8"}, "", ""},
        {{"--mot-de-passe-fichier=" + inst.dossier.texte() + "cp1252"}, "", ""},
        {{"--mot-de-passe-stdin"}, "\xE9l\xE8ve\x80\r\n", ""},
        {{"--mot-de-passe-fichier", "faux"}, "", "Mot de passe incorrect\n"},
        {{"--mot-de-passe-fichier", "long"},
         "",
         "Mot de passe refusé : la première ligne du fichier « long » dépasse"},
        {{"--mot-de-passe-fichier", "absent"},
         "",
         "Mot de passe refusé : le fichier « absent » ne peut pas être lu : Fichier introuvable\n"},
        {{"--mot-de-passe-fichier", "utf8", "--mot-de-passe-stdin"}, "", "--mot-de-passe-stdin ou"},
    };
    if (brv::test::droitsDeDossier()) {
        // Windows takes the file as it is: its rights are the folder's, which the profile keeps.
        secret("groupe", "élève€\n", prive | fs::perms::group_read);
        secret("autres", "élève€\n", prive | fs::perms::others_read);
        cas.push_back(
            {{"--mot-de-passe-fichier", "groupe"},
             "",
             "Mot de passe refusé : le fichier « groupe » laisse des droits à son groupe ou aux autres "
             "utilisateurs (droits 640) : il ne doit être lisible que par son propriétaire (chmod 600)\n"});
        cas.push_back(
            {{"--mot-de-passe-fichier", "autres"}, "", "Mot de passe refusé : le fichier « autres » laisse"});
    }
    for (const auto& c : cas) {
        std::vector<std::string> arguments{"--appliquer", "a.cfg", "p1"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options.front());
        inst.dossier.ecrire("p1/configuration.bv4", avant);
        const auto r = lancer(inst, arguments, c.entree);
        if (c.erreur.empty()) {
            EXPECT_EQ(r.statut, 0) << r.erreurs;
            EXPECT_EQ(r.sortie, "p1 : configuration appliquée\n");
            EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4").rfind("Atelier\r\n", 0), 0u);
        } else {
            EXPECT_EQ(r.statut, 2);
            EXPECT_EQ(r.erreurs.rfind(c.erreur, 0), 0u) << r.erreurs;
            EXPECT_EQ(r.sortie, "");
            EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4"), avant);
        }
    }
}

// A movie, an image, an empty file, an activation file or a file that names no page given as the
// configuration is refused before any station is written; a title line alone is applied.
TEST(LigneCommande, UnFichierQuiNEstPasUneConfigurationEstRefuseSansRienEcrire) {
    InstallationTest inst;
    poste(inst, "p1");
    poste(inst, "p2");
    inst.dossier.ecrire("film.swf",
                        std::string("FWS\x06\x40\x00\x00\x00\x78\x00\x05\x5F\x00\x00\x0F\xA0", 17));
    inst.dossier.ecrire("image.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    inst.dossier.ecrire("vide.cfg", "");
    inst.ecrireTexte("autre.cfg", {"Autre cours", "moteur", "vanne"});
    inst.ecrireTexte("titre.cfg", {"Titre seul"});
    const auto avant = inst.dossier.instantane();
    struct Cas {
        const char* fichier;
        std::string erreur;
    };
    const std::vector<Cas> cas{
        {"film.swf",
         "Configuration refusée film.swf : il contient des octets qu'aucun fichier texte ne contient "
         "(0x06 à la ligne 1) : un film ou une image n'est pas une configuration\n"},
        {"image.png", "Configuration refusée image.png : il contient des octets"},
        {"vide.cfg", "Configuration refusée vide.cfg : le fichier est vide"},
        {"p1/configuration.bv4",
         "Configuration refusée p1/configuration.bv4 : c'est un fichier d'activation"},
        {"autre.cfg", "Configuration refusée autre.cfg : aucune de ses 2 ligne(s) de pages ne nomme une page "
                      "des catalogues\n"},
    };
    for (const auto& c : cas) {
        const auto r = lancer(inst, {"--appliquer", c.fichier, "p1", "p2"});
        EXPECT_EQ(r.statut, 2) << c.fichier;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs.rfind(c.erreur, 0), 0u) << r.erreurs;
    }
    EXPECT_EQ(inst.dossier.instantane(), avant);

    const auto r = lancer(inst, {"--appliquer", "titre.cfg", "p1"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(inst.dossier.lire("p1/configuration.bv4"),
              crlf({"Titre seul", "sub\\a1", "a2", "a3", "a4", "a5", "a6", "g1", "h1", "h2"}));
}

namespace {

// A station whose every movie is there under both names: no write can rename any of them.
void posteEnDouble(const InstallationTest& inst, const std::string& nom) {
    poste(inst, nom);
    for (const auto& f : InstallationTest::fichiersPrincipaux())
        inst.dossier.ecrire(nom + "/" + f + ".swx", "film");
    for (const auto* f : {"/h1.swx", "/h2.swx"})
        inst.dossier.ecrire(nom + f, "film");
}

// A parsed text of the output, with the installation's folder taken off its start, whatever the
// platform's separators became in JSON.
std::string ici(const InstallationTest& inst, const brv::test::ValeurJson& v) {
    const std::string& t = v.texte();
    return t.starts_with(inst.dossier.texte()) ? t.substr(inst.dossier.texte().size()) : t;
}

} // namespace

// --json: one object per station, in the order given, then the summary; every line parses, with
// the keys a script reads, and the names keep their backslash.
TEST(LigneCommande, JsonDonneUnObjetParPosteEtLeResume) {
    InstallationTest inst;
    poste(inst, "p1");
    posteEnDouble(inst, "p2");
    inst.ecrireTexte("atelier.cfg", {"Atelier", "sub\\a1", "a2", "g1", "h2"});

    auto r = lancer(inst, {"--appliquer", "atelier.cfg", "p1", "p2", "absent", "--json"});
    EXPECT_EQ(r.statut, 1) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    const auto lignes = brv::test::lignesJson(r.sortie);
    ASSERT_EQ(lignes.size(), 4u) << r.sortie;
    const std::vector<std::string> cles{
        "poste", "dossier", "etat", "renommes", "activation_modifiee", "desaccords", "remarques", "message"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lignes[i].ordre, cles) << i;
    EXPECT_EQ(ici(inst, lignes[0]["poste"]), "p1");
    EXPECT_EQ(ici(inst, lignes[0]["dossier"]), "p1");
    EXPECT_EQ(lignes[0]["etat"].texte(), "appliquee");
    EXPECT_TRUE(lignes[0]["activation_modifiee"].booleen());
    EXPECT_EQ(lignes[0]["desaccords"].entier(), 0);
    EXPECT_EQ(lignes[0]["remarques"]["nombre"].entier(), 0);
    EXPECT_EQ(lignes[0]["message"].texte(), "configuration appliquée");

    EXPECT_EQ(lignes[1]["etat"].texte(), "partielle");
    EXPECT_TRUE(lignes[1]["activation_modifiee"].booleen());
    EXPECT_EQ(lignes[1]["desaccords"].entier(), 9);
    EXPECT_TRUE(lignes[1]["message"].texte().starts_with(
        "configuration appliquée, mais 9 film(s) n'ont pas pu être renommés : « sub\\a1 » (le film est là"))
        << lignes[1]["message"].texte();

    EXPECT_EQ(lignes[2]["poste"].texte(), "absent");
    EXPECT_EQ(lignes[2]["etat"].texte(), "injoignable");
    EXPECT_FALSE(lignes[2]["activation_modifiee"].booleen());
    EXPECT_EQ(lignes[2]["message"].texte(), "échec, Dossier introuvable");
    EXPECT_TRUE(std::filesystem::path(lignes[2]["dossier"].texte()).is_absolute());

    const auto& resume = lignes[3]["resume"];
    EXPECT_EQ(lignes[3].ordre, std::vector<std::string>{"resume"});
    EXPECT_EQ(resume.ordre, (std::vector<std::string>{"appliquee", "inchangee", "partielle", "injoignable",
                                                      "occupee", "echec", "total"}));
    for (const auto& [etat, n] : std::vector<std::pair<std::string, int>>{{"appliquee", 1},
                                                                          {"inchangee", 0},
                                                                          {"partielle", 1},
                                                                          {"injoignable", 1},
                                                                          {"echec", 0},
                                                                          {"total", 3}})
        EXPECT_EQ(resume[etat].entier(), n) << etat;

    // A check: the remarks counted with their first names, a repair's renames named.
    poste(inst, "p3");
    inst.dossier.ecrire("p3/configuration.bv4", crlf({"Poste", "a4", "inconnue"})); // a4 disabled, yet a4.swf
    inst.dossier.ecrire("p3/orphelin.swf", "film");
    r = lancer(inst, {"--json", "--verifier", "p3", "--reparer"});
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
    const auto reparation = brv::test::lignesJson(r.sortie);
    ASSERT_EQ(reparation.size(), 2u);
    EXPECT_EQ(reparation[0]["etat"].texte(), "conforme");
    EXPECT_EQ(reparation[0]["renommes"]["nombre"].entier(), 1);
    EXPECT_EQ(reparation[0]["renommes"]["premiers"][0].texte(), "a4");
    EXPECT_EQ(reparation[0]["remarques"]["nombre"].entier(), 2);
    EXPECT_EQ(reparation[0]["remarques"]["premiers"][0].texte(), "orphelin.swf");
    EXPECT_EQ(reparation[0]["remarques"]["premiers"][1].texte(), "inconnue");
    EXPECT_EQ(
        reparation[1]["resume"].ordre,
        (std::vector<std::string>{"conforme", "desaccords", "injoignable", "occupee", "echec", "total"}));
    EXPECT_EQ(reparation[1]["resume"]["conforme"].entier(), 1);

    // A command refused prints nothing on the standard output, JSON or not.
    r = lancer(inst, {"--json", "--appliquer", "absent.cfg", "p1"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_NE(r.erreurs, "");
    EXPECT_TRUE(demandeJson({"--verifier", "p1", "--json"}));
    EXPECT_FALSE(demandeJson({"--verifier", "--", "--json"}));
}

// The exit status tells a script what to do: 0 done, 1 look at a station (written in part, still
// disagreeing), 2 nothing done, 3 retry an unreachable or busy station.
TEST(LigneCommande, LeCodeDeSortieDitCeQuUnScriptDoitFaire) {
    InstallationTest inst;
    poste(inst, "propre");
    posteEnDouble(inst, "double");
    poste(inst, "pris");
    inst.dossier.ecrire("sansActivation/a2.swf", "film");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    struct Cas {
        std::vector<std::string> arguments;
        int statut;
        std::string etat; // of the first station, "" when the command was refused
    };
    const std::vector<Cas> cas{
        {{"--appliquer", "a.cfg", "propre"}, 0, "appliquee"},
        {{"--appliquer", "a.cfg", "double"}, 1, "partielle"},
        {{"--appliquer", "a.cfg", "absent"}, 3, "injoignable"},
        {{"--appliquer", "a.cfg", "absent", "double"}, 1, "injoignable"}, // one in part wins
        {{"--appliquer", "a.cfg", "pris"}, 3, "occupee"},
        {{"--appliquer", "absent.cfg", "propre"}, 2, ""},
        {{"--appliquer", "a.cfg"}, 2, ""},
        {{"--verifier", "propre"}, 0, "conforme"},
        {{"--verifier", "double"}, 1, "desaccords"},
        {{"--verifier", "absent", "propre"}, 3, "injoignable"},
        {{"--verifier", "sansActivation"}, 1, "echec"}, // reached, yet nothing to compare with
        {{"--verifier", "double", "--reparer"}, 1, "desaccords"},
        {{"--verifier", "pris", "--reparer"}, 3, "occupee"},
        // A simulation answers as the command would, an unreachable station included.
        {{"--appliquer", "a.cfg", "--simuler", "propre"}, 0, "inchangee"}, // applied above
        {{"--appliquer", "a.cfg", "--simuler", "absent"}, 3, "injoignable"},
        {{"--verifier", "--reparer", "--simuler", "double"}, 1, "desaccords"},
        {{"--verifier", "--reparer", "--simuler", "absent"}, 3, "injoignable"},
    };
    const auto cheminPris = inst.dossier.chemin() / "pris";
    for (const auto& c : cas) {
        std::string trace;
        for (const auto& a : c.arguments)
            trace += a + " ";
        SCOPED_TRACE(trace);
        // Threads of one process exclude each other too: the station is busy while this lives.
        std::optional<VerrouInstallation> autreEcrivain;
        if (std::find(c.arguments.begin(), c.arguments.end(), "pris") != c.arguments.end())
            autreEcrivain.emplace(cheminPris);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--json");
        const auto r = lancer(inst, arguments);
        EXPECT_EQ(r.statut, c.statut) << r.sortie << r.erreurs;
        if (c.etat.empty()) {
            EXPECT_EQ(r.sortie, "");
            continue;
        }
        const auto lignes = brv::test::lignesJson(r.sortie);
        // One line per station, then the summary: the words that are not options, but the .cfg.
        const auto mots = std::count_if(c.arguments.begin(), c.arguments.end(),
                                        [](const std::string& a) { return !a.starts_with("--"); });
        ASSERT_EQ(lignes.size(),
                  static_cast<std::size_t>(mots) - (c.arguments[0] == "--appliquer" ? 1 : 0) + 1);
        EXPECT_EQ(lignes[0]["etat"].texte(), c.etat);
        // People's lines end with the same status.
        EXPECT_EQ(lancer(inst, c.arguments).statut, c.statut);
    }
}

// A repair that leaves a disagreement says so in its line and in its status.
TEST(LigneCommande, ReparerSortEnUnQuandUnDesaccordReste) {
    InstallationTest inst;
    poste(inst, "p1");
    inst.dossier.ecrire("p1/a4.swx", "film"); // a4 under both names
    const auto r = lancer(inst, {"--verifier", "p1", "--reparer"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie,
              "p1 : 0 film(s) renommé(s) ; les films présents sous les deux noms sont laissés tels "
              "quels, à trier à la main ; reste : 1 désaccord(s) : film « a4 » présent en .swf et en "
              ".swx\n");
}

// However many movies a station holds, a line for people names five of each kind and counts the rest.
TEST(LigneCommande, UneLigneNommeCinqFilmsPuisCompteLesAutres) {
    InstallationTest inst;
    posteEnDouble(inst, "p1");
    inst.ecrireTexte("a.cfg", {"Atelier", "a3"});
    auto r = lancer(inst, {"--appliquer", "a.cfg", "p1"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie,
              "p1 : configuration appliquée, mais 9 film(s) n'ont pas pu être renommés : "
              "« sub\\a1 » (le film est là sous ses deux noms), « a2 » (le film est là sous ses deux "
              "noms), « a3 » (le film est là sous ses deux noms), « a4 » (le film est là sous ses deux "
              "noms), « a5 » (le film est là sous ses deux noms) et 4 autres\n");
    r = lancer(inst, {"--verifier", "p1"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(r.sortie.starts_with("p1 : 9 désaccord(s) : film « sub\\a1 » présent en .swf et en .swx ; "));
    EXPECT_TRUE(r.sortie.ends_with("film « a5 » présent en .swf et en .swx et 4 autres\n")) << r.sortie;
}

// Whatever bytes a folder's name holds, its JSON string parses back to valid UTF-8: quotes,
// backslashes and control characters escaped, a byte of another encoding replaced.
TEST(LigneCommande, UneChaineJsonEstToujoursValide) {
    const std::string remplace = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cas{
        {"C:\\Salle \"B\"", "C:\\Salle \"B\""},
        {std::string("a\nb\r\tc\x01\x1F\x7F", 9), std::string("a\nb\r\tc\x01\x1F\x7F", 9)},
        {"Cœur é €", "Cœur é €"},
        {"caf\xE9", "caf" + remplace},                                   // Windows-1252, not UTF-8
        {"\xC3", remplace},                                              // cut sequence
        {"\xC0\xAF", remplace + remplace},                               // overlong
        {"\xED\xA0\x80", remplace + remplace + remplace},                // surrogate
        {"\xF4\x90\x80\x80", remplace + remplace + remplace + remplace}, // past U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [texte, attendu] : cas) {
        const std::string json = chaineJson(texte);
        for (const char c : json)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << json;
        EXPECT_EQ(brv::test::LecteurJson::lire(json).texte(), attendu) << json;
    }
    EXPECT_EQ(chaineJson("a\"\\\n\x01"), "\"a\\\"\\\\\\n\\u0001\"");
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
        " : simulation : fichier d'activation modifié, 5 film(s) à renommer (a3, a4, a5, a6, h1)\n";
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
