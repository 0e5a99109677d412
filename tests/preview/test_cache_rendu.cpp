// Shapes painted again from the painter's cache: the same pixels as painting them, never a
// stale image, and never more bytes than the cache's bound.
#include "films_test.hpp"
#include "preview/cache_rendu.hpp"
#include "preview/peintre_film.hpp"
#include "swf/joueur_film.hpp"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace brv::flash;
using brv::CacheRendu;
using brv::PeintreFilm;

Contour rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const Point a{x0, y0}, b{x1, y0}, c{x1, y1}, d{x0, y1};
    return {{a, {}, b, false}, {b, {}, c, false}, {c, {}, d, false}, {d, {}, a, false}};
}

Forme forme(std::uint16_t id, const StyleRemplissage& style, const Rect& r) {
    Forme f;
    f.id = id;
    f.limites = r;
    GroupeStyles g;
    g.remplissages = {style};
    g.contoursRemplissage = {{rectangle(r.xMin, r.yMin, r.xMax, r.yMax)}};
    StyleLigne ligne;
    ligne.largeur = 60;
    ligne.couleur = {0, 0, 0, 160};
    g.lignes = {ligne};
    g.traitsLigne = {rectangle(r.xMin, r.yMin, r.xMax, r.yMax)};
    f.groupes = {g};
    return f;
}

Commande placer(std::uint16_t profondeur, std::uint16_t caractere, const char* nom,
                std::optional<std::uint16_t> masque = std::nullopt) {
    Commande c;
    c.profondeur = profondeur;
    c.caractere = caractere;
    c.matrice = Matrice{};
    c.nom = nom;
    c.profondeurMasque = masque;
    return c;
}

// A 100 × 50 pixel stage, painted four times larger: a left-to-right gradient over the middle of the stage
// (its bounds are symmetric about the stage's centre), a translucent square half over it, and a square seen
// through a mask.
Film film() {
    Film f;
    f.scene = {0, 2000, 0, 1000};
    f.fond = {255, 255, 255, 255};
    StyleRemplissage degrade;
    degrade.type = TypeRemplissage::degradeLineaire;
    degrade.matrice = {1600.0 / 32768, 0, 0, 600.0 / 32768, 1000, 500};
    degrade.arrets = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
    StyleRemplissage translucide;
    translucide.couleur = {0, 160, 0, 128};
    StyleRemplissage plein;
    plein.couleur = {200, 120, 0, 255};
    f.caracteres.definir(1, forme(1, degrade, {200, 1800, 200, 800}));
    f.caracteres.definir(2, forme(2, translucide, {1300, 1950, 500, 950}));
    f.caracteres.definir(3, forme(3, plein, {50, 450, 50, 450}));
    f.racine.images.resize(1);
    f.racine.images[0].commandes = {placer(1, 1, "g"), placer(2, 2, "v"), placer(3, 3, "m", 4),
                                    placer(4, 1, "sous")};
    return f;
}

QImage peindre(const PeintreFilm& peintre, const JoueurFilm& joueur, QSize taille, bool lisse,
               const QTransform& apres = {}) {
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    peintre.dessiner(p, joueur.racine(),
                     PeintreFilm::transformationScene(joueur.film().scene, QSizeF(taille)) * apres,
                     lisse ? brv::Qualite::haute : brv::Qualite::basse);
    return image;
}

TEST(CacheRendu, ASecondPaintOfAnUnchangedStageGivesTheFirstPixels) {
    std::vector<std::pair<std::string, std::unique_ptr<JoueurFilm>>> films;
    films.emplace_back("fixture", std::make_unique<JoueurFilm>(film()));
    if (const auto corpus = brv::test::corpusSwf())
        for (const char* nom :
             {"heavy_tesselation", "gradients", "layers", "acid-bitmap-fill", "strokes_scale", "masks"})
            if (auto f = lireFilm(brv::test::lireOctets(*corpus / nom / "test.swf")))
                films.emplace_back(nom, std::make_unique<JoueurFilm>(std::move(*f)));
    for (const auto& [nom, joueur] : films)
        for (const bool lisse : {true, false}) {
            SCOPED_TRACE(nom + (lisse ? " lissé" : " net"));
            const PeintreFilm peintre(joueur->film());
            const int echelle = nom == "fixture" ? 4 : 1;
            const QSize taille(joueur->film().scene.largeur() * echelle / 20,
                               joueur->film().scene.hauteur() * echelle / 20);
            const QImage premiere = peindre(peintre, *joueur, taille, lisse);
            EXPECT_EQ(peintre.cache().reutilisations(), 0u);
            const QImage seconde = peindre(peintre, *joueur, taille, lisse);
            // Shapes under a mask are painted as they come, and "masks" has only those.
            if (nom != "masks") {
                EXPECT_GT(peintre.cache().reutilisations(), 0u);
            }
            EXPECT_TRUE(premiere == seconde);
            EXPECT_TRUE(seconde == peindre(PeintreFilm(joueur->film()), *joueur, taille, lisse));
        }
}

// Each change keeps the shapes' device rectangles and what lies below them, so only the
// cache's key tells the old image from the new one.
TEST(CacheRendu, ChangesBetweenPaintsAreDrawnNotServedFromTheCache) {
    const QSize taille(400, 200);
    const QTransform miroir(-1, 0, 0, 1, taille.width(), 0);
    struct Cas {
        const char* nom;
        std::function<void(JoueurFilm&)> changer;
        QTransform apres;
        bool lisse;
    };
    const Cas cas[] = {
        {"stage mirrored", [](JoueurFilm&) {}, miroir, true},
        {"opacity",
         [](JoueurFilm& j) { ASSERT_TRUE(j.definirPropriete("g", kProprieteAlpha, "40")); },
         {},
         true},
        {"smoothing off", [](JoueurFilm&) {}, {}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        JoueurFilm joueur(film());
        const PeintreFilm peintre(joueur.film());
        const QImage avant = peindre(peintre, joueur, taille, true);
        c.changer(joueur);
        const QImage apres = peindre(peintre, joueur, taille, c.lisse, c.apres);
        const QImage attendue = peindre(PeintreFilm(joueur.film()), joueur, taille, c.lisse, c.apres);
        EXPECT_FALSE(attendue == avant);
        EXPECT_TRUE(apres == attendue);
        // Painted once more unchanged, the new image comes from the cache.
        const std::size_t reutilisations = peintre.cache().reutilisations();
        EXPECT_TRUE(peindre(peintre, joueur, taille, c.lisse, c.apres) == attendue);
        EXPECT_GT(peintre.cache().reutilisations(), reutilisations);
    }
}

QImage imageDe(int largeur, int hauteur) {
    QImage im(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::red);
    return im;
}

brv::CleRendu cle(std::uint64_t forme) {
    brv::CleRendu c;
    c.forme = forme;
    return c;
}

TEST(CacheRendu, NeverHoldsMoreThanItsBoundAndDropsTheLeastRecentlyUsed) {
    constexpr std::size_t borne = 3 * 2 * 40 * 40 * 4; // three entries of 40 × 40
    CacheRendu cache(borne);
    for (std::uint64_t i = 0; i < 20; ++i) {
        const int cote = 10 + static_cast<int>(i % 4) * 10;
        cache.ranger(cle(i), {QRect(0, 0, cote, cote), imageDe(cote, cote), imageDe(cote, cote)});
        EXPECT_LE(cache.octets(), borne);
    }
    cache = CacheRendu(borne);
    for (std::uint64_t i = 0; i < 3; ++i)
        cache.ranger(cle(i), {QRect(0, 0, 40, 40), imageDe(40, 40), imageDe(40, 40)});
    ASSERT_NE(cache.trouver(cle(0)), nullptr); // now the most recent
    cache.ranger(cle(3), {QRect(0, 0, 40, 40), imageDe(40, 40), imageDe(40, 40)});
    EXPECT_NE(cache.trouver(cle(0)), nullptr);
    EXPECT_EQ(cache.trouver(cle(1)), nullptr);
    EXPECT_EQ(cache.octets(), borne);
    // Larger than the whole bound: not kept, and nothing else is dropped for it.
    cache.ranger(cle(4), {QRect(0, 0, 80, 80), imageDe(80, 80), imageDe(80, 80)});
    EXPECT_EQ(cache.trouver(cle(4)), nullptr);
    EXPECT_EQ(cache.taille(), 3u);

    // Through the painter, with a bound smaller than the heaviest movie's frame.
    const auto corpus = brv::test::corpusSwf();
    if (!corpus) return;
    auto f = lireFilm(brv::test::lireOctets(*corpus / "heavy_tesselation" / "test.swf"));
    ASSERT_TRUE(f);
    const JoueurFilm joueur(std::move(*f));
    const PeintreFilm peintre(joueur.film());
    peintre.limiterCache(1 << 20);
    for (const QSize taille : {QSize(871, 528), QSize(200, 120), QSize(300, 180)}) {
        peindre(peintre, joueur, taille, true);
        EXPECT_LE(peintre.cache().octets(), std::size_t{1} << 20);
    }
    EXPECT_GT(peintre.cache().taille(), 0u);
}

} // namespace

// A padded linear gradient is coloured at each pixel's centre from its exact place, read half an
// entry along, the fraction dropped: over a square 256 pixels wide from black to white placed a
// quarter pixel right, pixel x lies at entry x - 1/4 and is grey x - 1.
TEST(Degrades, APaddedLinearGradientGivesEachPixelItsExactEntry) {
    Film f;
    f.scene = {0, 256 * 20, 0, 200};
    f.fond = {255, 0, 0, 255};
    StyleRemplissage degrade;
    degrade.type = TypeRemplissage::degradeLineaire;
    degrade.matrice = {256.0 * 20 / 32768, 0, 0, 1, 128 * 20 + 5, 100};
    degrade.arrets = {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}};
    f.caracteres.definir(1, forme(1, degrade, {0, 256 * 20, 0, 200}));
    f.racine.images.resize(1);
    f.racine.images[0].commandes = {placer(1, 1, "g")};
    const JoueurFilm joueur(std::move(f));
    for (const bool lisse : {false, true}) {
        const QImage image = peindre(PeintreFilm(joueur.film()), joueur, {256, 10}, lisse);
        // The last pixels meet the shape's right edge.
        std::vector<int> gris, attendus;
        for (int x = 0; x < 250; ++x) {
            gris.push_back(qGreen(image.pixel(x, 5)));
            attendus.push_back(std::max(0, x - 1));
        }
        EXPECT_EQ(gris, attendus) << (lisse ? "lissé" : "net");
    }
}
