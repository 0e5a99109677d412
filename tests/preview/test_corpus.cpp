// Every case of the reference corpus rendered at its stage size and compared with the image the
// Flash player drew, with the case's own tolerance and outlier counts, at its own quality.
#include "films_test.hpp"
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"

#include <QImage>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace brv::flash;

// Pixels whose largest channel difference goes over `tolerance`.
long ecarts(const QImage& obtenue, const QImage& reference, int tolerance) {
    long n = 0;
    for (int y = 0; y < reference.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(obtenue.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            if (d > tolerance) ++n;
        }
    }
    return n;
}

// Cases that do not meet their reference yet, with the outliers counted today at the first
// check's tolerance: a rendering that gets worse fails, one that gets better says so.
// bitmapbuttons lacks the blue glow around its progress bar; the rest differs on edge pixels
// (see README).
const std::map<std::string, long> kPlafonds = {
    {"overlaps/output.expected.png", 173},       {"heavy_tesselation/output.expected.png", 2516},
    {"strokes_scale/output.expected.png", 4665}, {"gradients/output.expected.png", 1140},
    {"focal_radial/output.expected.png", 80},    {"masks/output.expected.png", 126},
    {"clipping/output.expected.png", 545},       {"acid-scale/output.expected.png", 3110},
    {"bitmapbuttons/output.expected.png", 50},
};

TEST(Corpus, EveryCaseMatchesItsReferenceOrStaysWithinItsKnownGap) {
    const auto corpus = brv::test::corpusSwf();
    if (!corpus) GTEST_SKIP() << "corpus SWF absent";
    const auto entrees = brv::test::manifeste(*corpus);
    ASSERT_GE(entrees.size(), 16u);
    int comparees = 0;
    for (const auto& e : entrees) {
        ASSERT_FALSE(e.attendues.empty()) << e.nom;
        for (const auto& attendue : e.attendues) {
            SCOPED_TRACE(e.nom + "/" + attendue.fichier);
            auto film = lireFilm(brv::test::lireOctets(e.film()));
            ASSERT_TRUE(film.has_value());
            JoueurFilm joueur(std::move(*film));
            for (int i = 0; i < attendue.tics; ++i)
                joueur.tic();
            QImage reference;
            ASSERT_TRUE(
                reference.load(QString::fromStdString((*corpus / e.nom / attendue.fichier).string())));
            reference = reference.convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(reference.size(), QSize(e.largeurPx, e.hauteurPx));
            const brv::PeintreFilm peintre(joueur.film());
            const QImage obtenue =
                brv::rendreImage(joueur, peintre, reference.size(),
                                 e.qualiteBasse ? brv::Qualite::basse : brv::Qualite::haute)
                    .convertToFormat(QImage::Format_RGB32);
            bool passe = true;
            std::string releve;
            for (const auto& c : attendue.controles) {
                const long n = ecarts(obtenue, reference, c.tolerance);
                releve += " tol " + std::to_string(c.tolerance) + ": " + std::to_string(n) + "/" +
                          std::to_string(c.maxEcarts);
                passe = passe && n <= c.maxEcarts;
            }
            const std::string cle = e.nom + "/" + attendue.fichier;
            const auto plafond = kPlafonds.find(cle);
            std::cout << "[corpus] " << cle << (passe ? " passe" : " échoue") << releve << "\n";
            if (plafond == kPlafonds.end()) {
                EXPECT_TRUE(passe) << releve;
            } else {
                const long n = ecarts(obtenue, reference, attendue.controles.front().tolerance);
                EXPECT_LE(n, plafond->second) << "plus d'écarts qu'avant :" << releve;
                EXPECT_FALSE(passe) << "le cas passe désormais : le retirer des plafonds";
            }
            ++comparees;
        }
    }
    EXPECT_GE(comparees, 17);
}

} // namespace
