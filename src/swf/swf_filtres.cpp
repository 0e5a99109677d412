#include "swf/swf_filtres.hpp"

#include "swf/swf_bits.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace brv::flash {

namespace {

float borne(float v, float min, float max) {
    return std::isfinite(v) ? std::clamp(v, min, max) : 0.0f;
}

float lireFlottant(LecteurBits& l) {
    const std::uint32_t bits = l.u32();
    float v;
    static_assert(sizeof v == sizeof bits);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void lireFlous(LecteurBits& l, Filtre& f) {
    f.flouX = borne(l.fixe16(), 0, kFlouMax);
    f.flouY = borne(l.fixe16(), 0, kFlouMax);
}

void lireAngleDistance(LecteurBits& l, Filtre& f) {
    f.angle = std::fmod(l.fixe16(), 2 * std::numbers::pi_v<float>);
    f.distance = borne(l.fixe16(), -kDistanceMax, kDistanceMax);
}

// The last byte of the glow, shadow and bevel records: inner, knockout, composite source,
// then passes (a bevel takes one bit of them for "on top").
void lireDrapeaux(LecteurBits& l, Filtre& f, bool biseau = false) {
    const std::uint8_t d = l.u8();
    f.interieur = d & 0x80;
    f.knockout = d & 0x40;
    f.avecObjet = d & 0x20;
    f.dessus = biseau && (d & 0x10);
    f.passes = std::min<std::uint8_t>(d & (biseau ? 0x0F : 0x1F), kPassesMax);
}

// Reads one filter record into `f`; false for a kind the preview skips.
bool lireFiltre(LecteurBits& l, Filtre& f) {
    switch (l.u8()) {
    case 0: // drop shadow
        f.type = TypeFiltre::ombrePortee;
        f.couleur = lireRGBA(l);
        lireFlous(l, f);
        lireAngleDistance(l, f);
        f.force = borne(l.fixe8(), 0, kForceMax);
        lireDrapeaux(l, f);
        return true;
    case 1: // blur
        f.type = TypeFiltre::flou;
        lireFlous(l, f);
        f.passes = std::min<std::uint8_t>(l.u8() >> 3, kPassesMax);
        return true;
    case 2: // glow
        f.type = TypeFiltre::halo;
        f.couleur = lireRGBA(l);
        lireFlous(l, f);
        f.force = borne(l.fixe8(), 0, kForceMax);
        lireDrapeaux(l, f);
        return true;
    case 3: // bevel: two colours, blurs, angle, distance, strength, flags
        f.type = TypeFiltre::biseau;
        // The format's documentation names the first colour the shadow's, but the
        // reference player lights the side the angle comes from with it (the top left at
        // 45 degrees) and shades the other side with the second.
        f.couleur = lireRGBA(l);
        f.couleurOmbre = lireRGBA(l);
        lireFlous(l, f);
        lireAngleDistance(l, f);
        f.force = borne(l.fixe8(), 0, kForceMax);
        lireDrapeaux(l, f, true);
        return true;
    case 4:   // gradient glow
    case 7: { // gradient bevel: colours and ratios, then as a bevel
        const std::size_t couleurs = l.u8();
        l.sauter(couleurs * 5 + 19);
        return false;
    }
    case 5: { // convolution: size, divisor, bias, matrix, default colour, flags
        const std::size_t x = l.u8();
        const std::size_t y = l.u8();
        l.sauter(8 + x * y * 4 + 4 + 1);
        return false;
    }
    case 6: // colour matrix
        f.type = TypeFiltre::matriceCouleurs;
        for (float& v : f.matrice)
            v = borne(lireFlottant(l), -65536, 65536);
        return true;
    default:
        throw DonneesInvalides("filtre inconnu");
    }
}

} // namespace

std::vector<Filtre> lireFiltres(LecteurBits& l) {
    std::vector<Filtre> filtres;
    const unsigned n = l.u8();
    for (unsigned i = 0; i < n; ++i) {
        Filtre f;
        if (lireFiltre(l, f) && filtres.size() < kFiltresMax) filtres.push_back(f);
    }
    return filtres;
}

ModeFusion modeFusion(std::uint8_t code) {
    // Codes 0 and 1 both mean normal; the others follow the order of ModeFusion.
    return code >= 2 && code - 1 <= static_cast<int>(ModeFusion::lumiereDure)
               ? static_cast<ModeFusion>(code - 1)
               : ModeFusion::normal;
}

} // namespace brv::flash
