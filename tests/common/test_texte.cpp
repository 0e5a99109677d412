#include "common/cp1252.hpp"
#include "common/entier.hpp"
#include "common/erreur.hpp"
#include "common/lignes.hpp"
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace brv;
using brv::test::DossierTemp;

TEST(Cp1252, EveryByteSurvivesDecodeThenEncode) {
    std::string tous;
    // The counter is an int because an unsigned char could not reach 256 and the loop would not
    // end. Byte 0 is included, so the text must be carried by its length and not by a terminator.
    for (int o = 0; o < 256; ++o)
        tous += static_cast<char>(o);
    const auto texte = decoderCp1252(tous);
    EXPECT_EQ(encoderCp1252(texte), tous);
    EXPECT_TRUE(representableCp1252(texte));
}

TEST(Cp1252, DecodesTheCodePageNotLatin1) {
    struct Cas {
        unsigned char octet;
        const char* utf8;
    };
    // The last five bytes have no character in the code page. Each decodes to the control code of
    // the same number, 0x81 to U+0081 for instance, which is what lets every byte be encoded back.
    for (const Cas& c : std::vector<Cas>{{0x80, "€"},
                                         {0x9C, "œ"},
                                         {0x92, "’"},
                                         {0xE9, "é"},
                                         {0x81, "\u0081"},
                                         {0x8D, "\u008D"},
                                         {0x8F, "\u008F"},
                                         {0x90, "\u0090"},
                                         {0x9D, "\u009D"}}) {
        EXPECT_EQ(decoderCp1252(std::string(1, static_cast<char>(c.octet))), c.utf8) << int(c.octet);
    }
}

TEST(Cp1252, RefusesWhatTheCodePageCannotHold) {
    // One character outside the page is enough to refuse the whole text. The last two entries are
    // malformed UTF-8, a lead byte without its continuation and two bytes that no sequence may
    // contain, and they are refused in the same way.
    for (const char* texte : {"日本", "a\u0100b", "smile 😀", "\xC3", "\xFF\xFE"}) {
        EXPECT_FALSE(representableCp1252(texte)) << texte;
        EXPECT_THROW(encoderCp1252(texte), Erreur) << texte;
    }
    EXPECT_EQ(encoderCp1252("Été €"), "\xC9t\xE9 \x80");
}

TEST(Cp1252, PlierCasseFoldsEveryLetterPairOfTheCodePage) {
    // Byte by byte: each capital of the code page folds to its small letter's byte, the rest stay.
    auto minuscule = [](int o) {
        // 0xC9 (É) gives 0xE9 (é). 0xD7 is the multiplication sign in the middle of the capitals,
        // and 0xDF (ß), just past the range, has no capital here: both must stay as they are.
        if ((o >= 'A' && o <= 'Z') || (o >= 0xC0 && o <= 0xDE && o != 0xD7)) return o + 0x20;
        if (o == 0x8A || o == 0x8C || o == 0x8E) return o + 0x10; // Š Œ Ž
        return o == 0x9F ? 0xFF : o;                              // Ÿ
    };
    for (int o = 1; o < 0x100; ++o) {
        const auto texte = [](int b) { return decoderCp1252(std::string(1, static_cast<char>(b))); };
        EXPECT_EQ(plierCasse(texte(o)), texte(minuscule(o))) << o;
    }
    // Whole texts, beyond single bytes: malformed bytes and characters outside the code page pass
    // through unchanged while the letters around them still fold. Folding therefore does not throw
    // where encoding would.
    const std::vector<std::pair<std::string, std::string>> paires{
        {"Œuvre", "œuvre"}, {"ŸVES", "ÿves"},           {"ŠŽ", "šž"},    {"ÀÉÎÕÜÞ", "àéîõüþ"},
        {"×ß", "×ß"},       {"A\xFF\xC3", "a\xFF\xC3"}, {"日本", "日本"}};
    for (const auto& [texte, plie] : paires)
        EXPECT_EQ(plierCasse(texte), plie) << texte;
}

TEST(LecteurLignes, SplitsOnCrLfOrLfAndGivesEmptyLinesPastTheEnd) {
    struct Cas {
        std::string octets;
        std::vector<std::string> lignes; // the lines, then what reading past the end gives
    };
    // An empty input has no line at all, whereas a lone CR ends one empty line. A CR followed by
    // something other than LF stays in the text, and of two final CRs only the second is taken as
    // an ending.
    const std::vector<Cas> cas{
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nc", {"a", "", "c"}},
        {"a\rb\r\n", {"a\rb"}},
        {"", {}},
        {"\xE9t\xE9\r\n", {"été"}},
        // A CR that ends the file ends its last line too.
        {"a\r\nb\r", {"a", "b"}},
        {"\r", {""}},
        {"a\r\r", {"a\r"}},
        // Lines that straddle the blocks a file is read in.
        {std::string(8191, 'x') + "\r\ny", {std::string(8191, 'x'), "y"}},
        {std::string(8192, 'x') + "\r", {std::string(8192, 'x')}},
        {std::string(20000, 'x') + "\n\n", {std::string(20000, 'x'), ""}},
    };
    DossierTemp d;
    for (const auto& c : cas) {
        d.ecrire("t.txt", c.octets);
        for (bool fichier : {false, true}) {
            auto l = fichier ? LecteurLignes::ouvrir(d.texte() + "t.txt") : LecteurLignes(c.octets);
            for (const auto& attendue : c.lignes) {
                EXPECT_FALSE(l.fin());
                EXPECT_EQ(l.lire(), attendue) << fichier;
            }
            // The end is reported as soon as the last line is read, with no extra empty line after
            // a final CR LF. Reading on gives empty texts rather than an error, however often it
            // is repeated.
            EXPECT_TRUE(l.fin()) << c.octets.size() << fichier;
            EXPECT_EQ(l.lire(), "");
            EXPECT_EQ(l.lire(), "");
        }
    }
}

TEST(EcrivainLignes, EndsLinesWithCrLfAndEncodes) {
    EcrivainLignes e;
    e.ligne("Configuration complète");
    e.ligne("");
    // A text is added without a line end, so the output stops right after it; an empty line still
    // gets its CR LF.
    e.texte("&norme=eu");
    EXPECT_EQ(e.octets(), "Configuration compl\xE8te\r\n\r\n&norme=eu");
}

TEST(VersEntier, AcceptsLeadingSpacesAndSignOnly) {
    // Leading zeros do not mean octal, and the lowest 32-bit value is accepted although its
    // positive counterpart, 2147483648, is refused below.
    const std::vector<std::pair<std::string, int>> bons{
        {"12", 12}, {"  -3", -3}, {"+7", 7}, {"0", 0}, {"70000", 70000}, {"-2147483648", INT32_MIN},
        {"007", 7}};
    for (const auto& [texte, valeur] : bons)
        EXPECT_EQ(versEntier(texte), valeur) << texte;

    for (const std::string texte :
         {"12 ", "", " ", "1a", "- 1", "--1", "+", "2147483648", "0x10", "1.0", "\t1"}) {
        try {
            versEntier(texte);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << texte << "'";
        } catch (const Erreur& e) {
            EXPECT_EQ(std::string(e.what()), "'" + texte + "' n'est pas une valeur entière correcte");
        }
    }
}

TEST(Erreur, TextEndsWithOneFullStop) {
    EXPECT_EQ(texteAvecPoint("Fichier introuvable"), "Fichier introuvable.");
    EXPECT_EQ(texteAvecPoint("Déjà fini."), "Déjà fini.");
}

// A password typed on a Windows station's console, or kept in a file by any editor, reaches us as
// UTF-8 or as the station's code page: both are read to the same text.
TEST(Cp1252, UneLigneSaisieSeLitEnUtf8QuandElleEnEstSinonEnWindows1252) {
    struct Cas {
        std::string octets;
        std::string texte;
    };
    const std::vector<Cas> cas{
        {"secret", "secret"},
        {"\xC3\xA9l\xC3\xA8ve 2\xE2\x82\xAC", "élève 2€"}, // UTF-8
        {"\xE9l\xE8ve 2\x80", "élève 2€"},                 // Windows-1252
        {"\xE9t\xC3\xA9", "étÃ©"},                         // not UTF-8 throughout: the code page
        {"mot de passe\r\nsuite\r\n", "mot de passe"},
        {"abc\nsuite", "abc"},
        {"\r\n", ""},
        {"", ""},
        {"\xC0\xAF", "À¯"},           // an overlong "/" is not UTF-8
        {"\xED\xA0\x80", "í\u00A0€"}, // nor is a surrogate
    };
    for (const auto& c : cas)
        EXPECT_EQ(decoderLigneSaisie(c.octets), c.texte) << c.octets;
    EXPECT_TRUE(estUtf8("Été \xF0\x9F\x98\x80"));
    EXPECT_FALSE(estUtf8("\xF4\x90\x80\x80")); // past U+10FFFF
}
