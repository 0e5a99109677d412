// Movies made to exercise one rule of the format each (tools/oracle), held to the images a second
// player drew of them (tests/data/oracle/README.md) at a measure that ignores edge smoothing: after
// a one-pixel blur, few pixels may differ by more than 40 levels. They guard the structure (every
// word, stroke, gradient and layer where it belongs); the corpus guards the pixels.
#include "films_test.hpp"
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

// Each channel averaged over the pixel and its eight neighbours, edges repeated.
QImage flou(const QImage& image) {
    QImage sortie(image.size(), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = image.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            sortie.setPixel(x, y, qRgb(r / 9, g / 9, b / 9));
        }
    return sortie;
}

long ecartsFlous(const QImage& a, const QImage& b, int tolerance) {
    const QImage fa = flou(a), fb = flou(b);
    long n = 0;
    for (int y = 0; y < fa.height(); ++y)
        for (int x = 0; x < fa.width(); ++x) {
            const QRgb p = fa.pixel(x, y), q = fb.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > tolerance) ++n;
        }
    return n;
}

TEST(Oracle, EachMadeMovieKeepsTheStructureTheSecondPlayerDraws) {
    const std::filesystem::path dossier = BRV_DONNEES_ORACLE;
    int films = 0;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        if (entree.path().extension() != ".swf") continue;
        const auto nom = entree.path().stem().string();
        SCOPED_TRACE(nom);
        ++films;
        QImage reference;
        ASSERT_TRUE(reference.load(QString::fromStdString((dossier / (nom + ".ruffle.png")).string())));
        reference = reference.convertToFormat(QImage::Format_RGB32);
        auto film = brv::flash::lireFilm(brv::test::lireOctets(entree.path()));
        ASSERT_TRUE(film.has_value());
        brv::flash::JoueurFilm joueur(std::move(*film));
        joueur.tic();
        const brv::PeintreFilm peintre(joueur.film());
        const QImage obtenue = brv::rendreImage(joueur, peintre, reference.size(), brv::Qualite::haute)
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(obtenue.size(), reference.size());
        const long n = ecartsFlous(obtenue, reference, 40);
        const long permis = static_cast<long>(reference.width()) * reference.height() / 200;
        std::cout << "[oracle] " << nom << " : " << n << " pixels sur " << permis << " permis\n";
        EXPECT_LE(n, permis);
    }
    EXPECT_GE(films, 6);
}

} // namespace
