#include "demo/films.hpp"

#include "demo/pictogrammes.hpp"
#include "demo/symboles.hpp"
#include "swf/swf_ecriture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace brv::demo {
namespace {

using swf::Matrix;
using swf::Point;
using swf::twips;

constexpr int largeur = 550, hauteur = 400;
constexpr double cadence = 12;

Point px(int x, int y) {
    return {twips(x), twips(y)};
}
// Takes two corners, but swf::Rect wants both x values before both y values, hence the changed
// order.
swf::Rect boite(int x0, int y0, int x1, int y1) {
    return {twips(x0), twips(x1), twips(y0), twips(y1)};
}

// Three quarters of each channel, rounded down: 230 gives 690 / 4 = 172. The product is computed
// as int, so it does not overflow a byte.
swf::Rgb assombrir(swf::Rgb c) {
    return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
            static_cast<std::uint8_t>(c.b * 3 / 4)};
}

// Where the five symbol slots of a page sit: slot 0 holds the large "EU"/"US" pair.
std::vector<Point> disposition(int rang) {
    // rang must not be negative, as filmPage also uses it to choose a symbol. Each layout gives
    // exactly five points, the number of slots filmPage fills.
    switch (rang % 3) {
    case 0:
        return {px(150, 205), px(310, 150), px(430, 150), px(310, 280), px(430, 280)};
    case 1:
        return {px(400, 205), px(90, 150), px(210, 150), px(90, 280), px(210, 280)};
    default:
        return {px(275, 170), px(95, 290), px(215, 290), px(335, 290), px(455, 290)};
    }
}

// Slot 0 gives "EU" or "US", slot 3 gives "EU3" or "US3". clipsAbsents must use these exact names.
std::string nomClip(Norme norme, int slot) {
    std::string nom = norme == Norme::Europe ? "EU" : "US";
    return slot == 0 ? nom : nom + std::to_string(slot);
}

swf::Shape bandeau(swf::Rgb couleur, int chapitre, int position) {
    swf::Shape forme;
    const auto fond = forme.fill(swf::opaque(couleur));
    const auto blanc = forme.fill({0xFF, 0xFF, 0xFF, 255});
    forme.use(fond, 0).rectangle(boite(0, 0, largeur, 60));
    // Both indexes start at 0 and the loops include them, so chapter 2, position 0 shows three
    // squares and one dot.
    for (int i = 0; i <= chapitre; ++i)
        forme.use(blanc, 0).rectangle(boite(12 + i * 18, 14, 24 + i * 18, 26));
    for (int i = 0; i <= position; ++i)
        forme.use(blanc, 0).circle(px(18 + i * 16, 44), twips(5));
    return forme;
}

swf::Shape fond() {
    swf::Shape forme;
    const auto papier = forme.fill({0xFA, 0xFA, 0xF7, 255});
    const auto bord = forme.line(20, {0xBD, 0xC3, 0xC7, 255});
    forme.use(papier, bord).rectangle(boite(10, 70, 540, 335));
    return forme;
}

// Lies from y = 345 to 385, inside the strip where the footer is drawn later, so filmPage removes
// it at the second frame.
swf::Shape invite(swf::Rgb couleur) {
    swf::Shape forme;
    const auto disque = forme.fill(swf::opaque(couleur));
    const auto blanc = forme.fill({0xFF, 0xFF, 0xFF, 255});
    forme.use(disque, 0).circle(px(275, 365), twips(20));
    forme.use(blanc, 0).polygon({px(268, 354), px(286, 365), px(268, 376)});
    return forme;
}

swf::Shape cablage(const std::vector<Point>& slots, bool tournes) {
    swf::Shape forme;
    const auto fil = forme.line(40, {0x95, 0xA5, 0xA6, 255});
    // Square corners, as wires are drawn on a schematic, from the side of the main symbol to the
    // nearer terminal of each small one (terminals are 28 pixels from the centre once scaled).
    const Point centre = slots[0];
    // Each wire leaves the main symbol 45 pixels from its centre, runs level to the terminal's x,
    // then goes up or down. With rang 0, slot 1 gives (195, 205), (310, 205), (310, 178).
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const Point s = slots[i];
        const std::int32_t versX = s.x > centre.x ? 1 : -1, versY = s.y > centre.y ? 1 : -1;
        const Point depart{centre.x + versX * twips(45), centre.y};
        // Turned symbols have their terminals left and right, the others above and below. With
        // rang 1, slot 1 at (90, 150) is reached at (118, 150).
        if (tournes) {
            const Point borne{s.x - versX * twips(28), s.y};
            forme.use(0, fil).moveTo(depart).lineTo({borne.x, centre.y}).lineTo(borne);
        } else {
            const Point borne{s.x, s.y - versY * twips(28)};
            forme.use(0, fil).moveTo(depart).lineTo({borne.x, centre.y}).lineTo(borne);
        }
    }
    return forme;
}

// Both fills are translucent, unlike those of the other shapes drawn here.
swf::Shape pied(swf::Rgb couleur) {
    swf::Shape forme(true);
    const auto bande = forme.fill(swf::withAlpha(assombrir(couleur), 220));
    const auto repere = forme.fill({0xFF, 0xFF, 0xFF, 180});
    forme.use(bande, 0).rectangle(boite(0, 342, largeur, hauteur));
    for (int i = 0; i < 5; ++i)
        forme.use(repere, 0).rectangle(boite(400 + i * 26, 364, 418 + i * 26, 378));
    return forme;
}

// Compares whole names, so "EU" removes the large symbol only, not EU1 to EU4.
bool absent(const PageDemo& page, const std::string& nom) {
    return std::find(page.clipsAbsents.begin(), page.clipsAbsents.end(), nom) != page.clipsAbsents.end();
}

// The symbol clips of one movie, each defined once on first use.
class Clips {
public:
    explicit Clips(swf::Movie& film) : film_(film) {}

    // Returns the id of a two-frame sprite: the symbol alone, then the symbol with the halo
    // beneath it at depth 1. Played in a loop, the halo blinks.
    std::uint16_t clip(Norme norme, Symbole symbole) {
        const auto cle = std::make_pair(norme, symbole);
        if (auto trouve = clips_.find(cle); trouve != clips_.end()) return trouve->second;
        auto& halo = halos_[norme];
        // A new map entry is 0, which means not defined yet; the halo is then shared by the
        // symbols of that standard.
        if (halo == 0) halo = film_.define(dessinHalo(norme));
        const auto dessin = film_.define(dessinSymbole(norme, symbole));
        swf::Sprite sprite;
        sprite.place(2, dessin);
        sprite.showFrame();
        sprite.place(1, halo);
        sprite.showFrame();
        return clips_[cle] = film_.define(sprite);
    }

private:
    swf::Movie& film_;
    std::map<std::pair<Norme, Symbole>, std::uint16_t> clips_;
    std::map<Norme, std::uint16_t> halos_;
};

} // namespace

std::string filmPage(const PageDemo& page, int rang, int chapitre, int position) {
    swf::Movie film(largeur, hauteur, cadence);
    film.background({0xEC, 0xF0, 0xF1});
    const auto slots = disposition(rang);

    // Title frame: the pictogram alone, large, and an invitation to go on.
    film.place(1, film.define(fond()));
    film.place(2, film.define(bandeau(page.couleur, chapitre, position)));
    film.place(3, film.define(dessinPictogramme(page.pictogramme, page.couleur)),
               Matrix::translation(px(275, 200)));
    film.place(4, film.define(invite(page.couleur)));
    film.showFrame();

    Clips clips(film);
    const auto placerSlot = [&](int slot) {
        const auto symbole = static_cast<Symbole>((rang + slot) % nombreSymboles);
        Matrix m = Matrix::translation(slots[static_cast<std::size_t>(slot)]);
        if (slot > 0) {
            if (rang % 2 == 1) m.rotate(90);
            m.scale(0.7);
        }
        for (auto norme : {Norme::Europe, Norme::Amerique}) {
            const auto nom = nomClip(norme, slot);
            if (absent(page, nom)) continue;
            const auto profondeur =
                static_cast<std::uint16_t>(10 + 2 * slot + (norme == Norme::Amerique ? 1 : 0));
            film.place(profondeur, clips.clip(norme, symbole), m, nom);
        }
    };

    // The pictogram shrinks into the banner and the main symbol appears with the footer.
    film.remove(4);
    film.move(3, Matrix::translation(px(505, 30)).scale(0.3));
    placerSlot(0);
    if (!absent(page, "f")) {
        swf::Sprite pieds;
        pieds.place(1, film.define(pied(page.couleur)));
        pieds.showFrame();
        film.place({40,
                    film.define(pieds),
                    Matrix::identity(),
                    swf::ColorTransform::opacity(40),
                    "f",
                    false,
                    {},
                    std::nullopt,
                    std::nullopt,
                    std::nullopt});
    }
    film.showFrame();

    film.place(5, film.define(cablage(slots, rang % 2 == 1)));
    placerSlot(1);
    placerSlot(2);
    film.showFrame();

    placerSlot(3);
    placerSlot(4);
    if (page.stop) film.stop();
    film.showFrame();

    return film.bytes(page.compresse ? swf::Compression::Zlib : swf::Compression::None);
}

std::string filmGarde() {
    swf::Movie film(largeur, hauteur, cadence);
    film.background({0x1B, 0x26, 0x3B});

    swf::Shape roue;
    const auto orange = roue.fill({0xE6, 0x7E, 0x22, 255});
    const auto nuit = roue.fill({0x1B, 0x26, 0x3B, 255});
    std::vector<Point> dents;
    // One point every 7.5 degrees, two on the outer radius and two on the inner, so 48 points make
    // 12 teeth. Point 4, at 30 degrees, is (1386, 800) in twips.
    for (int i = 0; i < 48; ++i) {
        const double angle = i * 7.5 * 3.14159265358979323846 / 180.0;
        const int rayon = (i % 4 < 2) ? 80 : 62;
        dents.push_back({static_cast<std::int32_t>(std::lround(twips(rayon) * std::cos(angle))),
                         static_cast<std::int32_t>(std::lround(twips(rayon) * std::sin(angle)))});
    }
    roue.use(orange, 0).polygon(dents);
    // Painted in the background colour to look like a hole; the two colours must change together.
    roue.use(nuit, 0).circle({0, 0}, twips(26));
    const auto idRoue = film.define(roue);
    film.place(1, idRoue, Matrix::translation(px(140, 190)));
    film.showFrame();

    swf::Shape titre;
    const auto blanc = titre.fill({0xFF, 0xFF, 0xFF, 255});
    const auto bleu = titre.fill({0x5D, 0xAD, 0xE2, 255});
    titre.use(blanc, 0).rectangle(boite(260, 140, 500, 172));
    titre.use(bleu, 0).rectangle(boite(260, 186, 440, 200));
    titre.use(bleu, 0).rectangle(boite(260, 208, 400, 222));
    film.place(2, film.define(titre));
    // The matrix is built anew for each frame, so angles count from the first position: 7.5 here,
    // then 15, not a further 15.
    film.move(1, Matrix::translation(px(140, 190)).rotate(7.5));
    film.showFrame();

    swf::Shape symboles;
    const auto iec = symboles.fill({0x1F, 0x4F, 0xB0, 255});
    const auto nema = symboles.fill({0xE0, 0x70, 0x0F, 255});
    for (int i = 0; i < 4; ++i) {
        symboles.use(iec, 0).rectangle(boite(60 + i * 120, 320, 100 + i * 120, 344));
        symboles.use(nema, 0).circle(px(130 + i * 120, 332), twips(12));
    }
    film.place(3, film.define(symboles));
    film.move(1, Matrix::translation(px(140, 190)).rotate(15));
    film.stop();
    film.showFrame();
    return film.bytes();
}

std::string filmScenario() {
    swf::Movie film(largeur, hauteur, cadence);
    film.background({0x20, 0x20, 0x20});
    swf::Shape pellicule;
    const auto gris = pellicule.fill({0x55, 0x55, 0x55, 255});
    const auto trou = pellicule.fill({0x20, 0x20, 0x20, 255});
    pellicule.use(gris, 0).rectangle(boite(50, 130, 500, 270));
    for (int i = 0; i < 12; ++i) {
        pellicule.use(trou, 0).rectangle(boite(62 + i * 37, 140, 80 + i * 37, 152));
        pellicule.use(trou, 0).rectangle(boite(62 + i * 37, 248, 80 + i * 37, 260));
    }
    film.place(1, film.define(pellicule));
    swf::Shape lecture;
    const auto vert = lecture.fill({0x2E, 0xCC, 0x71, 255});
    // Drawn around the origin, so the larger scale of the second frame makes it grow in place.
    lecture.use(vert, 0).polygon({px(-25, -35), px(35, 0), px(-25, 35)});
    const auto idLecture = film.define(lecture);
    film.place(2, idLecture, Matrix::translation(px(275, 200)));
    film.showFrame();
    film.move(2, Matrix::translation(px(275, 200)).scale(1.25));
    film.showFrame();
    // No stop is written, so the two frames loop and the triangle pulses.
    return film.bytes(swf::Compression::Zlib);
}

} // namespace brv::demo
