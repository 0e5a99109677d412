// Strokes and bitmaps drawn once as the preview paints them with anti-aliasing: each pixel painted
// in the share of its four samples inside, strokes outlined on the device at an even width.
#include "films_test.hpp"
#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_ecriture.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace brv::flash;
namespace ec = brv::swf;
using brv::swf::BitWriter;

QImage peindre(const ec::Movie& film, QSize taille) {
    auto lu = lireFilm(brv::test::octets(film.bytes()));
    if (!lu) throw std::runtime_error("film illisible");
    JoueurFilm joueur(std::move(*lu));
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    brv::PeintreFilm(joueur.film())
        .dessiner(p, joueur.racine(),
                  brv::PeintreFilm::transformationScene(joueur.film().scene, QSizeF(taille)),
                  brv::Qualite::haute);
    return image;
}

// A 40 by 40 pixel square stroked two pixels wide, placed at (20, 20) and stretched by (sx, sy).
QImage carreTrace(double sx, double sy) {
    ec::Movie film(200, 200, 12, 8);
    film.background({255, 255, 255});
    ec::Shape forme;
    ec::Stroke trait;
    trait.width = 40;
    trait.colour = {0, 0, 0, 255};
    forme.use(0, forme.line(trait)).rectangle({0, ec::twips(40), 0, ec::twips(40)});
    film.place(1, film.define(forme), ec::Matrix::translation(ec::twips(20), ec::twips(20)).scale(sx, sy));
    film.showFrame();
    auto lu = lireFilm(brv::test::octets(film.bytes()));
    if (!lu) throw std::runtime_error("film illisible");
    JoueurFilm joueur(std::move(*lu));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    brv::PeintreFilm(joueur.film())
        .dessiner(p, joueur.racine(),
                  brv::PeintreFilm::transformationScene(joueur.film().scene, QSizeF(200, 200)),
                  brv::Qualite::haute);
    return image;
}

// How many pixels of ink a line of pixels crosses, each counted by how dark it is.
double encre(const QImage& image, QPoint depart, QPoint pas, int n) {
    double total = 0;
    for (int i = 0; i < n; ++i)
        total += (255 - qRed(image.pixel(depart + pas * i))) / 255.0;
    return total;
}

TEST(QuatreEchantillons, AStrokeKeepsAnEvenWidthTakenFromTheSmallerStretch) {
    struct Cas {
        double sx, sy, largeur;
    };
    for (const Cas& c : {Cas{1, 1, 2}, Cas{2, 2, 4}, Cas{3, 1, 2}, Cas{1, 3, 2}, Cas{2, 4, 4}}) {
        SCOPED_TRACE(std::to_string(c.sx) + " x " + std::to_string(c.sy));
        const QImage image = carreTrace(c.sx, c.sy);
        // Across the top side at a third of its length, and across the left side at a third of its height.
        const int x = 20 + static_cast<int>(40 * c.sx / 3), y = 20 + static_cast<int>(40 * c.sy / 3);
        EXPECT_NEAR(encre(image, {x, 10}, {0, 1}, 20), c.largeur, 0.3);
        EXPECT_NEAR(encre(image, {10, y}, {1, 0}, 20), c.largeur, 0.3);
    }
}

TEST(QuatreEchantillons, EachPixelTakesTheShareOfItsFourSamplesInside) {
    // Stretched so that its sides and its round corners cross pixels between their samples.
    const QImage image = carreTrace(1.3, 1.1);
    int partiels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = qRed(image.pixel(x, y));
            const int quart = (v * 4 + 127) / 255;
            EXPECT_NEAR(v, quart * 255 / 4.0, 2.5) << x << "," << y;
            if (v != 0 && v != 255) ++partiels;
        }
    EXPECT_GT(partiels, 0);
}

TEST(QuatreEchantillons, ABitmapDrawnOnceCoversItsEdgePixelsBySamples) {
    // A black bitmap of 4 by 4 pixels filling a square as large, its left side 0.3 pixel into a
    // column: the column's exact area is 0.7 covered, three of its four samples are.
    ec::Movie film(30, 30, 12, 8);
    BitWriter bitmap;
    bitmap.u8(5); // 32-bit pixels
    bitmap.u16(4);
    bitmap.u16(4);
    const std::string noirs(4 * 4 * 4, '\0');
    uLongf n = compressBound(static_cast<uLong>(noirs.size()));
    std::string z(n, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(noirs.data()),
              static_cast<uLong>(noirs.size()), 9);
    z.resize(n);
    bitmap.bytes(z);
    const auto id = film.defineRaw(CodeBalise::DefineBitsLossless, bitmap.data());
    for (const bool lisse : {false, true}) {
        SCOPED_TRACE(lisse ? "lissé" : "non lissé");
        ec::Shape forme;
        ec::BitmapFill remplissage;
        remplissage.bitmap = id;
        remplissage.matrix = ec::Matrix::identity().scale(20);
        remplissage.smoothed = lisse;
        forme.use(forme.fill(remplissage), 0).rectangle({0, ec::twips(4), 0, ec::twips(4)});
        ec::Movie copie = film;
        copie.place(1, copie.define(forme), ec::Matrix::translation(206, ec::twips(10)));
        copie.showFrame();
        const QImage image = peindre(copie, {30, 30});
        EXPECT_NEAR(qRed(image.pixel(10, 12)), 64, 3);
        EXPECT_EQ(qRed(image.pixel(12, 12)), 0);
        EXPECT_EQ(qRed(image.pixel(9, 12)), 255);
    }
}

} // namespace
