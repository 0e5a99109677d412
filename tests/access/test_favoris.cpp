#include "access/favoris.hpp"
#include "common/erreur.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::LectureSeule;

namespace {

const std::string nonAffecte = "Favori non affect\xC3\xA9";

// Title and path alternate, in the order of the file's lines, so five slots give ten strings.
std::vector<std::string> champs(const Favoris& f) {
    std::vector<std::string> v;
    for (const auto& s : f) {
        v.push_back(s.titre);
        v.push_back(s.chemin);
    }
    return v;
}

// remplis("avant-") gives "avant-t1" and "avant-c1" in the first slot, up to "avant-t5" and
// "avant-c5" in the last.
Favoris remplis(const std::string& prefixe) {
    Favoris f;
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = {prefixe + "t" + std::to_string(i + 1), prefixe + "c" + std::to_string(i + 1)};
    return f;
}

} // namespace

TEST(ChargerFavoris, TenLinesShortFilesAndMissingFiles) {
    struct Cas {
        const char* quoi;
        const char* contenu; // nullptr: no file
        std::vector<std::string> attendu;
    };
    // A file that exists replaces every field: the missing lines of a short or empty one become
    // empty strings, and an eleventh line is ignored. Without a file the list keeps what it had.
    const std::vector<Cas> cas = {
        {"dix lignes",
         "a\r\n1\r\nb\r\n2\r\nc\r\n3\r\nd\r\n4\r\n\xE9t\xE9\r\n5\r\nen trop\r\n",
         {"a", "1", "b", "2", "c", "3", "d", "4", "\xC3\xA9t\xC3\xA9", "5"}},
        {"courte", "a\r\n1\r\nb", {"a", "1", "b", "", "", "", "", "", "", ""}},
        {"vide", "", {"", "", "", "", "", "", "", "", "", ""}},
        {"absente", nullptr, champs(remplis("avant-"))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        DossierTemp d;
        if (c.contenu) d.ecrire("listConf.ini", c.contenu);
        // Filled beforehand, so that fields set to empty can be told from fields left alone.
        Favoris f = remplis("avant-");
        chargerFavoris(d.texte() + "listConf.ini", f);
        EXPECT_EQ(champs(f), c.attendu);
    }
}

TEST(ChargerFavoris, UnreadableFileChangesNothing) {
    DossierTemp d;
    // The content is valid, so if the file were read after all, the first slot would change and
    // the test would fail.
    d.ecrire("listConf.ini", crlf({"a", "1"}));
    Favoris f = remplis("avant-");
    {
        brv::test::FichierIllisible illisible(d.chemin() / "listConf.ini");
        chargerFavoris(d.texte() + "listConf.ini", f);
    }
    EXPECT_EQ(champs(f), champs(remplis("avant-")));
}

TEST(EnregistrerFavoris, ExactlyTenLinesThatReadBackTheSame) {
    DossierTemp d;
    Favoris f = remplis("");
    f[1] = {"Atelier \xC3\xA9t\xC3\xA9", "/x/\xC3\xA9t\xC3\xA9.cfg"};
    marquerNonAffecte(f[3]);
    // Copied after f[1] was set, so that the duplicate also carries the accents through the file.
    f[4] = f[1]; // the same file in two slots is saved twice
    enregistrerFavoris(d.texte() + "listConf.ini", f);
    EXPECT_EQ(d.lire("listConf.ini"),
              crlf({"t1", "c1", "Atelier \xE9t\xE9", "/x/\xE9t\xE9.cfg", "t3", "c3", "Favori non affect\xE9",
                    "Favori non affect\xE9", "Atelier \xE9t\xE9", "/x/\xE9t\xE9.cfg"}));
    Favoris relus;
    chargerFavoris(d.texte() + "listConf.ini", relus);
    EXPECT_EQ(champs(relus), champs(f));
}

TEST(EnregistrerFavoris, AFailedWriteKeepsTheOldFile) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    d.ecrire("listConf.ini", "ancien");
    {
        LectureSeule verrou(d.chemin());
        EXPECT_THROW(enregistrerFavoris(d.texte() + "listConf.ini", remplis("")), Erreur);
    }
    // A text that would break the ten lines, or that the code page cannot hold, is refused.
    for (const std::string& mauvais :
         {std::string("a\nb"), std::string("a\rb"), std::string("\xE2\x82\xAC\xE2\x98\x83")}) {
        Favoris f = remplis("");
        // Index 2 is the third slot, and the message must count from one: "favori 3".
        f[2].chemin = mauvais;
        try {
            enregistrerFavoris(d.texte() + "listConf.ini", f);
            // Without this line a save that accepted the bad text would pass unnoticed, as the
            // checks in the handler would not run.
            ADD_FAILURE() << "accepted " << mauvais;
        } catch (const Erreur& e) {
            EXPECT_NE(std::string(e.what()).find("favori 3"), std::string::npos) << e.what();
        }
    }
    // Checked once at the end, after four failed saves: one in the read-only folder and three with
    // refused text.
    EXPECT_EQ(d.lire("listConf.ini"), "ancien");
}

TEST(AfficherFavori, TitleIsTheFirstLineOrTheSlotBecomesUnassigned) {
    DossierTemp d;
    d.ecrire("a.cfg", crlf({"Atelier \xE9t\xE9", "p1"}));
    d.ecrire("vide.cfg", "");
    d.ecrire("titre-vide.cfg", crlf({"", "p1"}));
    d.ecrire("pas-cfg.txt", "premi\xE8re ligne\nsuite");
    std::filesystem::create_directory(d.chemin() / "dossier.cfg");
    d.ecrire("secret.cfg", "secret\r\n");
    struct Cas {
        std::string chemin;
        std::string titre; // the unassigned marker when the slot cannot be read
    };
    const std::vector<Cas> cas = {
        {d.texte() + "a.cfg", "Atelier \xC3\xA9t\xC3\xA9"},
        {d.texte() + "titre-vide.cfg", ""},
        {d.texte() + "vide.cfg", ""},
        {d.texte() + "pas-cfg.txt", "premi\xC3\xA8re ligne"},
        {d.texte() + "absent.cfg", nonAffecte},
        {d.texte() + "dossier.cfg", nonAffecte},
        {d.texte() + "secret.cfg", nonAffecte},
        {"", nonAffecte},
        {"vide", nonAffecte},
        {nonAffecte, nonAffecte},
        {"/dev/zero", nonAffecte},
        // A relative path is the installation's file, wherever the program was started.
        {"a.cfg", "Atelier \xC3\xA9t\xC3\xA9"},
    };
    const Installation installation(d.chemin());
    brv::test::FichierIllisible illisible(d.chemin() / "secret.cfg");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        favori f{"ancien", c.chemin};
        afficherFavori(f, installation);
        EXPECT_EQ(f.titre, c.titre);
        EXPECT_EQ(f.chemin, c.titre == nonAffecte ? nonAffecte : c.chemin);
        EXPECT_EQ(estAffecte(f), c.titre != nonAffecte);
    }
}

TEST(Favoris, HintAndPathsTheListCannotKeep) {
    // The slot index counts from zero and the hint from one, so index 4 gives "favori 5:".
    EXPECT_EQ(bulleFavori(0, {"Atelier", "x"}), "favori 1:Atelier");
    EXPECT_EQ(bulleFavori(4, {"", "x"}), "favori 5:");
    EXPECT_EQ(bulleFavori(2, {nonAffecte, nonAffecte}), "favori 3:" + nonAffecte);
    // An empty answer means the path can be kept; any other text is a refusal. An accented letter
    // passes, while a line break or a snowman character does not.
    EXPECT_EQ(refusCheminFavori("/tmp/\xC3\xA9t\xC3\xA9.cfg"), "");
    EXPECT_NE(refusCheminFavori("/tmp/a\nb.cfg"), "");
    EXPECT_NE(refusCheminFavori("/tmp/\xE2\x98\x83.cfg"), "");
}
