#include "swf/swf_bits.hpp"
#include "swf/swf_ecriture.hpp"
#include "swf/swf_film.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace {

using namespace brv::swf;

using brv::flash::LecteurBits;

// The span only borrows the string's bytes, so the string must outlive any reader built on it.
std::span<const std::uint8_t> octetsDe(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(EcritureSwf, ChampsSignesAuxLimitesDeLeurLargeur) {
    // The values sit on both sides of a change of width: 63 and -64 fit in 7 signed bits, while 64
    // and -65 need 8. The smallest 32-bit value is written as a subtraction because 2147483648
    // does not fit in an int.
    const std::int32_t valeurs[] = {
        0, 1, -1, 2, -2, 63, 64, -64, -65, 65535, -65536, 2147483647, -2147483647 - 1};
    BitWriter sortie;
    for (auto v : valeurs) {
        // Each value is preceded by its width in a 6-bit field, which holds up to 63 and so has
        // room for the full 32 bits. The reading loop must take the two in the same order.
        sortie.ub(static_cast<std::uint32_t>(bitsSigned(v)), 6);
        sortie.sb(v, bitsSigned(v));
    }
    LecteurBits lecteur(octetsDe(sortie.data()));
    for (auto v : valeurs) {
        const unsigned largeur = lecteur.ub(6);
        EXPECT_EQ(lecteur.sb(largeur), v) << "sur " << largeur << " bits";
        // One bit fewer must not be enough, or the width is not the smallest.
        if (largeur > 1) {
            EXPECT_THROW(BitWriter().sb(v, static_cast<int>(largeur) - 1), std::invalid_argument) << v;
        }
    }
}

TEST(EcritureSwf, EnTeteDeBaliseCourtPuisLongA63Octets) {
    // Sizes 62 and 63 straddle the limit. The length field of a short header has six bits, and its
    // highest value, 63, announces a 32-bit length instead, so a body of exactly 63 bytes already
    // needs the long form.
    for (std::size_t taille : {0u, 1u, 62u, 63u, 64u, 70000u}) {
        SCOPED_TRACE(taille);
        const std::string corps(taille, 'x');
        const std::string balise = encodeTag(CodeBalise::DoAction, corps);
        LecteurBits lecteur(octetsDe(balise));
        const std::uint32_t tete = lecteur.u16();
        // The 16-bit header holds the tag code in its upper ten bits and the length, or the
        // long-form marker, in the lower six.
        EXPECT_EQ(tete >> 6, static_cast<std::uint32_t>(CodeBalise::DoAction));
        std::size_t longueur = tete & brv::flash::kLongueurLongue, debut = 2;
        if (longueur == brv::flash::kLongueurLongue) {
            longueur = lecteur.u32();
            debut = 6;
        }
        EXPECT_EQ(debut, taille < 63 ? 2u : 6u);
        EXPECT_EQ(longueur, taille);
        // Exactly the body must remain once the header is read: a wrong header size would leave
        // too many or too few bytes.
        EXPECT_EQ(lecteur.restant(), taille);
        EXPECT_EQ(balise.substr(debut), corps);
    }
}

// What the writer says, the product's reader reads: shapes with their styles, a sprite with
// its frames, named placements with their matrices and colours, frames and stop actions.
TEST(EcritureSwf, UnFilmEcritSeRelitParLeLecteurDuProduit) {
    Movie film(200, 100, 24, 8);
    film.background({10, 20, 30});
    Shape carre(true);
    const auto rouge = carre.fill(withAlpha({255, 0, 0}, 128));
    const auto trait = carre.line(40, opaque({0, 0, 255}));
    carre.use(rouge, trait).rectangle({0, twips(10), 0, twips(10)});
    const std::uint16_t idCarre = film.define(carre);
    Sprite clip;
    clip.place(1, idCarre);
    clip.showFrame();
    clip.remove(1);
    clip.showFrame();
    const std::uint16_t idClip = film.define(clip);
    film.place(Placement{3,
                         idClip,
                         Matrix::translation(twips(50), twips(20)).scale(2),
                         ColorTransform::opacity(50),
                         "EU",
                         false,
                         {},
                         std::nullopt,
                         std::nullopt,
                         std::nullopt});
    film.stop();
    film.showFrame();
    film.move(3, Matrix::translation(twips(70), 0));
    film.showFrame();

    for (auto compression : {Compression::None, Compression::Zlib}) {
        const std::string octets = film.bytes(compression);
        const auto lu = brv::flash::lireFilm(octetsDe(octets));
        ASSERT_TRUE(lu.has_value());
        EXPECT_TRUE(lu->finAtteinte);
        EXPECT_EQ(lu->scene.largeur(), twips(200));
        EXPECT_EQ(lu->scene.hauteur(), twips(100));
        EXPECT_DOUBLE_EQ(lu->cadence, 24);
        EXPECT_EQ(lu->fond, (brv::flash::Couleur{10, 20, 30, 255}));

        const auto* carre = lu->caracteres.trouver<brv::flash::Forme>(idCarre);
        ASSERT_NE(carre, nullptr);
        const auto& forme = *carre;
        ASSERT_EQ(forme.groupes.size(), 1u);
        const auto& groupe = forme.groupes[0];
        ASSERT_EQ(groupe.remplissages.size(), 1u);
        EXPECT_EQ(groupe.remplissages[0].couleur, (brv::flash::Couleur{255, 0, 0, 128}));
        ASSERT_EQ(groupe.lignes.size(), 1u);
        EXPECT_EQ(groupe.lignes[0].largeur, 40);
        EXPECT_EQ(groupe.contoursRemplissage[0].size(), 1u); // one closed outline
        EXPECT_EQ(groupe.traitsLigne[0].size(), 4u);

        const auto* clip = lu->caracteres.trouver<brv::flash::Sprite>(idClip);
        ASSERT_NE(clip, nullptr);
        const auto& images = clip->chronologie.images;
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].commandes.size(), 1u);
        ASSERT_EQ(images[1].commandes.size(), 1u);
        EXPECT_TRUE(images[1].commandes[0].retrait);

        ASSERT_EQ(lu->racine.images.size(), 2u);
        EXPECT_TRUE(lu->racine.images[0].arret);
        ASSERT_EQ(lu->racine.images[0].commandes.size(), 1u);
        const auto& place = lu->racine.images[0].commandes[0];
        EXPECT_EQ(place.profondeur, 3);
        EXPECT_EQ(place.caractere, idClip);
        EXPECT_EQ(place.nom, "EU");
        ASSERT_TRUE(place.matrice && place.couleurs);
        EXPECT_DOUBLE_EQ(place.matrice->a, 2);
        EXPECT_DOUBLE_EQ(place.matrice->tx, twips(50));
        EXPECT_NEAR(place.couleurs->ma, 0.5, 0.01);
        ASSERT_EQ(lu->racine.images[1].commandes.size(), 1u);
        EXPECT_TRUE(lu->racine.images[1].commandes[0].deplacer);
        EXPECT_FALSE(lu->racine.images[1].commandes[0].caractere.has_value());
    }
}

} // namespace
