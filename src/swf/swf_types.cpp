/*
 * Decodes the basic SWF records for colours, rectangles, matrices and colour transforms from a bit
 * reader that the caller shares and each read advances. The packed records state their own field
 * width and align the reader before and after, so the order of the reads is the format itself.
 */
#include "swf/swf_types.hpp"

#include "swf/swf_bits.hpp"

namespace brv::flash {

Couleur lireRGB(LecteurBits& l) {
    Couleur c;
    c.r = l.u8();
    c.g = l.u8();
    c.b = l.u8();
    return c;
}

Couleur lireRGBA(LecteurBits& l) {
    Couleur c = lireRGB(l);
    c.a = l.u8();
    return c;
}

Rect lireRect(LecteurBits& l) {
    l.aligner();
    const unsigned n = l.ub(5);
    Rect r;
    r.xMin = l.sb(n);
    r.xMax = l.sb(n);
    r.yMin = l.sb(n);
    r.yMax = l.sb(n);
    l.aligner();
    return r;
}

Matrice lireMatrice(LecteurBits& l) {
    l.aligner();
    Matrice m;
    // With the flag clear, a and d keep their default of 1.
    if (l.ub(1) != 0) {
        const unsigned n = l.ub(5);
        m.a = l.fb(n);
        m.d = l.fb(n);
    }
    if (l.ub(1) != 0) {
        const unsigned n = l.ub(5);
        m.b = l.fb(n);
        m.c = l.fb(n);
    }
    const unsigned n = l.ub(5);
    m.tx = l.sb(n);
    m.ty = l.sb(n);
    l.aligner();
    return m;
}

TransformCouleur lireTransformCouleur(LecteurBits& l, bool avecAlpha) {
    l.aligner();
    const bool ajouts = l.ub(1) != 0;
    const bool facteurs = l.ub(1) != 0;
    const unsigned n = l.ub(4);
    TransformCouleur t;
    // Factors precede additions, the reverse of their flags; a raw 128 gives 0.5 and 256 gives 1.
    if (facteurs) {
        t.mr = l.sb(n) / 256.0;
        t.mg = l.sb(n) / 256.0;
        t.mb = l.sb(n) / 256.0;
        if (avecAlpha) t.ma = l.sb(n) / 256.0;
    }
    if (ajouts) {
        t.ar = l.sb(n);
        t.ag = l.sb(n);
        t.ab = l.sb(n);
        if (avecAlpha) t.aa = l.sb(n);
    }
    l.aligner();
    return t;
}

} // namespace brv::flash
