/*
 * Draws the schematic symbols in either of two standards, and the disc that goes behind them.
 * dessinSymbole opens a Crayon, whose constructor registers the standard's colours, then adds
 * strokes and filled parts in pixels around the origin and moves the finished shape out. The
 * standard thus decides both the colours and, case by case, the geometry.
 */
#include "demo/symboles.hpp"

#include <utility>

namespace brv::demo {
namespace {

using swf::Point;
using swf::twips;

Point px(int x, int y) {
    return {twips(x), twips(y)};
}
swf::Rect boite(int x0, int y0, int x1, int y1) {
    // Reorders two corners into the x-bounds-first layout of the rectangle.
    return {twips(x0), twips(x1), twips(y0), twips(y1)};
}

struct Style {
    swf::Rgb trait, fond;
};

Style styleDe(Norme norme) {
    return norme == Norme::Europe ? Style{{0x1F, 0x4F, 0xB0}, {0xDC, 0xE8, 0xFA}}
                                  : Style{{0xE0, 0x70, 0x0F}, {0xFF, 0xE2, 0xC2}};
}

// A pen over one shape: a fill and a stroke in the standard's colours.
struct Crayon {
    // The constructor must register the styles before anything is drawn, since each method selects
    // them by number. plein is the stroke's colour used as a fill, numbered after fond so that
    // solid dots also lie above pale bodies when painting goes style by style.
    swf::Shape forme;
    std::uint16_t fond = 0, plein = 0, trait = 0;

    explicit Crayon(Norme norme) {
        const Style s = styleDe(norme);
        fond = forme.fill(swf::opaque(s.fond));
        plein = forme.fill(swf::opaque(s.trait));
        trait = forme.line(60, swf::opaque(s.trait));
    }
    void segment(int x0, int y0, int x1, int y1) {
        forme.use(0, trait).moveTo(px(x0, y0)).lineTo(px(x1, y1));
    }
    void rectangle(int x0, int y0, int x1, int y1) {
        forme.use(fond, trait).rectangle(boite(x0, y0, x1, y1));
    }
    void disque(int x, int y, int r) { forme.use(fond, trait).circle(px(x, y), twips(r)); }
    void point(int x, int y, int r) { forme.use(plein, 0).circle(px(x, y), twips(r)); }
    // Terminals above and below, as every symbol of a schematic sits on a vertical wire.
    void bornes(int haut, int bas) {
        // The symbol's body is expected to fill the gap from haut to bas, within -40 to 40, so
        // that the wires meet its edges.
        segment(0, -40, 0, haut);
        segment(0, bas, 0, 40);
    }
};

void contactIec(Crayon& c) {
    c.bornes(-14, 14);
    // The blade pivots on the lower terminal and passes left of the upper one, which shows the
    // contact open.
    c.segment(0, 14, -16, -18);
    c.point(0, 14, 3);
}

} // namespace

swf::Shape dessinSymbole(Norme norme, Symbole symbole) {
    Crayon c(norme);
    const bool iec = norme == Norme::Europe;
    switch (symbole) {
    case Symbole::Bobine:
        c.bornes(-18, 18);
        if (iec)
            c.rectangle(-30, -18, 30, 18);
        else
            c.disque(0, 0, 18);
        break;
    case Symbole::Contact:
        if (iec) {
            contactIec(c);
        } else {
            c.bornes(-8, 8);
            c.segment(-18, -8, 18, -8);
            c.segment(-18, 8, 18, 8);
        }
        break;
    case Symbole::Voyant:
        c.bornes(-22, 22);
        c.disque(0, 0, 22);
        if (iec) {
            // The ends are about 21 pixels from the centre, so the cross stays inside the circle
            // of radius 22.
            c.segment(-15, -15, 15, 15);
            c.segment(15, -15, -15, 15);
        } else {
            c.segment(24, -24, 34, -34);
            c.segment(-24, -24, -34, -34);
            c.segment(24, 24, 34, 34);
            c.segment(-24, 24, -34, 34);
            c.point(0, 0, 7);
        }
        break;
    case Symbole::Fusible:
        if (iec) {
            c.rectangle(-10, -28, 10, 28);
            // Drawn after the rectangle, otherwise its fill would hide the wire running through.
            c.segment(0, -40, 0, 40);
        } else {
            c.bornes(-20, 20);
            c.forme.use(0, c.trait).moveTo(px(0, -20));
            // Both curves continue one path, making an S that swings 13 pixels to each side, half
            // the control points' 26.
            c.forme.curveTo(px(26, -10), px(0, 0)).curveTo(px(-26, 10), px(0, 20));
        }
        break;
    case Symbole::Bouton:
        if (iec) {
            contactIec(c);
            // The push rod starts at (-8, -2), the exact middle of the blade contactIec drew from
            // (0, 14) to (-16, -18).
            c.segment(-8, -2, -34, -2);
            c.segment(-34, -12, -34, 8);
        } else {
            c.segment(0, -40, 0, -30);
            c.segment(-14, 12, -30, 12);
            c.segment(14, 12, 30, 12);
            c.point(-14, 12, 4);
            c.point(14, 12, 4);
            c.segment(-20, -2, 20, -2);
            c.segment(0, -2, 0, -24);
            c.segment(-10, -24, 10, -24);
        }
        break;
    }
    // A member is not moved implicitly on return, so without the move the shape would be copied.
    return std::move(c.forme);
}

swf::Shape dessinHalo(Norme norme) {
    swf::Shape forme(true);
    const auto fond = forme.fill(swf::withAlpha(styleDe(norme).trait, 60));
    // The radius of 48 exceeds the symbols' half height of 40, leaving a rim visible around them.
    forme.use(fond, 0).circle({0, 0}, twips(48));
    return forme;
}

} // namespace brv::demo
