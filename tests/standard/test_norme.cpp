#include "common/erreur.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"
#include "standard/norme.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brv;
using brv::test::DossierTemp;
using brv::test::LectureSeule;

namespace {

// The bytes are code page 1252. The literal is cut after \xE9 because a hexadecimal escape takes
// in all hexadecimal digits that follow, and the "fa" of "faut" would be read as part of it.
const std::string commentaires =
    "[mettre norme \xE0 eu pour europe ou us pour nema pour choisir la norme par "
    "d\xE9"
    "faut]\r\n[mettre change \xE0 1 pour autoriser le changement de norme ou 0 pour "
    "interdire le changement]\r\n";

} // namespace

TEST(LireNorme, VariablesLineAfterTheComments) {
    struct Cas {
        const char* quoi;
        std::string contenu;
        ValeursNorme attendu; // starting from {"av", "a"}
    };
    const ValeursNorme avant{"av", "a"};
    // The first line not starting with "[" is the one scanned. The first "=" gives two characters
    // to the standard, and later ones give one character to the change value, the last winning:
    // "a=eu=1=0" yields "eu", then "1", then "0". Scanning resumes after the characters taken, so
    // "&norme==1" gives "=1" and nothing more.
    const std::vector<Cas> cas = {
        {"fichier écrit", commentaires + "&norme=eu&change=1", {"eu", "1"}},
        {"fin de ligne finale", commentaires + "&norme=us&change=0\r\n", {"us", "0"}},
        {"commentaires en plus", "[a]\r\n[b]\r\n[c]\r\n[d]\r\n&norme=eu&change=0", {"eu", "0"}},
        {"commentaire sans crochet en tête", " [a]\r\n&norme=eu&change=1", {"av", "a"}},
        {"noms ignorés", "x=eu y=1", {"eu", "1"}},
        {"une seule valeur", "&norme=us", {"us", "a"}},
        {"valeur courte", "&norme=e", {"e", "a"}},
        {"valeurs vides", "&norme=&change=", {"&c", ""}},
        {"égal en fin de ligne", "&norme=", {"", "a"}},
        {"chaque égal suivant", "a=eu=1=0", {"eu", "0"}},
        {"le balayage reprend après les valeurs", "&norme==1", {"=1", "a"}},
        {"caractères, pas octets", "&norme=\xE9u&change=\xE8", {"\xC3\xA9u", "\xC3\xA8"}},
        {"casse gardée", "&norme=EU&change=1", {"EU", "1"}},
        {"seulement des commentaires", "[a]\r\n[b]\r\n", {"av", "a"}},
        {"fichier vide", "", {"av", "a"}},
        {"ligne sans égal", "norme eu\r\n&norme=eu", {"av", "a"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        DossierTemp d;
        d.ecrire("norme.ini", c.contenu);
        // Starting from known values shows which fields the reading left untouched, as with
        // "&norme=us", where "a" remains.
        ValeursNorme v = avant;
        lireNorme(d.texte() + "norme.ini", v);
        EXPECT_EQ(v.norme, c.attendu.norme);
        EXPECT_EQ(v.changement, c.attendu.changement);
    }
}

TEST(LireNorme, UnreadableFileLeavesTheValues) {
    DossierTemp d;
    ValeursNorme v{"eu", "1"};
    lireNorme(d.texte() + "norme.ini", v); // missing
    EXPECT_EQ(v, (ValeursNorme{"eu", "1"}));
    // A folder exists under that name but cannot be read as a file; it is treated like a missing
    // one, without an exception.
    std::filesystem::create_directory(d.chemin() / "norme.ini"); // a folder of that name
    lireNorme(d.texte() + "norme.ini", v);
    EXPECT_EQ(v, (ValeursNorme{"eu", "1"}));
}

TEST(EcrireNorme, ThreeLinesWithoutFinalLineEndReadBackUnchanged) {
    DossierTemp d;
    const auto chemin = d.texte() + "norme.ini";
    for (const ValeursNorme& v :
         {ValeursNorme{"eu", "1"}, ValeursNorme{"us", "0"}, ValeursNorme{"eu", "0"}}) {
        ecrireNorme(chemin, v);
        EXPECT_EQ(d.lire("norme.ini"), commentaires + "&norme=" + v.norme + "&change=" + v.changement);
        ValeursNorme relues;
        lireNorme(chemin, relues);
        EXPECT_EQ(relues, v);
    }
}

TEST(EcrireNorme, FailedWriteKeepsTheOldFileWhole) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    d.ecrire("norme.ini", commentaires + "&norme=eu&change=1");
    {
        LectureSeule verrou(d.chemin());
        try {
            ecrireNorme(d.texte() + "norme.ini", {"us", "0"});
            // Reached only when the write did not throw, which would otherwise let the test pass
            // unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const Erreur& e) {
            EXPECT_STREQ(e.what(), "Accès au fichier refusé");
        }
    }
    EXPECT_EQ(d.lire("norme.ini"), commentaires + "&norme=eu&change=1");
    // One entry means that the failed write left no temporary file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.chemin()), {}), 1);
}
