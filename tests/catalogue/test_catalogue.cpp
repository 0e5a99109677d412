#include "catalogue/catalogue.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;

namespace {

struct Resultat {
    Catalogue cat;
    std::optional<std::string> erreur;
};

// The catalogue is filled through a reference, so the chapters read before an Erreur stay in the
// result beside its message. Any other exception escapes and fails the test.
Resultat charger(const std::string& octets) {
    DossierTemp d;
    d.ecrire("conf.ini", encoderCp1252(octets));
    Resultat r;
    try {
        chargerCatalogue(d.texte() + "conf.ini", r.cat);
    } catch (const Erreur& e) {
        r.erreur = e.what();
    }
    return r;
}

} // namespace

// After the chapter count, each chapter gives its name and page count, then four lines per page:
// title, fichier, description, flag. Lines opening with "[" are passed over wherever they fall,
// even between a page's title and its fichier. The two lines after the last announced page are
// left unread and don't make the load incomplete.
TEST(Catalogue, ReadsChaptersPagesAndSkipsCommentsEverywhere) {
    const auto r = charger(crlf({"[catalogue principal]",
                                 "2",
                                 "[ch 1]",
                                 "   Capteurs",
                                 "[compte]",
                                 "2",
                                 "[p1]",
                                 "Inductif",
                                 "[f]",
                                 "capteurs\\inductif",
                                 "Détecte le métal",
                                 "[v]",
                                 "1",
                                 "Optique",
                                 "capteurs\\optique",
                                 "",
                                 "0",
                                 "Grafcet",
                                 "1",
                                 "",
                                 "grafcet",
                                 "desc",
                                 "2",
                                 "ligne en trop",
                                 "3"}));
    ASSERT_FALSE(r.erreur) << *r.erreur;
    ASSERT_EQ(r.cat.nbChapitres, 2);
    ASSERT_EQ(r.cat.chapitres.size(), 2u);
    EXPECT_TRUE(r.cat.complet);
    const auto& c0 = r.cat.chapitres[0];
    // The name keeps its leading spaces; titreChapitre is what drops them for display.
    EXPECT_EQ(c0.nom, "   Capteurs");
    ASSERT_EQ(c0.pages.size(), 2u);
    EXPECT_EQ(c0.pages[0].titre, "Inductif");
    EXPECT_EQ(c0.pages[0].fichier, "capteurs\\inductif");
    EXPECT_EQ(c0.pages[0].description, "Détecte le métal");
    EXPECT_EQ(c0.pages[0].visible, 1);
    EXPECT_EQ(c0.pages[1].description, "");
    EXPECT_EQ(c0.pages[1].visible, 0);
    const auto& p = r.cat.chapitres[1].pages[0];
    EXPECT_EQ(p.titre, ""); // an empty line is an empty value, not a comment
    EXPECT_EQ(p.fichier, "grafcet");
    EXPECT_EQ(p.visible, 0); // flag 2 reads like 0
    // Hidden pages start active too: visible and active are independent.
    for (const auto& ch : r.cat.chapitres)
        for (const auto& pg : ch.pages)
            EXPECT_EQ(pg.active, 1);
}

// A leading space or a plus sign is accepted. 65537 must hide the page although it is 1 modulo
// 65536, so the flag is compared with 1 before any narrowing, unlike the counts.
TEST(Catalogue, FlagsOtherThanOneHideThePage) {
    for (const auto& [drapeau, visible] : std::vector<std::pair<std::string, int>>{
             {"1", 1}, {" 1", 1}, {"+1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"65537", 0}}) {
        const auto r = charger(crlf({"1", "c", "1", "t", "f", "d", drapeau}));
        ASSERT_FALSE(r.erreur) << drapeau;
        EXPECT_EQ(r.cat.chapitres[0].pages[0].visible, visible) << drapeau;
    }
}

TEST(Catalogue, CountsAreKeptModulo65536) {
    std::string octets = crlf({"1", "Long", "70000"});
    // 70000 - 65536 = 4464, and the file holds exactly that many pages. A loader looping on the
    // unreduced count would run off the end and fail on an empty flag.
    for (int i = 0; i < 4464; ++i)
        octets += crlf({"t" + std::to_string(i), "f" + std::to_string(i), "", "1"});
    const auto r = charger(octets);
    ASSERT_FALSE(r.erreur) << *r.erreur;
    EXPECT_EQ(r.cat.chapitres[0].nbPages, 4464);
    EXPECT_EQ(r.cat.chapitres[0].pages.size(), 4464u);
    EXPECT_EQ(r.cat.chapitres[0].pages.back().fichier, "f4463");
}

TEST(Catalogue, FailuresKeepWhatWasReadAndGiveTheExactText) {
    struct Cas {
        std::string octets;
        std::string message;
        std::size_t chapitres; // created, the failing one included
        std::size_t complets;
    };
    // Leading spaces pass in a number, but the trailing one in "2 " is refused. Reading past the
    // end yields empty lines: in the fifth case B announces two pages and the file stops after
    // "f", so the description is empty and the flag fails as ''. B has been created by then but
    // not completed, hence 2 chapters and 1 complete.
    const std::vector<Cas> cas{
        {crlf({"deux"}), "'deux' n'est pas une valeur entière correcte", 0, 0},
        {crlf({"2 "}), "'2 ' n'est pas une valeur entière correcte", 0, 0},
        {"", "'' n'est pas une valeur entière correcte", 0, 0},
        {crlf({"2", "A", "1", "t", "f", "d", "1", "B", "x"}), "'x' n'est pas une valeur entière correcte", 2,
         1},
        {crlf({"2", "A", "1", "t", "f", "d", "1", "B", "2", "t", "f"}),
         "'' n'est pas une valeur entière correcte", 2, 1},
        {crlf({"1", "A", "1", "t", "f", "d", "oui"}), "'oui' n'est pas une valeur entière correcte", 1, 0},
    };
    for (const auto& c : cas) {
        const auto r = charger(c.octets);
        ASSERT_TRUE(r.erreur);
        EXPECT_EQ(*r.erreur, c.message);
        EXPECT_EQ(r.cat.chapitres.size(), c.chapitres) << c.message;
        EXPECT_EQ(r.cat.nbChapitresComplets, c.complets) << c.message;
        EXPECT_FALSE(r.cat.complet);
    }
}

TEST(Catalogue, MissingFileAndEmptyCatalogues) {
    Catalogue cat;
    try {
        chargerCatalogueHydrau("/nulle/part/confH.ini", cat);
        // Reached only if nothing was thrown; FAIL returns from the test at once.
        FAIL();
    } catch (const Erreur& e) {
        EXPECT_EQ(std::string(e.what()), "Fichier introuvable");
    }
    // No chapter, or a chapter without pages (65536 is 0 once stored), is a valid empty list.
    for (const auto& octets : {crlf({"0"}), crlf({"65536"}), crlf({"1", "Vide", "0"})}) {
        const auto r = charger(octets);
        ASSERT_FALSE(r.erreur) << *r.erreur;
        EXPECT_TRUE(r.cat.complet);
        for (const auto& ch : r.cat.chapitres)
            EXPECT_TRUE(ch.pages.empty());
    }
}

TEST(Catalogue, ThePackIsPresentExactlyWhenItsCatalogueOpens) {
    const std::string principal = crlf({"1", "A", "1", "t", "a1", "d", "1"});
    const std::string pack = crlf({"1", "H", "1", "t", "h1", "d", "1"});
    struct Cas {
        const char* nom;
        std::optional<std::string> conf, confH;
        bool present;
        std::optional<std::string> erreur;
        std::size_t chapitresPack;
    } cas[] = {
        {"no pack", principal, std::nullopt, false, std::nullopt, 0},
        {"pack read", principal, pack, true, std::nullopt, 1},
        // The pack is installed, only unreadable: the window keeps its tab and shows the error.
        {"pack broken", principal, crlf({"x"}), true, "'x' n'est pas une valeur entière correcte", 0},
        // Without the main catalogue nothing further is looked at.
        {"main missing", std::nullopt, pack, false, "Fichier introuvable", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemp d;
        if (c.conf) d.ecrire("conf.ini", *c.conf);
        if (c.confH) d.ecrire("confH.ini", *c.confH);
        const Installation ici(d.chemin());
        EXPECT_EQ(packHydrauInstalle(ici), c.confH.has_value());
        Catalogues cats;
        cats.packHydrau = true; // whatever an earlier run left
        std::optional<std::string> erreur;
        try {
            chargerCatalogues(ici, cats);
        } catch (const Erreur& e) {
            erreur = e.what();
        }
        EXPECT_EQ(erreur, c.erreur);
        EXPECT_EQ(cats.packHydrau, c.present);
        EXPECT_EQ(cats.hydrau.nbChapitresComplets, c.chapitresPack);
    }
}
