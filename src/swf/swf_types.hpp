#pragma once

#include <algorithm>
#include <cstdint>

namespace brv::flash {

class LecteurBits;

struct Couleur {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Couleur&) const = default;
};

// Rectangle in twips (1/20 pixel).
struct Rect {
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::int32_t largeur() const { return xMax - xMin; }
    std::int32_t hauteur() const { return yMax - yMin; }
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty; translations in twips.
struct Matrice {
    double a = 1, b = 0, c = 0, d = 1;
    double tx = 0, ty = 0;
};

// Channel' = clamp(channel·mult + add); mult 1 and add 0 leave a colour as it is.
struct TransformCouleur {
    double mr = 1, mg = 1, mb = 1, ma = 1;
    double ar = 0, ag = 0, ab = 0, aa = 0;

    Couleur appliquer(Couleur c) const {
        return {canal(c.r, mr, ar), canal(c.g, mg, ag), canal(c.b, mb, ab), canal(c.a, ma, aa)};
    }
    // The transform of a parent applied after that of its child, without clamping between the
    // two, which is how nested clips combine.
    static TransformCouleur composer(const TransformCouleur& parent, const TransformCouleur& enfant) {
        TransformCouleur t;
        t.mr = parent.mr * enfant.mr;
        t.mg = parent.mg * enfant.mg;
        t.mb = parent.mb * enfant.mb;
        t.ma = parent.ma * enfant.ma;
        t.ar = parent.mr * enfant.ar + parent.ar;
        t.ag = parent.mg * enfant.ag + parent.ag;
        t.ab = parent.mb * enfant.ab + parent.ab;
        t.aa = parent.ma * enfant.aa + parent.aa;
        return t;
    }

private:
    static std::uint8_t canal(std::uint8_t v, double mult, double add) {
        const double x = v * mult + add;
        return static_cast<std::uint8_t>(std::clamp(x, 0.0, 255.0));
    }
};

// The basic records, each read from a byte boundary.
Couleur lireRGB(LecteurBits& l);
Couleur lireRGBA(LecteurBits& l);
Rect lireRect(LecteurBits& l);
Matrice lireMatrice(LecteurBits& l);
TransformCouleur lireTransformCouleur(LecteurBits& l, bool avecAlpha);

} // namespace brv::flash
