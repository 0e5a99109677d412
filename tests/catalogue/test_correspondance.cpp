/*
 * Checks how list rows and chapter entries map back to the catalogue: visible pages to their
 * indexes, names to displayed titles, and which chapters may be reached after an interrupted load.
 * The catalogues are built in memory, so no file is read.
 */
#include "catalogue/correspondance.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::pg;

namespace {

// The count is taken from ch.pages, after the move, because the parameter no longer holds the
// pages.
chapitre chapitreDe(std::vector<page> pages, std::string nom = "Chapitre") {
    chapitre ch;
    ch.nom = std::move(nom);
    ch.pages = std::move(pages);
    ch.nbPages = static_cast<std::uint16_t>(ch.pages.size());
    return ch;
}

} // namespace

// With flags 0 1 0 0 1 0, row 0 is page 1, row 1 is page 4 and row 2 is nothing.
TEST(Correspondance, RowsAreTheVisiblePagesInOrder) {
    struct Cas {
        const char* nom;
        std::vector<std::uint8_t> visibles;
        std::vector<std::size_t> lignes;
    } cas[] = {
        {"all shown", {1, 1, 1}, {0, 1, 2}},
        {"hidden at both ends and between", {0, 1, 0, 0, 1, 0}, {1, 4}},
        {"none shown", {0, 0}, {}},
        {"no pages", {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<page> pages;
        for (std::size_t i = 0; i < c.visibles.size(); ++i)
            pages.push_back(pg("p" + std::to_string(i), c.visibles[i]));
        const chapitre ch = chapitreDe(pages);
        EXPECT_EQ(pagesDesLignes(ch), c.lignes);
        // Each row leads to its page, and no row past the last or before the first leads anywhere.
        for (std::size_t r = 0; r < c.lignes.size(); ++r)
            EXPECT_EQ(pageDeLigne(ch, static_cast<int>(r)), c.lignes[r]);
        // When no page is visible this asks for row 0, which must already lead nowhere.
        EXPECT_EQ(pageDeLigne(ch, static_cast<int>(c.lignes.size())), std::nullopt);
        EXPECT_EQ(pageDeLigne(ch, -1), std::nullopt);
    }
}

// Inner and trailing spaces stay, and a name made only of spaces becomes empty.
TEST(Correspondance, ChapterTitleLosesOnlyLeadingSpaces) {
    for (const auto& [nom, titre] :
         std::vector<std::pair<std::string, std::string>>{{"   Capteurs  inductifs ", "Capteurs  inductifs "},
                                                          {"Vérins", "Vérins"},
                                                          {"   ", ""},
                                                          {"", ""}})
        EXPECT_EQ(titreChapitre(chapitreDe({}, nom)), titre) << '"' << nom << '"';
}

TEST(Correspondance, OnlyChaptersReadToTheirEndAreListed) {
    Catalogue cat;
    cat.chapitres = {chapitreDe({pg("a")}, " Un"), chapitreDe({pg("b")}, "Deux"), chapitreDe({}, "Coupé")};
    cat.nbChapitresComplets = 2; // the load stopped inside the third chapter
    // Names are returned as stored, " Un" with its space.
    EXPECT_EQ(nomsChapitresLus(cat), (std::vector<std::string>{" Un", "Deux"}));
    EXPECT_NE(chapitreLu(cat, 1), nullptr);
    // The third chapter exists in the vector, but the complete count hides it.
    EXPECT_EQ(chapitreLu(cat, 2), nullptr);
    cat.nbChapitresComplets = 5; // a count past what exists never reaches past the vector
    EXPECT_EQ(nomsChapitresLus(cat).size(), 3u);
    // Index 3 is below the count of 5 but past the three chapters, so both bounds must be tested.
    EXPECT_EQ(chapitreLu(cat, 3), nullptr);
}
