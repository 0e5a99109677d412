/*
 * Checks that nomFilm adds .swf or .swx by flag, and that estNomFilm and fichierDuFilm recognise
 * the result and undo it.
 */
#include "activation/nom_film.hpp"

#include <gtest/gtest.h>

using namespace brv;

TEST(NomFilm, FlagGivesTheExtensionAndNamesAreRecognisedBack) {
    EXPECT_EQ(nomFilm("capteurs\\inductif", 1), "capteurs\\inductif.swf");
    EXPECT_EQ(nomFilm("capteurs\\inductif", 0), "capteurs\\inductif.swx");
    // "page.v2" has a dot of its own, so just the final extension may be removed.
    for (const std::string fichier : {"a", "vérin", "dossier\\page.v2"})
        for (std::uint8_t active : {0, 1}) {
            const auto nom = nomFilm(fichier, active);
            EXPECT_TRUE(estNomFilm(nom)) << nom;
            EXPECT_EQ(fichierDuFilm(nom), fichier);
        }
}

TEST(NomFilm, OtherNamesAreNotMovies) {
    for (const char* nom : {".swf", ".swx", "page.SWF", "page.swfx", "page.swy", "notes.txt", "swf", ""})
        EXPECT_FALSE(estNomFilm(nom)) << nom;
}
