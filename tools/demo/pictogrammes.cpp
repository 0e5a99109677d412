/*
 * Draws the large picture of a page's subject as a single vector shape. dessinPictogramme creates
 * a Peintre, picks a case and calls its primitives with whole pixel coordinates around the origin,
 * y growing downward. Each primitive converts to twips and appends to the same shape, which is
 * moved out at the end. Call order is paint order, so a background has to be drawn before the
 * details that lie on it. The verin and distributeur helpers take a position, which lets them
 * serve alone or together in one picture.
 */
#include "demo/pictogrammes.hpp"

#include <utility>
#include <vector>

namespace brv::demo {
namespace {

using swf::Point;
using swf::twips;

Point px(int x, int y) {
    return {twips(x), twips(y)};
}

// One shape drawn in the page's colour and a few neutral ones, with a dark outline. Each filled
// element gets a fill style of its own, numbered in drawing order: renderers that paint a shape
// style by style and those that paint it path by path then agree that later elements lie on top.
class Peintre {
public:
    explicit Peintre(swf::Rgb couleur) : couleur_(swf::opaque(couleur)) {
        // Widths are in twips, 20 to a pixel, so the outline is 2 pixels wide. This one line style
        // is registered here and shared by all elements, unlike the fills.
        trait_ = forme_.line(40, {0x2C, 0x3E, 0x50, 255});
    }

    swf::Rgba couleur() const { return couleur_; }
    static constexpr swf::Rgba sombre() { return {0x34, 0x49, 0x5E, 255}; }
    static constexpr swf::Rgba clair() { return {0xBD, 0xC3, 0xC7, 255}; }
    static constexpr swf::Rgba blanc() { return {0xFF, 0xFF, 0xFF, 255}; }
    static constexpr swf::Rgba jaune() { return {0xF1, 0xC4, 0x0F, 255}; }
    static constexpr swf::Rgba rouge() { return {0xE7, 0x4C, 0x3C, 255}; }

    void boite(swf::Rgba fond, int x0, int y0, int x1, int y1) {
        // The rectangle wants both x bounds before both y bounds, while callers give two corners.
        forme_.use(forme_.fill(fond), trait_).rectangle({twips(x0), twips(x1), twips(y0), twips(y1)});
    }
    void disque(swf::Rgba fond, int x, int y, int r) {
        forme_.use(forme_.fill(fond), trait_).circle(px(x, y), twips(r));
    }
    void polygone(swf::Rgba fond, std::vector<Point> points) {
        // The points arrive in pixels and are converted in place in the by-value copy; coordinates
        // already in twips would be scaled twice.
        for (auto& p : points)
            p = px(p.x, p.y);
        forme_.use(forme_.fill(fond), trait_).polygon(std::move(points));
    }
    void trait(int x0, int y0, int x1, int y1) {
        // Style 0 means no fill, so an open path encloses no colour.
        forme_.use(0, trait_).moveTo(px(x0, y0)).lineTo(px(x1, y1));
    }
    void arc(int x0, int y0, int cx, int cy, int x1, int y1) {
        forme_.use(0, trait_).moveTo(px(x0, y0)).curveTo(px(cx, cy), px(x1, y1));
    }
    // A horizontal arrow ending in a filled head.
    void fleche(int x0, int x1, int y) {
        trait(x0, y, x1, y);
        // The sign keeps the head behind the tip in either direction: fleche(38, -38, 5) gives -1,
        // so the tip is at -38 and the base at -26.
        const int sens = x1 > x0 ? 1 : -1;
        polygone(couleur_, {{x1, y}, {x1 - 12 * sens, y - 7}, {x1 - 12 * sens, y + 7}});
    }
    void ressort(int x0, int y, int longueur) {
        int x = x0;
        // Integer steps: a length of 60 from x0 = 30 gives turns of 15 with the peak 7 pixels in,
        // ending at 90. A length that is not a multiple of 4 ends short.
        for (int i = 0; i < 4; ++i, x += longueur / 4) {
            trait(x, y, x + longueur / 8, y - 10);
            trait(x + longueur / 8, y - 10, x + longueur / 4, y + 10);
        }
    }
    // Moves the shape out, so this must be the last call on a Peintre.
    swf::Shape resultat() { return std::move(forme_); }

private:
    swf::Shape forme_;
    swf::Rgba couleur_;
    std::uint16_t trait_ = 0;
};

// Spans x - 100 to x + 110. The rod starts on the piston's right face, at x - 8, and comes after
// the body so that it stays visible over it.
void verin(Peintre& p, int x, int y) {
    p.boite(p.clair(), x - 100, y - 30, x + 40, y + 30);
    p.boite(p.sombre(), x - 20, y - 28, x - 8, y + 28);
    p.boite(p.clair(), x - 8, y - 7, x + 110, y + 7);
    p.boite(p.couleur(), x - 90, y + 30, x - 78, y + 42);
}

void distributeur(Peintre& p, int x, int y, int cases) {
    // Half of the 70-pixel boxes go on each side of x: three boxes around 0 start at -105. The two
    // arrows fall inside the second box, so cases must be at least 2.
    const int gauche = x - cases * 35;
    for (int i = 0; i < cases; ++i)
        p.boite(i == 1 ? p.blanc() : p.clair(), gauche + i * 70, y - 35, gauche + i * 70 + 70, y + 35);
    p.fleche(gauche + 85, gauche + 125, y - 12);
    p.fleche(gauche + 125, gauche + 85, y + 12);
    p.boite(p.couleur(), gauche - 30, y - 20, gauche, y + 20);
    p.ressort(gauche + cases * 70, y, 40);
}

} // namespace

swf::Shape dessinPictogramme(Pictogramme pictogramme, swf::Rgb couleur) {
    Peintre p(couleur);
    switch (pictogramme) {
    case Pictogramme::Accueil:
        p.boite(p.clair(), -70, -10, 70, 70);
        p.polygone(p.couleur(), {{-90, -10}, {0, -80}, {90, -10}});
        p.boite(p.sombre(), -15, 20, 15, 70);
        p.boite(p.blanc(), 30, 5, 55, 30);
        break;
    case Pictogramme::Systeme:
        p.boite(p.couleur(), -110, -50, -40, 30);
        p.boite(p.sombre(), 40, -50, 110, 30);
        p.fleche(-38, 38, -25);
        p.fleche(38, -38, 5);
        p.boite(p.clair(), -30, 50, 30, 80);
        p.trait(0, 50, 0, 30);
        break;
    case Pictogramme::Securite:
        p.polygone(p.jaune(), {{0, -80}, {85, 70}, {-85, 70}});
        p.boite(p.sombre(), -8, -35, 8, 25);
        p.disque(p.sombre(), 0, 45, 9);
        p.disque(p.jaune(), 120, -40, 28);
        p.disque(p.rouge(), 120, -40, 19);
        break;
    case Pictogramme::Etoile:
        // Outer points lie about 80 pixels from the centre and inner ones about 32, alternating
        // every 36 degrees from the top.
        p.polygone(p.couleur(), {{0, -80},
                                 {19, -26},
                                 {76, -25},
                                 {30, 10},
                                 {47, 65},
                                 {0, 32},
                                 {-47, 65},
                                 {-30, 10},
                                 {-76, -25},
                                 {-19, -26}});
        p.disque(p.jaune(), 0, 0, 14);
        break;
    case Pictogramme::Capteur:
        p.boite(p.sombre(), -110, -22, 10, 22);
        p.boite(p.clair(), -60, -30, -45, 30);
        p.boite(p.couleur(), 10, -22, 24, 22);
        // The middle point is a control point that the curve does not reach: this arc bulges to x
        // = 47, not 54, and the next to 63, short of the plate at 85.
        p.arc(40, -20, 54, 0, 40, 20);
        p.arc(54, -30, 72, 0, 54, 30);
        p.boite(p.clair(), 85, -50, 100, 50);
        p.trait(-110, 0, -135, 0);
        break;
    case Pictogramme::Verin:
        // The shift of -5 centres the cylinder's uneven span, giving -105 to 105.
        verin(p, -5, 0);
        p.boite(p.couleur(), 20, 30, 32, 42);
        break;
    case Pictogramme::Distributeur:
        distributeur(p, 0, 0, 3);
        break;
    case Pictogramme::Moteur:
        p.polygone(p.sombre(), {{-60, 45}, {60, 45}, {75, 70}, {-75, 70}});
        p.boite(p.clair(), 50, -17, 100, -3);
        // Drawn after the shaft, whose inner end at x = 50 disappears under the disc's edge at 55.
        p.disque(p.couleur(), 0, -10, 55);
        p.disque(p.clair(), 0, -10, 20);
        break;
    case Pictogramme::Grafcet:
        for (int i = 0; i < 3; ++i) {
            const int y = -70 + i * 60;
            // Links this step's bottom to the next one's top: for y = -70 the line runs from -50
            // to -30, where the box of y = -10 begins.
            p.trait(0, y + 20, 0, y + 40);
            p.boite(p.blanc(), -20, y - 20, 20, y + 20);
            p.boite(p.couleur(), 40, y - 14, 110, y + 14);
            p.trait(20, y, 40, y);
            p.boite(p.sombre(), -14, y + 27, 14, y + 32);
        }
        // A second, smaller square inside the first step gives it the double outline of an initial
        // step; it must follow the loop or the step's fill would cover it.
        p.boite(p.blanc(), -15, -85, 15, -55);
        break;
    case Pictogramme::Automate:
        p.boite(p.sombre(), -115, -65, 115, 65);
        for (int i = 0; i < 6; ++i) {
            const int x = -105 + i * 35;
            p.boite(i == 0 ? p.couleur() : p.clair(), x, -55, x + 30, 55);
            p.disque(i % 2 == 0 ? p.couleur() : p.jaune(), x + 15, -40, 5);
        }
        break;
    case Pictogramme::Pompe:
        p.trait(0, -90, 0, -50);
        p.trait(0, 50, 0, 90);
        p.disque(p.clair(), 0, 0, 50);
        p.polygone(p.sombre(), {{0, -48}, {24, -10}, {-24, -10}});
        p.boite(p.couleur(), 50, -8, 110, 8);
        break;
    case Pictogramme::Limiteur:
        p.trait(-20, -90, -20, -50);
        p.trait(-20, 50, -20, 90);
        p.boite(p.clair(), -70, -50, 30, 50);
        p.trait(-50, 30, 10, -30);
        // The head is placed by hand along the diagonal, because fleche only draws horizontal
        // arrows.
        p.polygone(p.couleur(), {{10, -30}, {-4, -26}, {6, -16}});
        p.ressort(30, 0, 60);
        break;
    case Pictogramme::Circuit:
        verin(p, 0, -55);
        distributeur(p, -20, 40, 3);
        // Joins the port verin drew, centred on x = -84 with its bottom at -55 + 42 = -13, to the
        // valve's top edge at 40 - 35 = 5.
        p.trait(-84, -13, -84, 5);
        p.trait(26, -13, 26, 5);
        p.disque(p.couleur(), 150, 40, 18);
        break;
    }
    return p.resultat();
}

} // namespace brv::demo
