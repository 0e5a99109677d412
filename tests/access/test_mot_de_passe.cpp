/*
 * Checks how the password line is found, stored and compared, using files written in a fresh
 * temporary folder by each test that needs one. lireMotDePasse yields a line from the first path,
 * else from the second, else a built-in record; verifierMotDePasse then judges a typed password
 * against that line. The line is either clear text, compared exactly, or a record made by
 * empreinteMotDePasse, which estEmpreinte tells apart. Failures to read, write or accept a line
 * arrive as Erreur.
 */
#include "access/mot_de_passe.hpp"
#include "common/erreur.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::DossierTemp;
using brv::test::LectureSeule;

// The lookup goes down three levels in turn, by having only the installation's file, then both
// files, then neither.
TEST(MotDePasse, FileFirstLineOrTheInstallationDefault) {
    DossierTemp d;
    const auto mdp = d.texte() + "mdp.bin";
    const auto defaut = d.texte() + "mdp_defaut.ini";
    d.ecrire("mdp_defaut.ini", "abc\r\n");
    EXPECT_EQ(lireMotDePasse(mdp, defaut), "abc");
    // An existing file wins even when its first line is empty: "" and "\r\nsecret" give "", not
    // the default "abc". Leading spaces count, a lone final \r is dropped, and the single byte E9
    // comes back as the UTF-8 "é".
    for (const auto& [contenu, ligne] :
         std::vector<std::pair<std::string, std::string>>{{"false\r\nautre\r\n", "false"},
                                                          {"", ""},
                                                          {"\r\nsecret", ""},
                                                          {" false", " false"},
                                                          {"Mot\xE9", "Moté"},
                                                          {"secret\r", "secret"}}) {
        d.ecrire("mdp.bin", contenu);
        EXPECT_EQ(lireMotDePasse(mdp, defaut), ligne) << contenu;
    }
    EXPECT_FALSE(motDePasseParDefautEnVigueur(mdp));
    // mdp.bin still holds the loop's last content, so both files must go before the built-in
    // record can be reached.
    std::filesystem::remove(d.chemin() / "mdp.bin");
    std::filesystem::remove(d.chemin() / "mdp_defaut.ini");
    EXPECT_TRUE(motDePasseParDefautEnVigueur(mdp));
    // With neither file, the program's own default: "brv", and only it.
    const auto ligne = lireMotDePasse(mdp, defaut);
    EXPECT_TRUE(estEmpreinte(ligne));
    EXPECT_TRUE(verifierMotDePasse("brv", ligne));
    for (const char* autre : {"", "Brv", "brv ", "false", "abc"})
        EXPECT_FALSE(verifierMotDePasse(autre, ligne)) << autre;
    // An unreadable setting of the installation shuts the gate rather than falling back.
    d.ecrire("mdp_defaut.ini", "abc\r\n");
    {
        // mdp.bin no longer exists here, so the read does get as far as this file.
        brv::test::FichierIllisible illisible(d.chemin() / "mdp_defaut.ini");
        EXPECT_THROW(lireMotDePasse(mdp, defaut), Erreur);
    }
}

TEST(MotDePasse, ClearTextIsComparedExactly) {
    struct Cas {
        std::string saisie, ligne;
        bool ok;
    };
    for (const auto& c : std::vector<Cas>{
             {"brv", "brv", true},
             {"BRV", "brv", false},
             {"brv ", "brv", false},
             {"", "", true},
             {"false", " false", false},
             {" false", " false", true},
             // Lines that only start like a hashed record are passwords.
             {"$argon2id$", "$argon2id$", true},
             {"$argon2i$secret", "$argon2i$secret", true},
             {"$argon2i$secret", "$argon2i$Secret", false},
             {"$argon2id$v=19$m=65536,t=2,p=1$c2Vs", "$argon2id$v=19$m=65536,t=2,p=1$c2Vs", true}}) {
        // The last row of the table has parameters and one more field but no hash after it, so it
        // too is compared as text.
        EXPECT_EQ(verifierMotDePasse(c.saisie, c.ligne), c.ok) << c.saisie << "|" << c.ligne;
    }
}

TEST(MotDePasse, SavedRecordIsSaltedAndOpensOnlyWithItsPassword) {
    DossierTemp d;
    const auto mdp = d.texte() + "mdp.bin";
    for (const std::string secret : {"", "false", "Élève 2026"}) {
        const auto record = empreinteMotDePasse(secret);
        EXPECT_TRUE(estEmpreinte(record));
        // Two records of one password differ, so records can't be compared with each other to
        // check a password; verifierMotDePasse has to be used.
        EXPECT_NE(record, empreinteMotDePasse(secret)); // a fresh salt each time
        ecrireMotDePasse(mdp, record);
        EXPECT_EQ(d.lire("mdp.bin"), record + "\r\n");
        // No file is named "absent", so a line that opens with this secret can have come from
        // mdp.bin alone.
        const auto relu = lireMotDePasse(mdp, "absent");
        EXPECT_NE(relu, gateDesactivee);
        EXPECT_TRUE(verifierMotDePasse(secret, relu));
        EXPECT_FALSE(verifierMotDePasse(secret + "x", relu));
        EXPECT_FALSE(verifierMotDePasse(relu, relu)); // the record itself is not a password
    }
}

TEST(MotDePasse, ReadOnlyFolderRefusesTheWriteAndKeepsTheOldFile) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    d.ecrire("mdp.bin", "ancien\r\n");
    LectureSeule ls(d.chemin());
    try {
        ecrireMotDePasse(d.texte() + "mdp.bin", gateDesactivee);
        FAIL();
    } catch (const Erreur& e) {
        EXPECT_EQ(std::string(e.what()), "Accès au fichier refusé");
    }
    // The old content must survive the refused write, so the file may not be emptied before the
    // failure is known.
    EXPECT_EQ(d.lire("mdp.bin"), "ancien\r\n");
}

TEST(MotDePasse, DemoInstallationOpensWithItsDocumentedDefault) {
    const std::string defaut = std::string(BRV_SAMPLES) + "/mdp_defaut.ini";
    const auto ligne = lireMotDePasse(std::string(BRV_SAMPLES) + "/absent.bin", defaut);
    EXPECT_TRUE(estEmpreinte(ligne));
    EXPECT_TRUE(verifierMotDePasse("brv", ligne));
    EXPECT_FALSE(verifierMotDePasse("Brv", ligne));
}

// The cost parameters stand in the record itself, so a file could ask for any amount of work. Both
// the read and the check have to refuse excessive ones.
TEST(MotDePasse, RecordsThatAskForMoreThanWeAllowKeepTheGateShut) {
    DossierTemp d;
    const auto mdp = d.texte() + "mdp.bin";
    const auto record = empreinteMotDePasse("brv");
    // Keeps everything up to the "$" that follows "p=", so a record shaped
    // $argon2id$v=..$m=..,t=..,p=1$salt$hash is cut just after "p=1".
    const auto parametres = record.substr(0, record.find("$", record.find("p=")));
    struct Cas {
        std::string parametres;
        bool admis;
    };
    // Argon2 counts m in KiB: 262144 (256 MiB) with t=3 passes, while 2097152 (2 GiB) is refused.
    // With m at 65536, t=4 or p=4 is enough to be refused.
    for (const auto& c : std::vector<Cas>{{"$argon2id$v=19$m=2097152,t=2,p=1", false},
                                          {"$argon2id$v=19$m=65536,t=4,p=1", false},
                                          {"$argon2id$v=19$m=65536,t=2,p=4", false},
                                          {"$argon2id$v=19$m=999999999,t=2,p=1", false},
                                          {"$argon2id$v=19$m=262144,t=3,p=1", true},
                                          {parametres, true}}) {
        // Only the head is swapped; salt and hash stay. An admitted row with other parameters
        // therefore no longer matches "brv", which is why those rows compare the line read and
        // don't verify a password.
        const auto ligne = c.parametres + record.substr(parametres.size());
        // The line must still count as a record, otherwise it would be taken as clear text and the
        // refusal would prove nothing about cost.
        ASSERT_TRUE(estEmpreinte(ligne)) << ligne;
        d.ecrire("mdp.bin", ligne + "\r\n");
        if (c.admis) {
            EXPECT_EQ(lireMotDePasse(mdp, "absent"), ligne);
        } else {
            try {
                (void)lireMotDePasse(mdp, "absent");
                ADD_FAILURE() << ligne;
            } catch (const Erreur& e) {
                EXPECT_NE(std::string(e.what()).find("est protégé par des réglages trop coûteux"),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_FALSE(verifierMotDePasse("brv", ligne));
        }
    }
    // The untouched record still opens, so the refusals above come from the altered lines.
    EXPECT_TRUE(verifierMotDePasse("brv", record));
}
