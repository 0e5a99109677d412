// Filters and blend modes as the preview paints them, on a white 100 x 60 stage drawn at one
// pixel per stage pixel.
#include "films_test.hpp"
#include "preview/filtres.hpp"
#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_ecriture.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace {

namespace fl = brv::flash;
namespace ec = brv::swf;

constexpr QRgb kBlanc = 0xFFFFFFFF;
constexpr ec::Rgb kRouge{200, 30, 40};

QImage peindre(const std::string& fichier) {
    auto film = fl::lireFilm(brv::test::octets(fichier));
    if (!film) throw std::runtime_error("film illisible");
    fl::JoueurFilm l(std::move(*film));
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    brv::PeintreFilm(l.film()).dessiner(
        p, l.racine(), brv::PeintreFilm::transformationScene(l.film().scene, QSizeF(100, 60)),
        brv::Qualite::haute);
    return image;
}

std::uint16_t carre(ec::Movie& m, ec::Rgb couleur, int x0, int x1, int y0, int y1) {
    ec::Shape s;
    s.use(s.fill(ec::opaque(couleur)), 0)
        .rectangle(ec::Rect{ec::twips(x0), ec::twips(x1), ec::twips(y0), ec::twips(y1)});
    return m.define(s);
}

// A square covering pixels 20..39 on both axes, placed with filters and a blend mode above
// whatever `dessous` placed.
std::string filmCarre(const std::vector<ec::Filter>& filtres,
                      std::optional<ec::BlendMode> fusion = std::nullopt, ec::Rgb couleur = kRouge,
                      std::optional<ec::Rgb> fond = std::nullopt) {
    ec::Movie m(100, 60, 12);
    if (fond) m.place(1, carre(m, *fond, 0, 100, 0, 60));
    ec::Placement p;
    p.depth = 2;
    p.character = carre(m, couleur, 20, 40, 20, 40);
    p.matrix = ec::Matrix::identity();
    p.filters = filtres;
    p.blend = fusion;
    m.place(p);
    m.showFrame();
    return m.bytes();
}

TEST(FiltresPeints, GlowSurroundsTheSquareFadingOutwardOrReplacesItWhenKnockedOut) {
    for (const bool knockout : {false, true}) {
        SCOPED_TRACE(knockout);
        // Blur 16 with one pass: a box 17 pixels wide, reaching 8 pixels beyond the square.
        const QImage im =
            peindre(filmCarre({ec::GlowFilter{ec::opaque({0, 0, 255}), 16, 16, 1, false, knockout, 1}}));
        EXPECT_EQ(im.pixel(30, 30), knockout ? kBlanc : qRgb(kRouge.r, kRouge.g, kRouge.b));
        int avant = 256;
        for (int x = 40; x < 48; ++x) {
            const QRgb c = im.pixel(x, 30);
            EXPECT_EQ(qBlue(c), 255) << x;
            EXPECT_EQ(qRed(c), qGreen(c)) << x;
            // The glow's alpha is 255 minus the red left of the white below it.
            const int alpha = 255 - qRed(c);
            EXPECT_GT(alpha, 0) << x;
            EXPECT_LT(alpha, avant) << x;
            avant = alpha;
        }
        for (const QPoint loin : {QPoint(49, 30), QPoint(30, 11), QPoint(10, 10), QPoint(49, 49)})
            EXPECT_EQ(im.pixel(loin), kBlanc) << loin.x() << "," << loin.y();
    }
}

TEST(FiltresPeints, DropShadowFallsAtItsAngleAndDistance) {
    // 45 degrees, 10 pixels: 7 right and 7 down, unblurred so that its edges are exact.
    const double angle = std::numbers::pi / 4;
    for (const bool cache : {false, true}) {
        SCOPED_TRACE(cache);
        const QImage im = peindre(filmCarre(
            {ec::DropShadowFilter{ec::opaque({0, 0, 0}), 0, 0, angle, 10, 1, false, false, cache, 1}}));
        EXPECT_EQ(im.pixel(30, 30), cache ? qRgb(0, 0, 0) : qRgb(kRouge.r, kRouge.g, kRouge.b));
        for (const QPoint ombre : {QPoint(45, 45), QPoint(28, 46), QPoint(46, 28)})
            EXPECT_EQ(im.pixel(ombre), qRgb(0, 0, 0)) << ombre.x() << "," << ombre.y();
        for (const QPoint blanc :
             {QPoint(48, 30), QPoint(30, 48), QPoint(25, 45), QPoint(45, 25), QPoint(18, 18)})
            EXPECT_EQ(im.pixel(blanc), kBlanc) << blanc.x() << "," << blanc.y();
    }
}

// A filtered object is placed as the player places the bitmap it filters it in: that bitmap's
// corner, the object's bounds widened by each blur's whole length (10 pixels here), is rounded
// half a pixel away from zero. A square from 7.5 to 27.5 starts its bitmap at -2.5, which goes to
// -3: the square moves half a pixel left, its blurred right edge crossing half its ink at 27.
// From 40.5, at 30.5, which goes to 31: half a pixel right, the edge at 61.
TEST(FiltresPeints, AFilteredObjectsBitmapCornerIsRoundedAwayFromZero) {
    const struct {
        int gauche;
        double bord;
    } cas[] = {{150, 27.0}, {810, 61.0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.gauche);
        ec::Movie m(100, 60, 12);
        ec::Placement p;
        p.depth = 1;
        ec::Shape s;
        s.use(s.fill(ec::opaque(kRouge)), 0).rectangle(ec::Rect{c.gauche, c.gauche + 400, 400, 800});
        p.character = m.define(s);
        p.matrix = ec::Matrix::identity();
        p.filters = {ec::BlurFilter{10, 10, 1}};
        m.place(p);
        m.showFrame();
        const QImage im = peindre(m.bytes());
        // Where the ink along row 30 falls through one half, between two pixel centres.
        const auto encre = [&](int x) { return (255.0 - qGreen(im.pixel(x, 30))) / (255.0 - kRouge.g); };
        double bord = -1;
        for (int x = c.gauche / 20; x + 1 < im.width(); ++x)
            if (encre(x) >= 0.5 && encre(x + 1) < 0.5) {
                bord = x + 0.5 + (encre(x) - 0.5) / (encre(x) - encre(x + 1));
                break;
            }
        EXPECT_NEAR(bord, c.bord, 0.15);
    }
}

// An inner bevel's layer has no margin, yet its steps read the blur that spreads beyond it: a
// line along the layer's second row sees as much of its blur one step above as one step below,
// and stays as it is, while a band two rows thick is lit along one row and shaded along the other.
TEST(FiltresPeints, AnInnerBevelReadsItsBlurBeyondTheLayersEdge) {
    QImage calque(30, 24, QImage::Format_ARGB32_Premultiplied);
    calque.fill(Qt::transparent);
    constexpr QRgb kGris = 0xFF808080;
    for (int x = 0; x < calque.width(); ++x)
        for (const int y : {1, 12, 13})
            calque.setPixel(x, y, kGris);
    fl::Filtre biseau;
    biseau.type = fl::TypeFiltre::biseau;
    biseau.couleur = {0, 0, 255, 255};
    biseau.couleurOmbre = {255, 0, 0, 255};
    // Straight down, four pixels: each row compares the blur four rows below it with four above.
    biseau.angle = static_cast<float>(std::numbers::pi / 2);
    biseau.distance = 4;
    biseau.flouX = 1;
    biseau.flouY = 10;
    biseau.interieur = true;
    brv::appliquerFiltres(calque, {biseau}, 1);
    EXPECT_EQ(calque.pixel(15, 1), kGris);
    EXPECT_NE(calque.pixel(15, 12), kGris);
    EXPECT_NE(calque.pixel(15, 13), kGris);
    EXPECT_NE(calque.pixel(15, 12), calque.pixel(15, 13));
    EXPECT_EQ(qAlpha(calque.pixel(15, 5)), 0);
}

TEST(FiltresPeints, ColourMatrixMovesChannels) {
    // Red takes blue, green takes red, blue takes green; alpha stays.
    ec::ColorMatrixFilter f;
    f.m[2] = f.m[5] = f.m[11] = f.m[18] = 1;
    const QImage im = peindre(filmCarre({f}));
    EXPECT_EQ(im.pixel(30, 30), qRgb(kRouge.b, kRouge.r, kRouge.g));
    EXPECT_EQ(im.pixel(10, 10), kBlanc);
}

TEST(FiltresPeints, BlendModesMixWithWhatLiesBelow) {
    // A cyan square over yellow. Alpha and erase act on a parent's layer: with none, the square
    // leaves the stage as it was.
    struct Cas {
        ec::BlendMode mode;
        QRgb auCentre;
    };
    const Cas cas[] = {
        {ec::BlendMode::Multiply, qRgb(0, 255, 0)}, {ec::BlendMode::Subtract, qRgb(255, 0, 0)},
        {ec::BlendMode::Invert, qRgb(0, 0, 255)},   {ec::BlendMode::Alpha, qRgb(255, 255, 0)},
        {ec::BlendMode::Erase, qRgb(255, 255, 0)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const QImage im = peindre(filmCarre({}, c.mode, {0, 255, 255}, ec::Rgb{255, 255, 0}));
        EXPECT_EQ(im.pixel(30, 30), c.auCentre);
        EXPECT_EQ(im.pixel(10, 10), qRgb(255, 255, 0));
    }
}

} // namespace
