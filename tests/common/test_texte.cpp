#include "common/cp1252.hpp"
#include "common/entier.hpp"
#include "common/erreur.hpp"
#include "common/lignes.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace brv;

TEST(Cp1252, EveryByteSurvivesDecodeThenEncode) {
    std::string tous;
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
    for (const char* texte : {"日本", "a\u0100b", "smile 😀", "\xC3", "\xFF\xFE"}) {
        EXPECT_FALSE(representableCp1252(texte)) << texte;
        EXPECT_THROW(encoderCp1252(texte), Erreur) << texte;
    }
    EXPECT_EQ(encoderCp1252("Été €"), "\xC9t\xE9 \x80");
}

TEST(LecteurLignes, SplitsOnCrLfOrLfAndGivesEmptyLinesPastTheEnd) {
    struct Cas {
        std::string octets;
        std::vector<std::string> lignes; // the lines, then what reading past the end gives
    };
    const std::vector<Cas> cas{
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nc", {"a", "", "c"}},
        {"a\rb\r\n", {"a\rb"}},
        {"", {}},
        {"\xE9t\xE9\r\n", {"été"}},
    };
    for (const auto& c : cas) {
        LecteurLignes l(c.octets);
        for (const auto& attendue : c.lignes) {
            EXPECT_FALSE(l.fin());
            EXPECT_EQ(l.lire(), attendue);
        }
        EXPECT_TRUE(l.fin());
        EXPECT_EQ(l.lire(), "");
        EXPECT_EQ(l.lire(), "");
    }
}

TEST(EcrivainLignes, EndsLinesWithCrLfAndEncodes) {
    EcrivainLignes e;
    e.ligne("Configuration complète");
    e.ligne("");
    e.texte("&norme=eu");
    EXPECT_EQ(e.octets(), "Configuration compl\xE8te\r\n\r\n&norme=eu");
}

TEST(VersEntier, AcceptsLeadingSpacesAndSignOnly) {
    const std::vector<std::pair<std::string, int>> bons{
        {"12", 12}, {"  -3", -3}, {"+7", 7}, {"0", 0}, {"70000", 70000}, {"-2147483648", INT32_MIN},
        {"007", 7}};
    for (const auto& [texte, valeur] : bons)
        EXPECT_EQ(versEntier(texte), valeur) << texte;

    for (const std::string texte :
         {"12 ", "", " ", "1a", "- 1", "--1", "+", "2147483648", "0x10", "1.0", "\t1"}) {
        try {
            versEntier(texte);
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
