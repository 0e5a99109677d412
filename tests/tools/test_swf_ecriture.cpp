#include "swf/swf_ecriture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace brv::swf;

// Reads bit fields back the way the format defines them: most significant bit first.
class LecteurBits {
public:
    explicit LecteurBits(const std::string& octets) : octets_(octets) {}
    std::uint32_t ub(int bits) {
        std::uint32_t v = 0;
        for (int i = 0; i < bits; ++i, ++position_)
            v = (v << 1) |
                ((static_cast<unsigned char>(octets_.at(position_ / 8)) >> (7 - position_ % 8)) & 1u);
        return v;
    }
    std::int32_t sb(int bits) {
        const std::uint32_t v = ub(bits);
        const bool negatif = bits > 0 && (v >> (bits - 1)) & 1u;
        return negatif ? static_cast<std::int32_t>(static_cast<std::int64_t>(v) - (std::int64_t{1} << bits))
                       : static_cast<std::int32_t>(v);
    }

private:
    const std::string& octets_;
    std::size_t position_ = 0;
};

TEST(EcritureSwf, ChampsSignesAuxLimitesDeLeurLargeur) {
    const std::int32_t valeurs[] = {
        0, 1, -1, 2, -2, 63, 64, -64, -65, 65535, -65536, 2147483647, -2147483647 - 1};
    BitWriter sortie;
    for (auto v : valeurs) {
        sortie.ub(static_cast<std::uint32_t>(bitsSigned(v)), 6);
        sortie.sb(v, bitsSigned(v));
    }
    LecteurBits lecteur(sortie.data());
    for (auto v : valeurs) {
        const int largeur = static_cast<int>(lecteur.ub(6));
        EXPECT_EQ(lecteur.sb(largeur), v) << "sur " << largeur << " bits";
        // One bit fewer must not be enough, or the width is not the smallest.
        if (largeur > 1) {
            EXPECT_THROW(BitWriter().sb(v, largeur - 1), std::invalid_argument) << v;
        }
    }
}

TEST(EcritureSwf, EnTeteDeBaliseCourtPuisLongA63Octets) {
    for (std::size_t taille : {0u, 1u, 62u, 63u, 64u, 70000u}) {
        SCOPED_TRACE(taille);
        const std::string corps(taille, 'x');
        const std::string balise = encodeTag(TagCode::DoAction, corps);
        const auto u16 = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(balise[i]) |
                                              static_cast<unsigned char>(balise[i + 1]) << 8);
        };
        const std::uint32_t tete = u16(0);
        EXPECT_EQ(tete >> 6, static_cast<std::uint32_t>(TagCode::DoAction));
        std::size_t longueur = tete & 0x3F, debut = 2;
        if (longueur == 0x3F) {
            longueur = u16(2) | u16(4) << 16;
            debut = 6;
        }
        EXPECT_EQ(debut, taille < 63 ? 2u : 6u);
        EXPECT_EQ(longueur, taille);
        EXPECT_EQ(balise.substr(debut), corps);
    }
}

} // namespace
