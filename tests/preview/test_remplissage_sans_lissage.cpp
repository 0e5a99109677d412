// The rules the player's hardware follows without anti-aliasing, where a pixel's colour turns on
// a few thousandths of a pixel: chords of curves, vertices on a 1/256 grid, ties at centres, and
// translations kept in whole twips.
#include "preview/matrice_twips.hpp"
#include "preview/remplissage_sans_lissage.hpp"
#include "preview/trait_sans_lissage.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using brv::Polygone;

// The columns painted on row `y`.
std::vector<int> colonnes(const QImage& image, int y) {
    std::vector<int> c;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(0, 0, 0)) c.push_back(x);
    return c;
}

QImage remplir(const Polygone& poly, const QTransform& t = {}) {
    QImage image(32, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    brv::remplirPolygones(p, {poly}, Qt::OddEvenFill, t, Qt::black);
    return image;
}

TEST(TraceNet, CentresOnAnEdgeGoLeftAndUpAfterVerticesSnapToA256thOfAPixel) {
    // Left edge through the centres of column 10, right edge through those of column 20.
    EXPECT_EQ(colonnes(remplir({{10.5, 0}, {20.5, 0}, {20.5, 4}, {10.5, 4}}), 1),
              (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // A thousandth of a pixel past the centre is rounded back onto it...
    EXPECT_EQ(colonnes(remplir({{10.501, 0}, {20.501, 0}, {20.501, 4}, {10.501, 4}}), 1).front(), 10);
    // ...but a 256th is not.
    const double pas = 1.0 / 256;
    EXPECT_EQ(colonnes(remplir({{10.5 + pas, 0}, {20.5 + pas, 0}, {20.5 + pas, 4}, {10.5 + pas, 4}}), 1),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Rows: a top edge on row 1's centres takes it, a bottom edge on row 3's leaves it.
    const QImage rangs = remplir({{0, 1.5}, {32, 1.5}, {32, 3.5}, {0, 3.5}});
    EXPECT_TRUE(colonnes(rangs, 0).empty());
    EXPECT_EQ(colonnes(rangs, 1).size(), 32u);
    EXPECT_EQ(colonnes(rangs, 2).size(), 32u);
    EXPECT_TRUE(colonnes(rangs, 3).empty());
}

TEST(TraceNet, CurvesAreCutInTheShapesOwnPixelsWithinATenth) {
    // A quadratic arc 40 pixels across, in twips, as a shape holds it.
    QPainterPath chemin;
    chemin.moveTo(0, 0);
    chemin.quadTo(400, 800, 800, 0);
    chemin.closeSubpath();
    const auto polys = brv::aplatirCommeLeLecteur(chemin, 20);
    ASSERT_EQ(polys.size(), 1u);
    const Polygone& p = polys.front();
    ASSERT_GE(p.size(), 4u);
    // The arc is y = x(800 - x) / 400 (x runs evenly with the parameter). Every vertex lies on
    // it; between two vertices it strays from their chord by at most a tenth of a pixel (2
    // twips), and the cut is no finer than it needs: the largest gap is over half of that.
    const auto arc = [](double x) { return x * (800 - x) / 400; };
    double pire = 0;
    for (std::size_t i = 0; i + 2 < p.size(); ++i) {
        EXPECT_LT(std::abs(p[i + 1].y() - arc(p[i + 1].x())), 0.02) << "un sommet hors de la courbe";
        const QPointF a = p[i], b = p[i + 1], d = b - a;
        const double longueur = std::hypot(d.x(), d.y());
        for (int k = 1; k < 64; ++k) {
            const double x = a.x() + d.x() * k / 64;
            const QPointF q(x, arc(x));
            pire =
                std::max(pire, std::abs((q.x() - a.x()) * d.y() - (q.y() - a.y()) * d.x()) / longueur / 20);
        }
    }
    EXPECT_LE(pire, 0.1 * 1.01);
    EXPECT_GT(pire, 0.05);
}

// A corner of a stroke 4 pixels wide: along x to (10, 0), then down to (10, 10), in twips.
std::vector<Polygone> coin(brv::flash::Jointure j, double limite) {
    QPainterPath chemin;
    chemin.moveTo(0, 0);
    chemin.lineTo(200, 0);
    chemin.lineTo(200, 200);
    return brv::contourTrait(chemin, 4, brv::flash::Extremite::aucune, j, limite);
}

TEST(TraceNet, AStrokesInnerSideMeetsAtTheMitreAndItsOuterSideTakesTheJoin) {
    const auto contient = [](const Polygone& p, QPointF q) {
        return std::any_of(p.begin(), p.end(),
                           [&](QPointF v) { return std::hypot(v.x() - q.x(), v.y() - q.y()) < 1e-6; });
    };
    const QPointF sommet(200, 0), interieur(160, 40);
    // Round: the outer side's points between the two edges lie on the circle of the half
    // width, in 2^k equal steps each within a tenth of a pixel of it.
    const auto ronde = coin(brv::flash::Jointure::ronde, 3);
    ASSERT_EQ(ronde.size(), 1u);
    EXPECT_TRUE(contient(ronde[0], interieur));
    std::vector<QPointF> arc;
    for (QPointF v : ronde[0])
        if (v.y() < 0 && v.x() > 200) arc.push_back(v);
    ASSERT_FALSE(arc.empty());
    const std::size_t pas = arc.size() + 1;
    EXPECT_EQ(pas & (pas - 1), 0u) << pas << " pas";
    for (QPointF v : arc)
        EXPECT_NEAR(std::hypot(v.x() - sommet.x(), v.y() - sommet.y()), 40, 1e-6);
    const double fleche = 2 * (1 - std::cos(std::numbers::pi / 2 / static_cast<double>(pas) / 2));
    EXPECT_LE(fleche, 0.1);
    // Mitre: the tip at (12, -2) within the limit; beyond it cut at the limit's distance.
    EXPECT_TRUE(contient(coin(brv::flash::Jointure::onglet, 3)[0], QPointF(240, -40)));
    const auto coupe = coin(brv::flash::Jointure::onglet, 1.2)[0];
    EXPECT_FALSE(contient(coupe, QPointF(240, -40)));
    double loin = 0;
    for (QPointF v : coupe)
        loin = std::max(loin, (v.x() - sommet.x() - (v.y() - sommet.y())) / std::sqrt(2.0));
    EXPECT_NEAR(loin, 1.2 * 40, 1e-6);
    EXPECT_TRUE(contient(coupe, interieur));
}

TEST(TraceNet, AChildsTranslationIsKeptInWholeTwipsRoundedToEven) {
    // The parent halves everything on a stage drawn at its own size.
    const QTransform parent = QTransform::fromScale(0.5, 0.5) * QTransform::fromScale(1.0 / 20, 1.0 / 20);
    const auto place = [&](double tx) {
        return brv::composerEnTwips(parent, brv::flash::Matrice{1, 0, 0, 1, tx, 0}, 0).dx() * 20;
    };
    EXPECT_DOUBLE_EQ(place(5), 2);  // 2.5 goes to the even 2
    EXPECT_DOUBLE_EQ(place(7), 4);  // 3.5 to 4
    EXPECT_DOUBLE_EQ(place(9), 4);  // 4.5 to 4
    EXPECT_DOUBLE_EQ(place(11), 6); // 5.5 to 6
    // The nudge of drawings without anti-aliasing stays out of the rounding.
    const QTransform pousse = parent * QTransform::fromTranslate(-brv::kPousseeLiens, -brv::kPousseeLiens);
    EXPECT_DOUBLE_EQ(
        brv::composerEnTwips(pousse, brv::flash::Matrice{1, 0, 0, 1, 5, 0}, brv::kPousseeLiens).dx(),
        2.0 / 20 - brv::kPousseeLiens);
}

// Smoothed, a mask lets each pixel through in the share of its four samples it covers: an edge
// through column 10 at .1, .2, .45 and .95 of it covers 0, 1, 2 and 4 of the samples (at .125,
// .375, .625 and .875 across, one per row of the pattern), whatever the exact area.
TEST(TraceNet, ASmoothedMaskLetsThroughTheShareOfFourSamplesItCovers) {
    const struct {
        double bord;
        double part;
    } cas[] = {{10.1, 0}, {10.2, 0.25}, {10.45, 0.5}, {10.95, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bord);
        const std::vector<Polygone> rectangle = {{{2, 0}, {c.bord, 0}, {c.bord, 8}, {2, 8}}};
        const QPainterPath chemin =
            brv::cheminQuatreEchantillons({{&rectangle, Qt::WindingFill, QTransform()}}, QRect(0, 0, 16, 8));
        QPainterPath pixel;
        pixel.addRect(10, 3, 1, 1);
        EXPECT_NEAR(chemin.intersected(pixel).boundingRect().height() *
                        chemin.intersected(pixel).boundingRect().width(),
                    c.part, 1e-9);
        // A pixel wholly inside lets everything through.
        QPainterPath dedans;
        dedans.addRect(5, 3, 1, 1);
        EXPECT_NEAR(chemin.intersected(dedans).boundingRect().height(), 1, 1e-9);
    }
}

} // namespace
