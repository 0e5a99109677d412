/*
 * Builds one-frame movies, each laying out variants of one drawing feature side by side so that
 * they can be compared in a single picture. Every function follows the same path: fill a shape
 * with styles and contours, define it in the movie to get an id, place that id under a matrix at a
 * fresh depth, close the frame, and hand the movie to ecrireFilm with its name. The functions
 * share no state and write different names, so they can run in any order.
 */
#include "oracle/films_dessin.hpp"

#include "oracle/films_oracle.hpp"

#include "swf/movie.hpp"
#include "swf/shape.hpp"

#include <string>
#include <vector>

namespace brv::oracle {

namespace {

using swf::twips;

// The placements a grid's columns try: even, stretched either way, skewed, turned, shrunk.
std::vector<swf::Matrix> placements(int x, int y) {
    // Calls chained onto the translation act in reverse: the last one touches the point first and
    // the translation comes last, so offsets stay in unscaled pixels.
    const auto t = [&](int dx) { return swf::Matrix::translation(twips(x + dx), twips(y)); };
    std::vector<swf::Matrix> m;
    m.push_back(t(0));
    // The column offsets leave room for a shape 28 pixels wide: stretched 2.5 times it covers 70,
    // ending at 115, before the next column at 130.
    m.push_back(t(45).scale(2.5, 1));
    m.push_back(t(130).scale(1, 2));
    m.push_back(t(175).scale(1.6, 0.8).rotate(35)); // turned then stretched: a skew
    m.push_back(t(235).rotate(30));
    m.push_back(t(280).scale(0.4));
    return m;
}

// Fills in only what every placement needs; callers set blend, filters, colour or ratio on the
// result before placing it. Depths start at 1, and a higher depth is drawn on top.
swf::Placement placement(std::uint16_t profondeur, std::uint16_t id,
                         const swf::Matrix& m = swf::Matrix::identity()) {
    swf::Placement p;
    p.depth = profondeur;
    p.character = id;
    p.matrix = m;
    return p;
}

swf::Point pt(int x, int y) {
    return {twips(x), twips(y)};
}

} // namespace

// Rectangles and parallelograms stroked under each scaling mode, through stretched, skewed,
// turned and shrunk matrices, one movie per mode; then caps and joins, then hairlines.
void traits(const std::filesystem::path& dossier) {
    struct Mode {
        const char* nom;
        bool sansH, sansV;
    };
    // The four pairs cover every combination of the two flags, and nom becomes the end of the
    // movie's name.
    for (const Mode& mode : {Mode{"normal", false, false}, Mode{"sans_h", true, false},
                             Mode{"sans_v", false, true}, Mode{"sans_echelle", true, true}}) {
        swf::Movie film(310, 150, 12, 8);
        film.background({255, 255, 255});
        // Declared outside both loops because a depth holds one object at a time: three widths by
        // six placements use depths 1 to 18.
        std::uint16_t profondeur = 1;
        int y = 10;
        // Twips: strokes of 1, 4 and 8 pixels, one per row.
        for (const std::uint16_t largeur : {20, 80, 160}) {
            swf::Shape forme;
            swf::Stroke trait;
            trait.width = largeur;
            trait.colour = {20, 40, 160, 255};
            trait.noHScale = mode.sansH;
            trait.noVScale = mode.sansV;
            trait.join = swf::Stroke::Join::Miter;
            trait.miterLimit = 4;
            const auto l = forme.line(trait);
            forme.use(0, l).rectangle({0, twips(12), 0, twips(10)});
            // The slanted sides add corners that are not square, so joins differ from the
            // rectangle's even before a matrix distorts them.
            forme.use(0, l).polygon({pt(18, 0), pt(28, 0), pt(24, 10), pt(14, 10)});
            const auto id = film.define(forme);
            for (const auto& m : placements(10, y))
                film.place(profondeur++, id, m);
            y += 45;
        }
        // Closes the frame; the placements above belong to it, so this has to come after the last
        // of them and before the movie is written.
        film.showFrame();
        ecrireFilm(dossier, std::string("trait_") + mode.nom, film);
    }
    {
        // Each cap and join on an open path, as drawn and turned and grown evenly.
        swf::Movie film(400, 150, 12, 8);
        film.background({255, 255, 255});
        std::uint16_t profondeur = 1;
        using C = swf::Stroke::Cap;
        using J = swf::Stroke::Join;
        int x = 10;
        for (const auto& [cap, join] :
             {std::pair{C::Round, J::Round}, std::pair{C::None, J::Bevel}, std::pair{C::Square, J::Miter}}) {
            swf::Shape forme;
            swf::Stroke trait;
            trait.width = 160;
            trait.colour = {170, 30, 30, 255};
            trait.startCap = trait.endCap = cap;
            trait.join = join;
            // The corner at (12, 0) is sharp enough for a mitre about 2.7 times the stroke's
            // width, over this limit, while the one at (24, 30) needs about 1.99 and stays just
            // under it. Moving these points could lose one of the two cases.
            trait.miterLimit = 2;
            const auto l = forme.line(trait);
            // The path is left open, since a closed one would show no caps.
            forme.use(0, l).moveTo(pt(0, 30));
            forme.lineTo(pt(12, 0));
            forme.lineTo(pt(24, 30));
            forme.lineTo(pt(40, 10));
            forme.curveTo(pt(50, 0), pt(56, 24));
            const auto id = film.define(forme);
            film.place(profondeur++, id, swf::Matrix::translation(twips(x), twips(12)));
            // The growth is the same on both axes, so the stroke keeps an even width and the order
            // of turn and scale does not matter.
            film.place(profondeur++, id, swf::Matrix::translation(twips(x), twips(60)).rotate(20).scale(1.3));
            x += 130;
        }
        film.showFrame();
        ecrireFilm(dossier, "trait_extremites", film);
    }
    {
        // Hairlines (no width) and strokes thinner than a pixel, whatever the matrix.
        swf::Movie film(310, 100, 12, 8);
        film.background({255, 255, 255});
        std::uint16_t profondeur = 1;
        int y = 10;
        // A width of 10 twips is half a pixel, and the last placement's scale of 0.4 brings it
        // down to a fifth of one.
        for (const std::uint16_t largeur : {0, 10}) {
            swf::Shape forme;
            swf::Stroke trait;
            trait.width = largeur;
            trait.colour = {0, 0, 0, 255};
            const auto l = forme.line(trait);
            forme.use(0, l).rectangle({0, twips(12), 0, twips(10)});
            // The contours and placements match those of the scaling-mode movies, so only the
            // width and the stroke's default settings differ.
            forme.use(0, l).polygon({pt(18, 0), pt(28, 0), pt(24, 10), pt(14, 10)});
            const auto id = film.define(forme);
            for (const auto& m : placements(10, y))
                film.place(profondeur++, id, m);
            y += 45;
        }
        film.showFrame();
        ecrireFilm(dossier, "trait_fin", film);
    }
}

// Gradients whose ingredients vary: focal points under each spread mode, stops mixed in linear
// light, ratios that do not start at 0 or end at 255, fifteen stops, gradients on strokes,
// under a colour transform, inside a filtered sprite, skewed, and shapes far outside the square.
void degradesDivers(const std::filesystem::path& dossier) {
    using G = swf::Gradient;
    const std::vector<std::pair<std::uint8_t, swf::Rgba>> arrets = {
        {0, {220, 30, 30, 255}}, {128, {250, 220, 40, 255}}, {255, {30, 60, 200, 255}}};
    // Maps the format's gradient square, 32768 twips wide and centred on its origin, onto l by h
    // pixels centred on (cx, cy). l and h are full sizes: l = 50 gives a scale of 1000 / 32768 and
    // a horizontal radius of 25 pixels. The casts drop fractions, so pass whole pixels.
    const auto carre = [](double cx, double cy, double l, double h) {
        return swf::Matrix::translation(twips(static_cast<int>(cx)), twips(static_cast<int>(cy)))
            .scale(twips(static_cast<int>(l)) / 32768.0, twips(static_cast<int>(h)) / 32768.0);
    };
    const std::pair<G::Spread, const char*> etalements[] = {
        {G::Spread::Pad, "prolonge"}, {G::Spread::Reflect, "reflechi"}, {G::Spread::Repeat, "repete"}};
    for (const auto& [spread, nom] : etalements) {
        swf::Movie film(300, 130, 12, 8);
        film.background({255, 255, 255});
        int x = 10;
        std::uint16_t profondeur = 1;
        for (const double foyer : {-0.75, 0.5, 0.95}) {
            swf::Shape forme;
            G g;
            g.kind = G::Kind::Radial;
            g.spread = spread;
            g.focal = foyer;
            // The ellipse is 50 by 40 pixels inside a rectangle of 80 by 100, which leaves a wide
            // area outside it where the spread mode shows.
            g.matrix = carre(40, 50, 50, 40);
            g.stops = arrets;
            forme.use(forme.fill(g), 0).rectangle({0, twips(80), 0, twips(100)});
            film.place(profondeur++, film.define(forme), swf::Matrix::translation(twips(x), twips(15)));
            // Steps of 95 put the rectangles at 10, 105 and 200; the last ends at 280, inside the
            // 300-pixel stage.
            x += 95;
        }
        film.showFrame();
        ecrireFilm(dossier, std::string("degrade_focal_") + nom, film);
    }
    {
        // Ramps: linear light, ratios from 40 to 200, fifteen stops, transparent stops.
        swf::Movie film(300, 130, 12, 8);
        film.background({255, 255, 255});
        std::uint16_t profondeur = 1;
        std::vector<std::vector<std::pair<std::uint8_t, swf::Rgba>>> rampes = {
            arrets,
            {{40, {220, 30, 30, 255}}, {200, {30, 60, 200, 255}}},
            {},
            {{0, {220, 30, 30, 0}}, {255, {30, 60, 200, 255}}}};
        // Fills the entry left empty above. Ratios climb by 18 to 252, so they stay in order and
        // within a byte, and red alternates between 20 and 250 so that each stop shows as a band.
        for (int i = 0; i < 15; ++i)
            rampes[2].push_back(
                {static_cast<std::uint8_t>(i * 18),
                 {static_cast<std::uint8_t>(i % 2 ? 250 : 20), static_cast<std::uint8_t>(i * 17),
                  static_cast<std::uint8_t>(255 - i * 17), 255}});
        int x = 10;
        for (std::size_t i = 0; i < rampes.size(); ++i) {
            for (const auto kind : {G::Kind::Linear, G::Kind::Radial}) {
                swf::Shape forme;
                G g;
                g.kind = kind;
                // Only the first ramp is mixed in linear light; it has the same stops as the focal
                // movies.
                g.linearRgb = i == 0;
                g.matrix = carre(17, 50, 30, 30);
                g.stops = rampes[i];
                forme.use(forme.fill(g), 0).rectangle({0, twips(34), 0, twips(100)});
                film.place(profondeur++, film.define(forme), swf::Matrix::translation(twips(x), twips(15)));
                // Four ramps in two kinds make eight strips 36 pixels apart, the last ending at
                // 296 of 300.
                x += 36;
            }
        }
        film.showFrame();
        ecrireFilm(dossier, "degrade_rampes", film);
    }
    {
        // Padded radial gradients on a wide stroke, under a colour transform, inside a sprite
        // with a blur and a layer, skewed, tiny, and in a shape far from the gradient's square.
        swf::Movie film(360, 130, 12, 8);
        film.background({255, 255, 255});
        std::uint16_t profondeur = 1;
        // Only the matrix varies between the cases below; the kind and the stops stay the same.
        const auto radiale = [&](const swf::Matrix& m) {
            G g;
            g.kind = G::Kind::Radial;
            g.matrix = m;
            g.stops = arrets;
            return g;
        };
        swf::Shape trait;
        swf::Stroke st;
        st.width = twips(16);
        // The gradient circle has a radius of 20 pixels around (30, 40), and the stroke's inner
        // edge comes no closer than 22, so the stroke lies wholly beyond the last stop.
        st.gradient = radiale(carre(30, 40, 40, 40));
        trait.use(0, trait.line(st)).rectangle({0, twips(60), 0, twips(80)});
        film.place(profondeur++, film.define(trait), swf::Matrix::translation(twips(15), twips(20)));

        swf::Shape pleine(true);
        pleine.use(pleine.fill(radiale(carre(30, 50, 30, 30))), 0).rectangle({0, twips(60), 0, twips(100)});
        // The id is kept because this shape is used twice, tinted at the root and then inside the
        // sprite.
        const auto idPleine = film.define(pleine);
        swf::Placement teinte =
            placement(profondeur++, idPleine, swf::Matrix::translation(twips(95), twips(15)));
        // Four multipliers, where 256 stands for one, then four added terms. The first stop (220,
        // 30, 30) becomes about (177, 10, 33): red is 220 * 160 / 256 + 40.
        teinte.colour = swf::ColorTransform{160, 256, 200, 256, 40, -20, 10, 0};
        film.place(teinte);

        swf::Sprite lutin;
        // Depths inside a sprite are counted apart from the root's, so 1 does not clash. The
        // sprite needs its own showFrame before it is defined.
        lutin.place(1, idPleine);
        lutin.showFrame();
        swf::Placement calque =
            placement(profondeur++, film.define(lutin), swf::Matrix::translation(twips(165), twips(15)));
        calque.blend = swf::BlendMode::Layer;
        calque.filters.push_back(swf::BlurFilter{2, 2, 1});
        film.place(calque);

        swf::Shape penchee(true);
        swf::Matrix biais = swf::Matrix::translation(twips(30), twips(50));
        // The turn acts first and the uneven scale after it, so the matrix carries skew terms as
        // well as a scale.
        biais.scale(twips(30) / 32768.0, twips(12) / 32768.0).rotate(40);
        penchee.use(penchee.fill(radiale(biais)), 0).rectangle({0, twips(60), 0, twips(100)});
        film.place(profondeur++, film.define(penchee), swf::Matrix::translation(twips(235), twips(15)));

        swf::Shape loin(true);
        // The circle has a radius of 1 pixel and its centre is 500 pixels from the shape's nearest
        // corner, so the distance reaches at least 500 times the radius; this tries the range of
        // the gradient arithmetic.
        loin.use(loin.fill(radiale(carre(-400, -300, 2, 2))), 0).rectangle({0, twips(50), 0, twips(100)});
        film.place(profondeur++, film.define(loin), swf::Matrix::translation(twips(305), twips(15)));
        film.showFrame();
        ecrireFilm(dossier, "degrade_radial_ingredients", film);
    }
}

// Each blend mode laid by an anti-aliased, partly transparent circle on stripes, at the root and
// inside a sprite drawn as a layer.
void fusions(const std::filesystem::path& dossier) {
    using B = swf::BlendMode;
    // The position in this list fixes the cell, six to a row: Invert, at index 7, lands at x = 65,
    // y = 65. Adding a thirteenth mode would need a taller stage.
    const B modes[] = {B::Multiply, B::Screen, B::Lighten, B::Darken,    B::Difference, B::Add,
                       B::Subtract, B::Invert, B::Overlay, B::HardLight, B::Alpha,      B::Erase};
    for (const bool dansCalque : {false, true}) {
        swf::Movie film(6 * 60 + 10, 2 * 60 + 10, 12, 8);
        film.background({255, 255, 255});
        swf::Shape bandes(true);
        const auto f1 = bandes.fill(swf::Rgba{40, 120, 200, 255});
        const auto f2 = bandes.fill(swf::Rgba{230, 180, 40, 200});
        // Four stripes of 13 pixels make a 52-pixel tile, alternating an opaque fill with one of
        // alpha 200, so each mode meets both kinds of backdrop.
        for (int i = 0; i < 4; ++i)
            bandes.use(i % 2 ? f2 : f1, 0).rectangle({twips(i * 13), twips(i * 13 + 13), 0, twips(52)});
        const auto idBandes = film.define(bandes);
        swf::Shape rond(true);
        // With the 1-pixel offset it is given when placed, the circle covers 8 to 46 and stays
        // within the stripes on all sides.
        rond.use(rond.fill(swf::Rgba{200, 40, 90, 180}), 0).circle(pt(26, 26), twips(19));
        const auto idRond = film.define(rond);
        std::uint16_t profondeur = 1;
        for (std::size_t i = 0; i < std::size(modes); ++i) {
            const int x = 5 + static_cast<int>(i % 6) * 60, y = 5 + static_cast<int>(i / 6) * 60;
            swf::Sprite lutin;
            lutin.place(1, idBandes);
            swf::Placement objet = placement(2, idRond, swf::Matrix::translation(twips(1), twips(1)));
            objet.blend = modes[i];
            if (!dansCalque) {
                // At the root the stripes lie directly below the circle.
                swf::Placement p =
                    placement(profondeur++, idBandes, swf::Matrix::translation(twips(x), twips(y)));
                film.place(p);
                // Replaces the depth of 2 meant for the sprite with the one right above this
                // cell's stripes, so nothing comes between the two.
                objet.depth = profondeur++;
                objet.matrix = swf::Matrix::translation(twips(x + 1), twips(y + 1));
                film.place(objet);
                continue;
            }
            lutin.place(objet);
            lutin.showFrame();
            swf::Placement calque =
                placement(profondeur++, film.define(lutin), swf::Matrix::translation(twips(x), twips(y)));
            // Alpha and Erase act on the alpha of the layer that contains them, so they need this
            // parent; for the other modes it limits the backdrop to the sprite's own stripes.
            calque.blend = B::Layer;
            film.place(calque);
        }
        film.showFrame();
        ecrireFilm(dossier, dansCalque ? "fusion_calque" : "fusion_racine", film);
    }
}

// Bevels, glows, shadows and blurs at several strengths and qualities, on a circle and a square.
void filtres(const std::filesystem::path& dossier) {
    swf::Movie film(5 * 70 + 10, 3 * 70 + 10, 12, 8);
    film.background({230, 230, 230});
    swf::Shape forme(true);
    // The square's corner at (24, 24) lies inside the circle, about 8.5 pixels from its centre, so
    // the filters receive one joined outline with inward corners as well as round and square ones.
    forme.use(forme.fill(swf::Rgba{60, 140, 70, 255}), 0).circle(pt(18, 18), twips(16));
    forme.use(forme.fill(swf::Rgba{200, 90, 40, 255}), 0)
        .rectangle({twips(24), twips(44), twips(24), twips(44)});
    const auto id = film.define(forme);
    std::vector<swf::Filter> liste;
    // Each bevel is made with one pass and with three, so that the effect of the quality can be
    // seen with all else equal.
    for (const std::uint8_t passes : {1, 3}) {
        liste.push_back(swf::BevelFilter{
            {255, 255, 255, 255}, {0, 0, 0, 255}, 4, 4, 0.785398, 4, 1, true, false, false, passes});
        liste.push_back(swf::BevelFilter{
            {255, 240, 120, 200}, {20, 0, 90, 255}, 6, 3, 2.0, 3, 2.5, true, false, false, passes});
    }
    liste.push_back(swf::GlowFilter{{255, 0, 0, 255}, 8, 8, 1, false, false, 1});
    liste.push_back(swf::GlowFilter{{0, 0, 255, 255}, 6, 6, 3, true, false, 2});
    liste.push_back(swf::GlowFilter{{255, 0, 255, 160}, 10, 4, 2, false, true, 3});
    liste.push_back(swf::DropShadowFilter{{0, 0, 0, 255}, 4, 4, 0.785398, 5, 1, false, false, false, 1});
    liste.push_back(swf::DropShadowFilter{{0, 60, 0, 200}, 8, 2, 2.5, 4, 2, true, false, false, 2});
    liste.push_back(swf::DropShadowFilter{{0, 0, 0, 255}, 5, 5, 0.785398, 6, 1, false, false, true, 3});
    liste.push_back(swf::BlurFilter{2, 2, 1});
    liste.push_back(swf::BlurFilter{8, 3, 2});
    liste.push_back(swf::BlurFilter{5, 5, 3});
    std::uint16_t profondeur = 1;
    // The list holds 13 filters for a grid of 5 by 3, which leaves room for two more before the
    // stage must grow. The index alone gives the cell, and neighbouring shapes are 28 pixels apart
    // for the blurs to spread into.
    for (std::size_t i = 0; i < liste.size(); ++i) {
        swf::Placement p = placement(profondeur++, id,
                                     swf::Matrix::translation(twips(15 + static_cast<int>(i % 5) * 70),
                                                              twips(15 + static_cast<int>(i / 5) * 70)));
        p.filters.push_back(liste[i]);
        film.place(p);
    }
    film.showFrame();
    ecrireFilm(dossier, "filtres_forces", film);
}

// A morph from a square to a turned, wider diamond, its colours and stroke changing, at ratios
// from start to end.
void morphes(const std::filesystem::path& dossier) {
    swf::Movie film(6 * 60 + 10, 80, 12, 8);
    film.background({255, 255, 255});
    swf::Shape debut(true), fin(true);
    debut.use(debut.fill(swf::Rgba{200, 30, 30, 255}), debut.line(40, {0, 0, 0, 255}));
    // Both outlines must have the same sequence of edges, here line, curve, line, line, because a
    // morph pairs them one by one. An edge added to one has to be added to the other at the same
    // place.
    debut.moveTo(pt(5, 5))
        .lineTo(pt(45, 5))
        .curveTo(pt(50, 25), pt(45, 45))
        .lineTo(pt(5, 45))
        .lineTo(pt(5, 5));
    // The styles are paired by number too, so each shape registers one fill and one line. The
    // alpha goes from 255 to 128 and the stroke from 2 to 8 pixels.
    fin.use(fin.fill(swf::Rgba{30, 60, 220, 128}), fin.line(160, {0, 160, 0, 255}));
    fin.moveTo(pt(25, 0))
        .lineTo(pt(50, 25))
        .curveTo(pt(40, 40), pt(25, 50))
        .lineTo(pt(0, 25))
        .lineTo(pt(25, 0));
    const auto id = film.defineMorph(debut, fin);
    std::uint16_t profondeur = 1;
    // 0 is the start shape and 65535 the end shape. 39321 is exactly six tenths: there the stroke
    // is 40 + 0.6 * 120 = 112 twips wide and the fill's red is 200 - 0.6 * 170 = 98.
    for (const std::uint16_t ratio : {0, 9000, 26000, 39321, 52000, 65535}) {
        swf::Placement p =
            placement(profondeur, id, swf::Matrix::translation(twips(5 + (profondeur - 1) * 60), twips(10)));
        p.ratio = ratio;
        film.place(p);
        // The depth also gives the column, (profondeur - 1) * 60, so it is advanced only once the
        // placement is complete rather than inside the call that reads it twice.
        ++profondeur;
    }
    film.showFrame();
    ecrireFilm(dossier, "morphe_rapports", film);
}

// Colour transforms: multiplications above and below one, negative, added terms, over opaque
// and partly transparent fills, nested in a sprite.
void couleurs(const std::filesystem::path& dossier) {
    swf::Movie film(8 * 40 + 10, 2 * 45 + 10, 12, 8);
    film.background({128, 128, 128});
    swf::Shape forme(true);
    forme.use(forme.fill(swf::Rgba{200, 100, 37, 255}), 0).rectangle({0, twips(16), 0, twips(35)});
    forme.use(forme.fill(swf::Rgba{20, 230, 140, 120}), 0).rectangle({twips(16), twips(32), 0, twips(35)});
    const auto id = film.define(forme);
    // Results may leave the byte range and are then clamped. On the fill (200, 100, 37), the third
    // entry gives red 260 and blue 292, both held at 255, and green 55. The fourth turns red into
    // -200 + 255 = 55.
    const swf::ColorTransform transforms[] = {
        {256, 256, 256, 256, 0, 0, 0, 0},      {128, 77, 300, 256, 0, 0, 0, 0},
        {256, 256, 256, 256, 60, -45, 255, 0}, {-256, 200, 0, 256, 255, 10, 100, 0},
        {256, 256, 256, 128, 0, 0, 0, 0},      {512, 129, 3, 256, -100, 1, 7, 60},
        {100, 100, 100, 300, 17, 33, -8, -40}, {0, 0, 0, 256, 90, 200, 10, 0}};
    std::uint16_t profondeur = 1;
    for (std::size_t i = 0; i < std::size(transforms); ++i) {
        const int x = 5 + static_cast<int>(i) * 40;
        swf::Placement p = placement(profondeur++, id, swf::Matrix::translation(twips(x), twips(5)));
        // The top row applies the transform straight to the shape, as a reference for the nested
        // one below it.
        p.colour = transforms[i];
        film.place(p);
        swf::Sprite lutin;
        swf::Placement dedans = placement(1, id);
        dedans.colour = transforms[i];
        lutin.place(dedans);
        lutin.showFrame();
        swf::Placement dehors =
            placement(profondeur++, film.define(lutin), swf::Matrix::translation(twips(x), twips(50)));
        // The sprite gets the transform three places further on, wrapping round the list, so two
        // different ones are chained: the shape's own acts first, then the sprite's. Column 6, for
        // example, combines entry 6 with entry 1.
        dehors.colour = transforms[(i + 3) % std::size(transforms)];
        film.place(dehors);
    }
    film.showFrame();
    ecrireFilm(dossier, "couleurs_transformees", film);
}

} // namespace brv::oracle
