/*
 * Checks the RTF report that lists, chapter by chapter, the pages both enabled and visible, with
 * the hydraulic pack's chapters after a banner. One catalogue of awkward names serves throughout:
 * first against the exact bytes expected, then with all pages disabled, then through unrtf, an
 * independent reader. The exact comparison fixes the escaping, and the reader confirms that the
 * escaped text is shown as intended. A write that fails must throw.
 */
#include "common/erreur.hpp"
#include "config/rapport.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::pg;

namespace {

// The page name is the same for all because the report shows titles; a name that slipped into the
// output would break the exact comparison.
page titre(std::string t, std::uint8_t visible, std::uint8_t active) {
    page p = pg("f", visible, active);
    p.titre = std::move(t);
    return p;
}

// Names that a careless writer loses: a letter or a digit right after the bold control word,
// leading spaces, braces, a backslash, accents. "Grafcet" has no page both enabled and listed,
// "Vide" no page at all; the pack holds one reported page.
Catalogues catalogues(bool pack) {
    Catalogues c;
    // The first chapter has a page to report, one enabled but hidden and one visible but disabled,
    // so each condition is tested separately.
    c.principal.chapitres = {
        {"  Capteurs", 3, {titre("Pressostat {5 bar}", 1, 1), titre("Caché", 0, 1), titre("Éteint", 1, 0)}},
        {"Grafcet", 1, {titre("Étapes", 1, 0), titre("Transitions", 0, 1)}},
        {"Vide", 0, {}},
        {"2 Réseaux\\bus", 1, {titre("Câblage œillets", 1, 1)}},
    };
    c.hydrau.chapitres = {{"Vérins", 1, {titre("Vérin double effet", 1, 1)}}};
    c.packHydrau = pack;
    return c;
}

// Ends with its paragraph mark but no line end, which the tests add when they join the lines.
const std::string etoiles = std::string(50, '*') + "\\par";

} // namespace

TEST(Rapport, ListsEnabledListedPagesUnderBoldHeadingsEscaped) {
    DossierTemp d;
    ecrireRapport(d.texte() + "configuration.rtf", catalogues(true), "Atelier {été}");
    // The space after \b ends the control word and is not shown: "  Capteurs" therefore needs
    // three spaces, and without it "2 Réseaux" would turn \b into \b2, a control word with a
    // number. Braces and backslashes get a backslash in front, and other characters become their
    // Windows-1252 byte in hexadecimal, é as \'e9 and œ as \'9c. Chapters without a page to report
    // have no heading.
    EXPECT_EQ(d.lire("configuration.rtf"),
              crlf({"{\\rtf1\\ansi\\ansicpg1252 Liste des pages actives pour la configuration : Atelier "
                    "\\{\\'e9t\\'e9\\}\\par",
                    "\\b   Capteurs\\b0\\par", "            Pressostat \\{5 bar\\}\\par",
                    "\\b 2 R\\'e9seaux\\\\bus\\b0\\par", "            C\\'e2blage \\'9cillets\\par", etoiles,
                    "*                Pack Hydraulique                *\\par", etoiles,
                    "\\b V\\'e9rins\\b0\\par", "            V\\'e9rin double effet\\par", "}"}));
}

TEST(Rapport, BannerOnlyWithThePackAndNothingElseWithoutPages) {
    struct Cas {
        bool pack;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas{
        {false, {"{\\rtf1\\ansi\\ansicpg1252 Liste des pages actives pour la configuration : \\par", "}"}},
        {true,
         {"{\\rtf1\\ansi\\ansicpg1252 Liste des pages actives pour la configuration : \\par", etoiles,
          "*                Pack Hydraulique                *\\par", etoiles, "}"}},
    };
    for (const auto& c : cas) {
        auto cats = catalogues(c.pack);
        // With no page left to report no chapter heading may appear, but the banner must remain,
        // since it depends on the pack and not on its pages.
        cats.pourChaquePage([](page& p) { p.active = 0; });
        std::string attendu;
        for (const auto& l : c.lignes)
            attendu += l + "\r\n";
        EXPECT_EQ(texteRapport(cats, ""), attendu) << c.pack;
    }
}

TEST(Rapport, WriteFailureIsReportedAndLeavesTheOldReport) {
    DossierTemp d;
    d.ecrire("configuration.rtf", "ancien");
    // Creates "dossier.rtf" as a folder, so the first write below aims at something that cannot be
    // a file. The second aims into a folder that does not exist, which the report must not create.
    d.ecrire("dossier.rtf/x", "");
    EXPECT_THROW(ecrireRapport(d.texte() + "dossier.rtf", catalogues(true), "T"), Erreur);
    EXPECT_THROW(ecrireRapport(d.texte() + "absent/configuration.rtf", catalogues(true), "T"), Erreur);
    EXPECT_EQ(d.lire("configuration.rtf"), "ancien");
}

namespace {

// The report as a real RTF reader shows it: unrtf's HTML output with its tags dropped and its
// entities decoded, as UTF-8 text. Empty when unrtf is not installed.
std::string luParUnrtf(const std::string& chemin) {
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) return {};
    // The head is removed with its content, since its text would otherwise pass for part of the
    // page. Each remaining tag becomes a space, so that words on either side do not run together,
    // and entities are decoded last, so that a decoded "<" is not taken for a tag.
    const std::string commande = "unrtf --html '" + chemin +
                                 "' 2>/dev/null | python3 -c 'import html,re,sys; t=sys.stdin.read(); "
                                 "t=re.sub(r\"(?s)<head>.*</head>\", \"\", t); "
                                 "sys.stdout.write(html.unescape(re.sub(r\"<[^>]*>\", \" \", t)))'";
    // A pipe from popen must be closed with pclose, hence the deleter. If popen fails the pointer
    // is null, the loop is skipped and the text stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> tube(::popen(commande.c_str(), "r"), ::pclose);
    std::string texte;
    std::array<char, 4096> tampon{};
    while (tube && !std::feof(tube.get())) {
        // The end is known only after a read has met it, so the last round may bring few bytes or
        // none. The count is used because the buffer has no terminator.
        const auto n = std::fread(tampon.data(), 1, tampon.size(), tube.get());
        texte.append(tampon.data(), n);
    }
    return texte;
}

} // namespace

TEST(Rapport, ARealReaderShowsEveryTitleAndChapterName) {
    // Skipping here separates a missing tool from a failed reading, as both would give an empty
    // text.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf n'est pas installé";
    DossierTemp d;
    const auto cats = catalogues(true);
    ecrireRapport(d.texte() + "configuration.rtf", cats, "Atelier {été} \\ n°2");
    const auto texte = luParUnrtf(d.texte() + "configuration.rtf");
    // Stops the test at once: on an empty text the searches for absent titles below would all
    // succeed.
    ASSERT_FALSE(texte.empty());
    for (const std::string attendu : {"Liste des pages actives pour la configuration : Atelier {été} \\ n°2",
                                      "Capteurs", "Pressostat {5 bar}", "2 Réseaux\\bus", "Câblage œillets",
                                      "Pack Hydraulique", "Vérins", "Vérin double effet"})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n--- lu :\n" << texte;
    // Hidden or disabled pages, and the names of chapters left with nothing to report, must not
    // reach the reader.
    for (const std::string absent : {"Caché", "Éteint", "Grafcet", "Étapes", "Transitions", "Vide"})
        EXPECT_EQ(texte.find(absent), std::string::npos) << absent;
}
