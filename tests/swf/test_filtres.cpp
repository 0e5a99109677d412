// Filter lists and blend modes of placements: read whole, bounded, kept with the object.
#include "films_test.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_ecriture.hpp"

#include <gtest/gtest.h>

namespace {

namespace fl = brv::flash;
namespace ec = brv::swf;
using brv::test::octets;

using brv::test::joueurDe;

// A movie placing one square at depth 1 with `filtres` and a blend mode, then a second square
// at depth 2 with a plain PlaceObject2, which shows whether the first tag was read to its end.
std::string filmFiltre(const std::vector<ec::Filter>& filtres, std::optional<ec::BlendMode> fusion) {
    ec::Movie m(100, 60, 12);
    ec::Shape carre;
    carre.use(carre.fill(ec::opaque({200, 0, 0})), 0).rectangle(ec::Rect{0, ec::twips(10), 0, ec::twips(10)});
    const auto id = m.define(carre);
    ec::Placement p;
    p.character = id;
    p.matrix = ec::Matrix::identity();
    p.filters = filtres;
    p.blend = fusion;
    m.place(p);
    m.place(2, id);
    m.showFrame();
    return m.bytes();
}

TEST(Filtres, ListIsReadWholeKeepingWhatIsDrawnWithinBounds) {
    const ec::RawFilter biseau{3, std::string(27, '\x01')};
    // A 2 x 2 convolution and a gradient glow of two colours, with their tails.
    const ec::RawFilter convolution{5, std::string("\x02\x02", 2) + std::string(8 + 16 + 4 + 1, '\0')};
    const ec::RawFilter haloDegrade{4, std::string("\x02", 1) + std::string(2 * 5 + 19, '\x07')};
    ec::GlowFilter halo{{0, 0, 255, 200}, 1000, 6.5, 3, true, true, 31};
    ec::DropShadowFilter ombre{{0, 0, 0, 128}, 2, 3, 1.5, 9000, -3, false, true, true, 2};
    ec::ColorMatrixFilter matrice;
    matrice.m[2] = 1;
    matrice.m[4] = std::numeric_limits<float>::quiet_NaN();
    matrice.m[19] = 1e9f;
    auto l = joueurDe(
        filmFiltre({biseau, halo, convolution, ombre, haloDegrade, matrice}, ec::BlendMode::Multiply));
    const auto& liste = l.racine().liste();
    ASSERT_EQ(liste.size(), 2u);
    const auto& lus = liste.at(1).filtres;
    ASSERT_EQ(lus.size(), 4u);
    // Every field at 0x01 bytes: colours of 1, blurs of 257 pixels kept to the player's limit,
    // a strength of 257/256, one pass, none of the flags.
    EXPECT_EQ(lus[0].type, fl::TypeFiltre::biseau);
    EXPECT_EQ(lus[0].couleur, (fl::Couleur{1, 1, 1, 1}));
    EXPECT_EQ(lus[0].couleurOmbre, (fl::Couleur{1, 1, 1, 1}));
    EXPECT_EQ(lus[0].flouY, fl::kFlouMax);
    EXPECT_FLOAT_EQ(lus[0].force, 257.0f / 256);
    EXPECT_EQ(lus[0].passes, 1);
    EXPECT_FALSE(lus[0].interieur || lus[0].knockout || lus[0].dessus);
    const std::vector<fl::Filtre> f(lus.begin() + 1, lus.end());
    EXPECT_EQ(f[0].type, fl::TypeFiltre::halo);
    EXPECT_EQ(f[0].couleur, (fl::Couleur{0, 0, 255, 200}));
    EXPECT_EQ(f[0].flouX, fl::kFlouMax);
    EXPECT_FLOAT_EQ(f[0].flouY, 6.5f);
    EXPECT_FLOAT_EQ(f[0].force, 3);
    EXPECT_TRUE(f[0].interieur && f[0].knockout);
    EXPECT_EQ(f[0].passes, fl::kPassesMax);
    EXPECT_EQ(f[1].type, fl::TypeFiltre::ombrePortee);
    EXPECT_NEAR(f[1].angle, 1.5, 1e-4);
    EXPECT_EQ(f[1].distance, fl::kDistanceMax);
    EXPECT_EQ(f[1].force, 0);
    EXPECT_TRUE(f[1].knockout);
    EXPECT_FALSE(f[1].avecObjet);
    EXPECT_EQ(f[1].passes, 2);
    EXPECT_EQ(f[2].type, fl::TypeFiltre::matriceCouleurs);
    EXPECT_EQ(f[2].matrice[2], 1);
    EXPECT_EQ(f[2].matrice[4], 0);
    EXPECT_EQ(f[2].matrice[19], 65536);
    EXPECT_EQ(liste.at(1).fusion, fl::ModeFusion::produit);
    EXPECT_TRUE(liste.at(2).filtres.empty());
    EXPECT_EQ(liste.at(2).fusion, fl::ModeFusion::normal);
}

TEST(Filtres, ListsAreBoundedAndDamageDropsTheListButKeepsThePlacement) {
    const std::vector<ec::Filter> neuf(9, ec::BlurFilter{4, 4, 1});
    auto l = joueurDe(filmFiltre(neuf, std::nullopt));
    EXPECT_EQ(l.racine().liste().at(1).filtres.size(), fl::kFiltresMax);

    for (const ec::RawFilter& abime : {ec::RawFilter{8, ""}, ec::RawFilter{6, std::string(10, '\0')}}) {
        SCOPED_TRACE(static_cast<int>(abime.id));
        // The damaged record ends its tag; the tag after it is read as usual.
        auto m = joueurDe(filmFiltre({ec::GlowFilter{}, abime}, ec::BlendMode::Screen));
        const auto& liste = m.racine().liste();
        ASSERT_EQ(liste.size(), 2u);
        EXPECT_TRUE(liste.at(1).filtres.empty());
        EXPECT_EQ(liste.at(1).fusion, fl::ModeFusion::normal);
    }
}

TEST(Filtres, ButtonRecordsKeepTheirFiltersAndBlendMode) {
    ec::Movie m(100, 60, 12, 8);
    ec::Shape carre;
    carre.use(carre.fill(ec::opaque({200, 0, 0})), 0).rectangle(ec::Rect{0, ec::twips(10), 0, ec::twips(10)});
    const auto id = m.define(carre);
    ec::BitWriter b;
    b.u8(0);  // track as menu
    b.u16(0); // no actions
    // Up state with a bevel then a glow, and screen; a second up record plain.
    b.u8(0x01 | 0x10 | 0x20);
    b.u16(id);
    b.u16(1);
    ec::Matrix::identity().write(b);
    ec::ColorTransform{}.write(b);
    ec::writeFilters(b, {ec::RawFilter{3, std::string(27, '\0')}, ec::GlowFilter{}});
    b.u8(static_cast<std::uint8_t>(ec::BlendMode::Screen));
    b.u8(0x01);
    b.u16(id);
    b.u16(2);
    ec::Matrix::identity().write(b);
    ec::ColorTransform{}.write(b);
    b.u8(0);
    m.place(1, m.defineRaw(fl::CodeBalise::DefineButton2, b.data()));
    m.showFrame();
    auto l = joueurDe(m.bytes());
    const auto& bouton = l.racine().liste().at(1);
    ASSERT_TRUE(bouton.clip);
    const auto& etats = bouton.clip->liste();
    ASSERT_EQ(etats.size(), 2u);
    ASSERT_EQ(etats.at(1).filtres.size(), 2u);
    EXPECT_EQ(etats.at(1).filtres[0].type, fl::TypeFiltre::biseau);
    EXPECT_EQ(etats.at(1).filtres[1].type, fl::TypeFiltre::halo);
    EXPECT_EQ(etats.at(1).fusion, fl::ModeFusion::ecran);
    EXPECT_TRUE(etats.at(2).filtres.empty());
}

TEST(Filtres, BlendModeCodes) {
    const std::pair<int, fl::ModeFusion> cas[] = {
        {0, fl::ModeFusion::normal},  {1, fl::ModeFusion::normal},   {2, fl::ModeFusion::calque},
        {3, fl::ModeFusion::produit}, {8, fl::ModeFusion::addition}, {14, fl::ModeFusion::lumiereDure},
        {15, fl::ModeFusion::normal}, {255, fl::ModeFusion::normal},
    };
    for (const auto& [code, mode] : cas)
        EXPECT_EQ(fl::modeFusion(static_cast<std::uint8_t>(code)), mode) << code;
}

} // namespace
