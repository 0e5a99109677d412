#include "common/erreur.hpp"
#include "common/lecteur_flux.hpp"
#include "common/lignes.hpp"
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::DossierTemp;

// The streaming reader must cut lines exactly as the in-memory one does, including a CR LF that
// straddles the end of its read buffer.
TEST(LecteurFlux, CutsLinesLikeTheInMemoryReader) {
    const std::string longue(8191, 'x');
    const std::vector<std::string> cas{
        "a\r\nb\r\n",
        "a\nb",
        "a\r\n\r\nc",
        "a\rb\r\n",
        "",
        "\xE9t\xE9\r\n",
        "fin\r",
        longue + "\r\nsuite\r\n",
        longue + "y\r\nsuite",
        std::string(20000, 'z') + "\n",
    };
    DossierTemp d;
    for (const auto& octets : cas) {
        const auto chemin = d.ecrire("f.txt", octets).string();
        LecteurLignes attendu(octets);
        LecteurFlux flux(chemin);
        do {
            EXPECT_EQ(flux.fin(), attendu.fin()) << octets.substr(0, 20);
            EXPECT_EQ(flux.lire(), attendu.lire()) << octets.substr(0, 20);
        } while (!attendu.fin());
        EXPECT_TRUE(flux.fin());
        EXPECT_EQ(flux.lire(), "");
    }
}

TEST(LecteurFlux, RefusesLinesAndFilesOverItsBounds) {
    DossierTemp d;
    // A line of exactly the limit is read, CR LF or not; one byte more fails.
    for (const std::string fin : {"", "\r\n", "\n"}) {
        LecteurFlux juste(d.ecrire("juste", std::string(16, 'a') + fin).string(), 16);
        EXPECT_EQ(juste.lire(), std::string(16, 'a'));
        LecteurFlux trop(d.ecrire("trop", std::string(17, 'a') + fin).string(), 16);
        EXPECT_THROW(trop.lire(), Erreur) << fin.size();
    }
    // Many short lines: the whole file is bounded too, whatever the lines.
    std::string lignes;
    for (int i = 0; i < 5000; ++i)
        lignes += "ab\r\n";
    LecteurFlux gros(d.ecrire("gros", lignes).string(), 16, 10000);
    EXPECT_THROW(
        {
            while (!gros.fin())
                gros.lire();
        },
        Erreur);
    EXPECT_THROW(LecteurFlux(d.texte() + "absent"), Erreur);
}
