// Painting movies against the images the Flash player drew for them.
#include "films_test.hpp"
#include "pixels_test.hpp"
#include "preview/caracteres_peints.hpp"
#include "preview/peintre_film.hpp"
#include "swf/films_hostiles.hpp"
#include "swf/joueur_film.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

using brv::test::ecart;

namespace {

using namespace brv::flash;
using brv::PeintreFilm;

QImage peindre(const JoueurFilm& l, QSize taille, bool anticrenelage) {
    QImage image(taille, QImage::Format_RGB32);
    const auto fond = l.film().fond;
    image.fill(QColor(fond.r, fond.g, fond.b));
    QPainter p(&image);
    PeintreFilm(l.film()).dessiner(p, l.racine(),
                                   PeintreFilm::transformationScene(l.film().scene, QSizeF(taille)),
                                   anticrenelage ? brv::Qualite::haute : brv::Qualite::basse);
    return image;
}

struct Comparaison {
    int bords = 0;   // differs, but matches a neighbour in the reference
    int erreurs = 0; // matches nothing near it
};

// The player and Qt do not always agree on which side of a boundary a half-covered pixel
// falls: a pixel that matches one of its neighbours in the reference is such an edge pixel.
// Any other difference is a real fault (wrong colour, missing or extra shape).
Comparaison comparer(const QImage& obtenue, const QImage& reference, int tolerance) {
    Comparaison c;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb o = obtenue.pixel(x, y);
            if (ecart(o, reference.pixel(x, y)) <= tolerance) continue;
            bool voisin = false;
            for (int dy = -1; dy <= 1 && !voisin; ++dy)
                for (int dx = -1; dx <= 1 && !voisin; ++dx) {
                    const int vx = x + dx, vy = y + dy;
                    if (vx >= 0 && vy >= 0 && vx < reference.width() && vy < reference.height())
                        voisin = ecart(o, reference.pixel(vx, vy)) <= tolerance + 16;
                }
            ++(voisin ? c.bords : c.erreurs);
        }
    return c;
}

TEST(Rendu, SimpleMoviesMatchThePlayersImages) {
    const auto corpus = brv::test::corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    // Drawn without anti-aliasing, as their references were ("low" quality).
    for (const char* nom : {"overlaps", "layers", "color_transform_issue_9698", "winding_rule", "masks"}) {
        SCOPED_TRACE(nom);
        const auto l = brv::test::joueurDe(brv::test::lireOctets(*corpus / nom / "test.swf"));
        QImage reference;
        ASSERT_TRUE(reference.load(QString::fromStdString((*corpus / nom / "output.expected.png").string())));
        reference = reference.convertToFormat(QImage::Format_RGB32);
        const QImage obtenue = peindre(l, reference.size(), false);
        const auto c = comparer(obtenue, reference, 2);
        EXPECT_EQ(c.erreurs, 0);
        // Edge pixels stay a thin seam along the outlines.
        EXPECT_LT(c.bords, reference.width() * reference.height() / 200);
    }
}

// The quality given decides how edges are painted, whatever hints the painter arrives with: a
// painter set to smooth paints a low-quality frame exactly as one that is not, and the other way
// round; and the two qualities do differ on the movie.
TEST(Rendu, TheQualityAloneDecidesHowEdgesArePainted) {
    const auto corpus = brv::test::corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    const auto l = brv::test::joueurDe(brv::test::lireOctets(*corpus / "masks" / "test.swf"));
    const QSize taille(160, 120);
    const auto peindreAvec = [&](bool indiceLisse, brv::Qualite qualite) {
        QImage image(taille, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, indiceLisse);
        PeintreFilm(l.film()).dessiner(
            p, l.racine(), PeintreFilm::transformationScene(l.film().scene, QSizeF(taille)), qualite);
        return image;
    };
    for (const auto qualite : {brv::Qualite::haute, brv::Qualite::basse})
        EXPECT_TRUE(peindreAvec(true, qualite) == peindreAvec(false, qualite));
    EXPECT_FALSE(peindreAvec(false, brv::Qualite::haute) == peindreAvec(false, brv::Qualite::basse));
}

TEST(Rendu, FillsThatCannotBeDrawnAreNeutralGrey) {
    const auto l = brv::test::joueurDe(brv::test::octets(brv::test::filmRemplissageImage()));
    const QImage image = peindre(l, {100, 100}, true);
    EXPECT_EQ(image.pixel(50, 50), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(5, 95), qRgb(128, 128, 128));
}

TEST(Rendu, HiddenAndTranslucentClipsAsTheScriptSetThem) {
    auto l = brv::test::joueurDe(brv::test::octets(brv::test::filmClipsNommes()));
    const QSize taille(200, 150);
    // Stage pixels inside "EU", "US" and "f".
    const QPoint eu(40, 40), us(140, 40), f(40, 110);
    QImage image = peindre(l, taille, false);
    EXPECT_EQ(image.pixel(eu), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(us), qRgb(0, 0, 255));
    ASSERT_TRUE(l.definirPropriete("EU", kProprieteVisible, "0"));
    ASSERT_TRUE(l.definirPropriete("US", kProprieteAlpha, "50"));
    image = peindre(l, taille, false);
    EXPECT_EQ(image.pixel(eu), qRgb(255, 255, 255));
    EXPECT_LE(ecart(image.pixel(us), qRgb(127, 127, 255)), 2);
    EXPECT_EQ(image.pixel(f), qRgb(0, 160, 0));
}

TEST(Rendu, WholeStageShownCentredWithItsProportions) {
    struct Cas {
        QSize zone;
        QPointF coinHautGauche, coinBasDroit;
    };
    // Stage of 200 × 100 pixels starting at (10, 10).
    const Rect scene{200, 4200, 200, 2200};
    const Cas cas[] = {
        {{200, 100}, {0, 0}, {200, 100}},
        {{100, 100}, {0, 25}, {100, 75}},
        {{400, 100}, {100, 0}, {300, 100}},
        {{225, 161}, {0, 24.25}, {225, 136.75}},
    };
    for (const auto& c : cas) {
        const QTransform t = PeintreFilm::transformationScene(scene, QSizeF(c.zone));
        const QPointF a = t.map(QPointF(scene.xMin, scene.yMin));
        const QPointF b = t.map(QPointF(scene.xMax, scene.yMax));
        EXPECT_NEAR(a.x(), c.coinHautGauche.x(), 1e-9);
        EXPECT_NEAR(a.y(), c.coinHautGauche.y(), 1e-9);
        EXPECT_NEAR(b.x(), c.coinBasDroit.x(), 1e-9);
        EXPECT_NEAR(b.y(), c.coinBasDroit.y(), 1e-9);
    }
}

// Damaged copies that still read as movies hold hostile shapes and matrices: painting them
// must not crash either.
// A mask gathers every morph stage it holds before it is drawn: however many there are, each one
// is still there when the mask is painted, in both qualities, and again on the next paint.
TEST(Rendu, AMaskOfManyMorphStagesIsPaintedWhole) {
    for (const int morphes : {257, 1000}) {
        auto film = lireFilm(brv::test::octets(brv::swf::filmMasqueDeMorphes(morphes)));
        ASSERT_TRUE(film.has_value());
        JoueurFilm l(std::move(*film));
        l.tic();
        for (const bool anticrenelage : {true, false}) {
            SCOPED_TRACE(testing::Message() << morphes << (anticrenelage ? " haute" : " basse"));
            for (int fois = 0; fois < 2; ++fois) {
                const QImage image = peindre(l, {200, 200}, anticrenelage);
                // The first stage (2 px) and the last one (5 px) show the square under the mask.
                EXPECT_LE(ecart(image.pixel(1, 1), qRgb(200, 0, 0)), 8);
                const int derniere = morphes - 1;
                const int x = derniere % 40 * 5 + 3, y = derniere / 40 % 40 * 5 + 3;
                EXPECT_LE(ecart(image.pixel(x, y), qRgb(200, 0, 0)), 8);
                // Below the last row the mask holds nothing: the stage's own colour.
                EXPECT_GT(ecart(image.pixel(100, 199), qRgb(200, 0, 0)), 100);
            }
        }
    }
}

// The stages a paint built stay where they are until the paint is over, however many there are;
// only then are they let go.
TEST(Rendu, MorphStagesLastUntilThePaintIsOver) {
    const auto film = lireFilm(brv::test::octets(brv::swf::filmMasqueDeMorphes(1)));
    ASSERT_TRUE(film.has_value());
    const brv::CaracteresPeints caracteres(*film);
    const std::uint16_t id = 1; // the movie's first character is its morph
    const brv::FormeDessinable* premiere = caracteres.morphe(id, 0);
    ASSERT_NE(premiere, nullptr);
    for (std::uint16_t ratio = 1; ratio <= 2 * brv::CaracteresPeints::morphesGardes; ++ratio)
        ASSERT_NE(caracteres.morphe(id, ratio), nullptr);
    EXPECT_EQ(caracteres.morphe(id, 0), premiere); // not built again: the paint still holds it
    caracteres.finImage();
    caracteres.morphe(id, 7);
    // Let go between paints: built again when drawn again.
    EXPECT_NE(caracteres.morphe(id, 0), nullptr);
}

TEST(Rendu, DamagedMoviesPaintWithoutCrash) {
    const auto corpus = brv::test::corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    std::mt19937 alea(7);
    int peints = 0;
    for (const char* nom :
         {"layers", "masks", "acid-scale", "gradients", "clipping", "acid-text-2", "bitmapbuttons"}) {
        const auto corps = lireCorps(brv::test::lireOctets(*corpus / nom / "test.swf"));
        ASSERT_TRUE(corps.has_value());
        for (int essai = 0; essai < 60; ++essai) {
            auto abime = corps->octets;
            for (int i = 0; i < 3; ++i)
                abime[std::uniform_int_distribution<std::size_t>(0, abime.size() - 1)(alea)] ^=
                    static_cast<std::uint8_t>(1u << (alea() % 8));
            auto film = lireFilm(brv::test::enFws(abime, 15));
            if (!film) continue;
            JoueurFilm l(std::move(*film));
            l.tic();
            peindre(l, {120, 90}, true);
            ++peints;
        }
    }
    EXPECT_GT(peints, 50);
}

} // namespace
