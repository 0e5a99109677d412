/*
 * Checks the import of a file that names pages to disable, and the configuration name derived from
 * it. After the title line, a record is a page name, a line whose content does not matter here and
 * a state line; the import enables the main catalogue's pages, then clears those whose state is
 * exactly " 0 ". Only the main catalogue is handed over, and the pack is compared as well to show
 * that it stays put. A file that fails to read must leave flags and title untouched.
 */
#include "common/erreur.hpp"
#include "config/import.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::pg;

namespace {

// Main catalogue: "p1", "p2", "capteurs\p3" in a first chapter; a second "p1" and "p4" in the
// next. Every flag starts cleared so that the import's own enabling shows. The pack's two pages
// start disabled and enabled, and no import may change them.
Catalogues catalogues() {
    Catalogues c;
    c.principal.chapitres = {{"Un", 3, {pg("p1", 1, 0), pg("p2", 1, 0), pg("capteurs\\p3", 0, 0)}},
                             {"Deux", 2, {pg("p1", 1, 0), pg("p4", 1, 0)}}};
    // One flag of each value, so that both a stray enabling and a stray clearing of the pack would
    // show.
    c.hydrau.chapitres = {{"Pompes", 2, {pg("h1", 1, 0), pg("h2", 1, 1)}}};
    c.packHydrau = true;
    return c;
}

} // namespace

TEST(Import, RecordsClearOnlyTheFlagsTheyNameWithExactlySpaceZeroSpace) {
    struct Cas {
        const char* quoi;
        std::string octets;
        std::vector<int> attendus; // p1 p2 p3 p1(second) p4, then the pack's h1 h2 unchanged
        std::string titre;
    };
    // The state is not trimmed: of "0", " 0", "0 " and " 0 " only the last clears its page. A
    // state never enables, so " 1 " after " 0 " leaves p2 cleared. A record cut short has no state
    // and clears nothing. In the case of p1 followed by p4, the line "p4" is first read as p1's
    // state, then matched as a name further on, and the " 0 " that follows clears p4.
    const std::vector<Cas> cas{
        {"title only", crlf({"Atelier"}), {1, 1, 1, 1, 1, 0, 1}, "Atelier"},
        {"empty file", "", {1, 1, 1, 1, 1, 0, 1}, ""},
        {"state texts",
         crlf({"T", "p1", "d", "0", "p2", "d", " 0", "capteurs\\p3", "d", "0 ", "p4", "d", " 0 "}),
         {1, 1, 1, 1, 0, 0, 1},
         "T"},
        {"no CR LF after the last state", crlf({"T", "p2", "d"}) + " 0 ", {1, 0, 1, 1, 1, 0, 1}, "T"},
        {"named twice, disabled first",
         crlf({"T", "p2", "d", " 0 ", "p2", "d", " 1 "}),
         {1, 0, 1, 1, 1, 0, 1},
         "T"},
        {"named twice, disabled last",
         crlf({"T", "p2", "d", " 1 ", "p2", "d", " 0 "}),
         {1, 0, 1, 1, 1, 0, 1},
         "T"},
        {"record cut by the end", crlf({"T", "p4", "Moteur"}), {1, 1, 1, 1, 1, 0, 1}, "T"},
        {"lines naming no page are skipped one by one",
         crlf({"T", "inconnu", "P2", "p2 ", "", "p2", "d", " 0 "}),
         {1, 0, 1, 1, 1, 0, 1},
         "T"},
        {"the first page of that name only",
         crlf({"T", "p1", "d", " 0 ", "p1", "d", " 0 "}),
         {0, 1, 1, 1, 1, 0, 1},
         "T"},
        {"the state line is tried on the later pages",
         crlf({"T", "p1", "d", "p4", "d", " 0 "}),
         {1, 1, 1, 1, 0, 0, 1},
         "T"},
        {"the pack is never named", crlf({"T", "h2", "d", " 0 "}), {1, 1, 1, 1, 1, 0, 1}, "T"},
        {"accents and bare LF", "Atelier \xE9t\xE9\np2\nd\n 0 \n", {1, 0, 1, 1, 1, 0, 1}, "Atelier été"},
    };
    DossierTemp d;
    for (const auto& c : cas) {
        auto cats = catalogues();
        // A title other than the expected ones, so that the empty file is seen to replace it with
        // an empty text.
        std::string titre = "avant";
        chargerImport(d.ecrire("x.brv", c.octets).string(), cats.principal, titre);
        EXPECT_EQ(drapeaux(cats), c.attendus) << c.quoi;
        EXPECT_EQ(titre, c.titre) << c.quoi;
    }
}

TEST(Import, AFileThatCannotBeReadChangesNeitherFlagsNorTitle) {
    DossierTemp d;
    // Writing a file inside "dossier.brv" makes that name a folder, which exists but cannot be
    // read as a file.
    d.ecrire("dossier.brv/x", "");
    const std::vector<std::string> chemins{
        d.texte() + "absent.brv",
        d.texte() + "dossier.brv",
        // Readable up to a line far longer than any page name or title.
        d.ecrire("long.brv", crlf({"T", "p2", "d", " 0 ", std::string(100000, 'a')})).string(),
    };
    for (const auto& chemin : chemins) {
        auto cats = catalogues();
        std::string titre = "avant";
        EXPECT_THROW(chargerImport(chemin, cats.principal, titre), Erreur) << chemin;
        // The long file holds a valid record for p2 before the line that fails. Equality with a
        // fresh catalogue, all main flags at 0, means that neither the initial enabling nor that
        // record was applied: the whole file has to be read before any flag moves.
        EXPECT_EQ(drapeaux(cats), drapeaux(catalogues())) << chemin;
        EXPECT_EQ(titre, "avant");
    }
}

TEST(Import, ConfigurationNameNeverThatOfTheImportFile) {
    // Each ".brv" in the file name is replaced, wherever it stands, so "a.brv.brv" gives
    // "a.cfg.cfg" and "x.brvx" gives "x.cfgx". Without one in small letters ".cfg" is appended,
    // even after an existing ".cfg".
    const std::vector<std::pair<std::string, std::string>> cas{
        {"/d/x.brv", "/d/x.cfg"},
        {"x.brv", "x.cfg"},
        {"/d/a.brv.brv", "/d/a.cfg.cfg"},
        {"/d/x.brvx", "/d/x.cfgx"},
        {"/d/dossier.brv/x.brv", "/d/dossier.brv/x.cfg"}, // the folder keeps its name
        {"/d/x.BRV", "/d/x.BRV.cfg"},
        {"/d/x.txt", "/d/x.txt.cfg"},
        {"/d/x.cfg", "/d/x.cfg.cfg"},
        {"/d.brv/sans", "/d.brv/sans.cfg"},
    };
    for (const auto& [import, attendu] : cas) {
        EXPECT_EQ(nomConfigurationImport(import), attendu) << import;
        // The two names must differ, or saving the configuration would overwrite the file it was
        // imported from.
        EXPECT_NE(nomConfigurationImport(import), import);
    }
}
