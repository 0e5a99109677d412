// The reader on real movies, on the odd headers found in use, and on cut and damaged copies.
#include "films_test.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_entete.hpp"
#include "swf/swf_film.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

using namespace brv::flash;
using brv::test::corpusSwf;
using brv::test::lireOctets;

// Counts the edges as stored, not as drawn: an edge appears once in the outline of each fill it
// borders and once more among the strokes when it has a line. One edge between two fills with a
// line therefore counts three times, which the budget test further down relies on.
std::size_t nbSegments(const Film& film) {
    std::size_t n = 0;
    film.caracteres.pourChaque<Forme>([&n](std::uint16_t, const Forme& forme) {
        for (const auto& g : forme.groupes) {
            for (const auto& contours : g.contoursRemplissage)
                for (const auto& c : contours)
                    n += c.size();
            for (const auto& t : g.traitsLigne)
                n += t.size();
        }
    });
    return n;
}

// Reads and plays a movie a little, the way the preview would: nothing here may crash or hang.
void lireEtJouer(std::span<const std::uint8_t> fichier) {
    // A refused movie ends the helper without a failure. Callers that expect the movie to open
    // must check that themselves.
    auto film = lireFilm(fichier);
    if (!film) return;
    // At least one frame is needed because the last index is computed below as nbImages() - 1. A
    // failed ASSERT leaves only this helper, so the calling test goes on with its next copy.
    ASSERT_GE(film->nbImages(), 1u);
    JoueurFilm joueur(std::move(*film));
    for (int i = 0; i < 5; ++i)
        joueur.tic();
    // Jumps forward to the last frame, then back to the first, so both directions of seeking run
    // on whatever the damage left.
    joueur.allerA(joueur.nbImages() - 1);
    EXPECT_EQ(joueur.image(), joueur.nbImages() - 1);
    joueur.allerA(0);
    EXPECT_EQ(joueur.image(), 0);
    // Damaged copies and most prefixes may hold no clip named EU, so this also tries a property
    // change whose target can be absent.
    joueur.definirPropriete("EU", kProprieteVisible, "0");
}

TEST(LecteurSwf, CorpusMoviesHaveTheStageAndFrameCountOfTheManifest) {
    const auto corpus = corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    const auto entrees = brv::test::manifeste(*corpus);
    ASSERT_FALSE(entrees.empty());
    for (const auto& e : entrees) {
        SCOPED_TRACE(e.nom);
        // The temporary byte vector dies at the end of this statement, so the checks below depend
        // on the Film holding its own data.
        const auto film = lireFilm(lireOctets(e.film()));
        ASSERT_TRUE(film.has_value());
        // The stage is shown in whole pixels: 101.3 pixels of stage make an image 101 wide.
        EXPECT_EQ(std::lround(film->scene.largeur() / 20.0), e.largeurPx);
        // The reader gives lengths in twips, twenty to the pixel. Dividing by 20.0 keeps the
        // fraction for the rounding: 2034 twips give 101.7 and so 102, where an integer division
        // would give 101.
        EXPECT_EQ(std::lround(film->scene.hauteur() / 20.0), e.hauteurPx);
        EXPECT_EQ(static_cast<int>(film->nbImages()), e.images);
        EXPECT_TRUE(film->finAtteinte);
    }
}

// These movies have no manifest entry to compare with, so only general facts are checked: the
// movie opens, its End tag is reached and its stage has a width.
TEST(LecteurSwf, OddHeadersAndLzmaMoviesOpen) {
    const auto corpus = corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(*corpus / "_parser_only")) {
        SCOPED_TRACE(f.path().filename().string());
        const auto octets = lireOctets(f.path());
        const auto film = lireFilm(octets);
        ASSERT_TRUE(film.has_value());
        // The tag walk reaching End means the body was decoded right to its last tag.
        EXPECT_TRUE(film->finAtteinte);
        EXPECT_GT(film->scene.largeur(), 0);
        // The first byte of the signature tells the compression, Z standing for LZMA. Files with
        // another signature skip this check.
        if (octets[0] == 'Z') {
            EXPECT_EQ(film->compression, Compression::lzma);
        }
        ++n;
    }
    // Without a minimum count, an empty folder would let the loop, and the test with it, pass
    // without reading anything.
    EXPECT_GE(n, 4);
}

// Takes the decompressed body of each movie, wraps it again uncompressed and as LZMA, and expects
// the same bytes and the same content from every form.
TEST(LecteurSwf, SameMovieReadsAlikeUncompressedZlibAndLzma) {
    const auto corpus = corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    for (const char* nom : {"layers", "masks", "acid-child", "gradients"}) {
        SCOPED_TRACE(nom);
        const auto cws = lireOctets(*corpus / nom / "test.swf");
        const auto corps = lireCorps(cws);
        // The stream must have been decoded to its end. Otherwise the copies would be built from a
        // partial body and agree with it while proving nothing about the whole movie.
        ASSERT_TRUE(corps && corps->fluxComplet);
        // Byte 3 of the header is the SWF version. It is carried over so that the copies are read
        // under the same version rules as the source.
        for (const auto& copie :
             {brv::test::enFws(corps->octets, cws[3]), brv::test::enZws(corps->octets, cws[3])}) {
            const auto autre = lireCorps(copie);
            ASSERT_TRUE(autre.has_value());
            EXPECT_EQ(autre->octets, corps->octets);
            const auto a = lireFilm(cws), b = lireFilm(copie);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->caracteres.taille(), b->caracteres.taille());
            // Equal character counts could still hide shapes read differently, so the edges inside
            // them are counted as well.
            EXPECT_EQ(nbSegments(*a), nbSegments(*b));
        }
    }
}

TEST(LecteurSwf, NotAMovieGivesNothing) {
    // The entries fail at different depths: nothing to read, a signature with no header after it,
    // an unknown first letter, a header with no body, and compressed data that cannot be decoded.
    const std::vector<std::vector<std::uint8_t>> cas = {
        {},
        {'F', 'W', 'S'},
        {'G', 'W', 'S', 8, 20, 0, 0, 0, 0, 0, 0, 0},
        {'F', 'W', 'S', 8, 20, 0, 0, 0}, // header without the stage rectangle
        {'C', 'W', 'S', 8, 100, 0, 0, 0, 1, 2, 3, 4, 5, 6},
        {'Z', 'W', 'S', 13, 100, 0, 0, 0, 5, 0, 0, 0, 0x5D, 0, 0},
    };
    for (const auto& c : cas)
        EXPECT_FALSE(lireFilm(c).has_value()) << c.size() << " octets";
}

// The body is 4 MiB of zeros, which compresses to very little, so a small file expands far beyond
// the 64 KiB cap. The result must follow the data and the cap, not the length in the header.
TEST(LecteurSwf, DecompressionStopsAtTheCapWhateverTheHeaderClaims) {
    const std::vector<std::uint8_t> zeros(4 * 1024 * 1024, 0);
    // zlib
    uLongf taille = compressBound(static_cast<uLong>(zeros.size()));
    // The last four header bytes hold the announced length, here the largest 32-bit value, while
    // the body really has 4,194,304 bytes.
    std::vector<std::uint8_t> cws{'C', 'W', 'S', 10, 0xFF, 0xFF, 0xFF, 0xFF};
    // compressBound gave the worst-case size, so the buffer is made large enough first. compress
    // then overwrites taille with the real size, and the second resize drops the unused tail,
    // which would otherwise follow the stream as stray bytes.
    cws.resize(8 + taille);
    ASSERT_EQ(compress(cws.data() + 8, &taille, zeros.data(), static_cast<uLong>(zeros.size())), Z_OK);
    cws.resize(8 + taille);
    const auto zws = brv::test::enZws(zeros, 13);
    for (const auto& fichier : {cws, zws}) {
        const auto plein = lireCorps(fichier);
        ASSERT_TRUE(plein.has_value());
        EXPECT_EQ(plein->octets.size(), zeros.size());
        // Reaching the cap is not a refusal: the first 65,536 bytes come back, and fluxComplet is
        // false to tell that the stream went on.
        const auto borne = lireCorps(fichier, 64 * 1024);
        ASSERT_TRUE(borne.has_value());
        EXPECT_EQ(borne->octets.size(), 64u * 1024u);
        EXPECT_FALSE(borne->fluxComplet);
    }
}

TEST(LecteurSwf, EdgeBudgetBoundsTheShapesKept) {
    const auto corpus = corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    const auto octets = lireOctets(*corpus / "heavy_tesselation" / "test.swf");
    const auto entier = lireFilm(octets);
    ASSERT_TRUE(entier.has_value());
    // The movie must exceed the bound checked below by a clear margin. With fewer than 3000
    // segments the test would pass even if the budget were ignored.
    ASSERT_GT(nbSegments(*entier), 5000u);
    Limites limites;
    limites.segments = 1000;
    const auto borne = lireFilm(octets, limites);
    ASSERT_TRUE(borne.has_value());
    // Each edge may border two fills and carry a line: at most three copies of it are kept.
    EXPECT_LE(nbSegments(*borne), 3000u);
    EXPECT_GT(nbSegments(*borne), 0u);
}

// Every prefix of small movies (one of each compression) and a sampling of a large one.
TEST(LecteurSwf, CutCopiesNeverCrash) {
    const auto corpus = corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    for (const auto& chemin :
         {*corpus / "overlaps" / "test.swf", *corpus / "layers" / "test.swf",
          *corpus / "_parser_only" / "zws_lzma_526B.swf", *corpus / "acid-child" / "test.swf"}) {
        const auto octets = lireOctets(chemin);
        // Stops one byte short of the full file, whose reading is checked after the loop. The cost
        // grows with the square of the size, so the large movie is only sampled.
        for (std::size_t n = 0; n < octets.size(); ++n) {
            lireEtJouer(std::span(octets).first(n));
        }
        EXPECT_TRUE(lireFilm(octets).has_value());
    }
    const auto gros = lireOctets(*corpus / "heavy_tesselation" / "test.swf");
    // The step is a whole division, so the file needs at least 37 bytes for the loop to advance.
    // For 1000 bytes the step is 27 and 38 prefixes are read, from 0 to 999 bytes.
    for (std::size_t n = 0; n < gros.size(); n += gros.size() / 37)
        lireEtJouer(std::span(gros).first(n));
}

// A movie cut inside a tag is refused whole: the preview then shows an empty stage.
TEST(LecteurSwf, MovieCutInsideATagIsRefused) {
    const auto film = brv::test::octets(brv::test::filmClipsNommes());
    const auto corps = lireCorps(film);
    ASSERT_TRUE(corps.has_value());
    // The cut is made in the decompressed body, which is then stored uncompressed, so no decoder
    // can report the damage and the tag reader has to notice it.
    const auto fws = brv::test::enFws(std::span(corps->octets).first(corps->octets.size() - 3), 8);
    EXPECT_FALSE(lireFilm(fws).has_value());
    const auto cws = std::span(film).first(film.size() - 10);
    EXPECT_FALSE(lireFilm(cws).has_value());
}

// Bits flipped in the decompressed body reach the record readers, where damage does harm;
// flips in the compressed file test the decoders.
TEST(LecteurSwf, DamagedCopiesNeverCrash) {
    const auto corpus = corpusSwf();
    // The movie built in code is always present, so this test still has something to damage when
    // the corpus is absent.
    std::vector<std::vector<std::uint8_t>> films{brv::test::octets(brv::test::filmClipsNommes())};
    if (corpus)
        for (const char* nom : {"layers", "masks", "acid-child", "gradients", "strokes_scale",
                                "bitmapbuttons", "acid-text-2", "acid-bitmap-fill"})
            films.push_back(lireOctets(*corpus / nom / "test.swf"));
    // The fixed seed makes a failure repeatable. The standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may damage other bytes.
    std::mt19937 alea(20240611);
    for (const auto& film : films) {
        const auto corps = lireCorps(film);
        ASSERT_TRUE(corps.has_value());
        for (int essai = 0; essai < 300; ++essai) {
            auto abime = corps->octets;
            // Cycles through one to four flips per copy. Two of them may hit the same bit and
            // cancel out.
            const int flips = 1 + essai % 4;
            for (int i = 0; i < flips; ++i) {
                const std::size_t octet =
                    std::uniform_int_distribution<std::size_t>(0, abime.size() - 1)(alea);
                abime[octet] ^= static_cast<std::uint8_t>(1u << (alea() % 8));
            }
            lireEtJouer(brv::test::enFws(abime, film[3]));
            auto fichier = film;
            // Offsets start at 8 to leave the signature, version and length intact. For a file of
            // 108 bytes the remainder runs from 0 to 99, so the flipped byte lies between 8 and
            // 107.
            fichier[8 + alea() % (fichier.size() - 8)] ^= static_cast<std::uint8_t>(1u << (alea() % 8));
            lireEtJouer(fichier);
        }
    }
}

} // namespace
