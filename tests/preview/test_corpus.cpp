// Every image of the reference corpus, rendered at the tick it was taken (tick 1 shows the first
// frame, each later tick advances every playhead) in the viewport it was taken in, and compared
// with the image the Flash player drew, with the case's own checks, at its own quality.
#include "films_test.hpp"
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"

#include <QImage>
#include <gtest/gtest.h>
#include <iostream>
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

// Images that do not meet their reference yet, with the outliers counted today at their first
// check's tolerance: a rendering that gets worse fails, one that gets better says so and its
// line goes. What each still lacks is listed in docs/apercu.md.
const std::map<std::string, long> kPlafonds = {
    {"cab_edittext_scroll/output.01.expected.png", 264},
    {"cab_edittext_scroll/output.02.expected.png", 265},
    {"gradientTransform/output.expected.png", 2},
    {"mouse_events_visible_enabled/output.expected.png", 198827},
    {"strokes_scale/output.expected.png", 2046},
};

// An image whose size cannot be matched counts as every one of its pixels differing.
long pixels(const QImage& image) {
    return static_cast<long>(image.width()) * image.height();
}

TEST(Corpus, EveryImageMatchesItsReferenceOrStaysWithinItsKnownGap) {
    const auto corpus = brv::test::corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    const auto entrees = brv::test::manifeste(*corpus);
    ASSERT_GE(entrees.size(), 16u);
    int comparees = 0, passees = 0;
    for (const auto& e : entrees) {
        ASSERT_FALSE(e.attendues.empty()) << e.nom;
        for (const auto& attendue : e.attendues) {
            const std::string cle = e.nom + "/" + attendue.fichier;
            SCOPED_TRACE(cle);
            ++comparees;
            QImage reference;
            ASSERT_TRUE(
                reference.load(QString::fromStdString((*corpus / e.nom / attendue.fichier).string())));
            reference = reference.convertToFormat(QImage::Format_RGB32);
            auto film = lireFilm(brv::test::lireOctets(e.film()));
            ASSERT_TRUE(film.has_value());
            JoueurFilm joueur(std::move(*film));
            for (int i = 0; i < attendue.tics; ++i)
                joueur.tic();
            const brv::PeintreFilm peintre(joueur.film());
            const QImage obtenue =
                brv::rendreImage(joueur, peintre, QSize(e.largeurVue, e.hauteurVue),
                                 e.qualiteBasse ? brv::Qualite::basse : brv::Qualite::haute)
                    .convertToFormat(QImage::Format_RGB32);
            bool passe = true;
            std::string releve;
            long premier = 0;
            if (obtenue.size() != reference.size()) {
                passe = false;
                premier = pixels(reference);
                releve = " taille " + std::to_string(obtenue.width()) + "x" +
                         std::to_string(obtenue.height()) + " au lieu de " +
                         std::to_string(reference.width()) + "x" + std::to_string(reference.height());
            } else {
                for (const auto& c : attendue.controles) {
                    const long n = ecarts(obtenue, reference, c.tolerance);
                    if (&c == &attendue.controles.front()) premier = n;
                    releve += " tol " + std::to_string(c.tolerance) + ": " + std::to_string(n) + "/" +
                              std::to_string(c.maxEcarts);
                    passe = passe && n <= c.maxEcarts;
                }
            }
            std::cout << "[corpus] " << cle << (passe ? " passe" : " échoue") << releve << "\n";
            if (passe) ++passees;
            const auto plafond = kPlafonds.find(cle);
            if (plafond == kPlafonds.end()) {
                EXPECT_TRUE(passe) << releve;
            } else {
                EXPECT_LE(premier, plafond->second) << "plus d'écarts qu'avant :" << releve;
                EXPECT_FALSE(passe) << "l'image passe désormais : la retirer des plafonds";
            }
        }
    }
    std::cout << "[corpus] " << passees << " images sur " << comparees << " passent\n";
    EXPECT_GE(comparees, 74);
}

} // namespace
