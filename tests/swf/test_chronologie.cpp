// Playing the root timeline and clips: display lists per frame, stop actions, loops, clips'
// own playheads, and the property calls on named clips.
#include "films_test.hpp"
#include "swf/joueur_film.hpp"

#include "swf/films_hostiles.hpp"
#include "swf/swf_ecriture.hpp"

#include <gtest/gtest.h>

namespace {

namespace fl = brv::flash;
namespace ec = brv::swf;
using brv::test::octets;

using brv::test::joueurDe;

// Depth -> instance name of the root's display list.
std::map<int, std::string> noms(const fl::JoueurFilm& l) {
    std::map<int, std::string> m;
    for (const auto& [profondeur, objet] : l.racine().liste())
        m[profondeur] = objet.nom;
    return m;
}

// Objects in every display list of the movie, nested clips included.
std::size_t objets(const fl::TeteLecture& t) {
    std::size_t n = t.liste().size();
    for (const auto& [profondeur, objet] : t.liste())
        if (objet.clip) n += objets(*objet.clip);
    return n;
}

TEST(Chronologie, DisplayListFollowsTheFramesBothWays) {
    auto l = joueurDe(brv::test::filmClipsNommes());
    using M = std::map<int, std::string>;
    ASSERT_EQ(l.nbImages(), 3);
    EXPECT_EQ(noms(l), (M{{1, "EU"}, {2, "US"}, {3, "f"}}));
    l.allerA(1);
    EXPECT_EQ(noms(l), (M{{1, "EU"}, {3, "f"}}));
    l.allerA(2);
    EXPECT_DOUBLE_EQ(l.racine().liste().at(1).matrice.tx, ec::twips(60));
    l.allerA(0);
    EXPECT_EQ(noms(l), (M{{1, "EU"}, {2, "US"}, {3, "f"}}));
    EXPECT_DOUBLE_EQ(l.racine().liste().at(1).matrice.tx, ec::twips(20));
    // Frames past either end are clamped.
    l.allerA(99);
    EXPECT_EQ(l.image(), 2);
    l.allerA(-4);
    EXPECT_EQ(l.image(), 0);
}

TEST(Chronologie, PlaysAtEachPeriodStopsOnStopActionAndLoops) {
    struct Cas {
        int images;
        std::optional<int> arret;
        int tics;
        int imageAttendue;
        bool enLecture;
    };
    const Cas cas[] = {
        {4, std::nullopt, 2, 2, true},
        {4, std::nullopt, 4, 0, true}, // back to the first frame after the last
        {4, std::nullopt, 5, 1, true},
        {4, 2, 7, 2, false},
        {4, 0, 3, 0, false}, // a stop on the first frame holds the movie at once
        {1, std::nullopt, 3, 0, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.images << " images, " << c.tics << " tics");
        auto l = joueurDe(brv::test::filmImages(c.images, c.arret));
        for (int i = 0; i < c.tics; ++i)
            l.tic();
        EXPECT_EQ(l.image(), c.imageAttendue);
        EXPECT_EQ(l.enLecture(), c.enLecture);
        // Each frame replaced the shape at depth 1: the shape shown is that of the frame.
        EXPECT_EQ(l.racine().liste().at(1).caractere, l.image() + 1);
    }
}

TEST(Chronologie, GoingToAFrameStopsThere) {
    auto l = joueurDe(brv::test::filmImages(5, std::nullopt));
    EXPECT_TRUE(l.enLecture());
    l.allerA(3);
    l.tic();
    EXPECT_EQ(l.image(), 3);
    EXPECT_FALSE(l.enLecture());
    l.jouer();
    l.tic();
    EXPECT_EQ(l.image(), 4);
}

TEST(Chronologie, ClipsPlayTheirOwnFramesWhileTheRootIsStopped) {
    ec::Movie film(100, 100, 12);
    ec::Shape s;
    s.use(s.fill({255, 0, 0, 255}), 0).rectangle({0, 200, 0, 200});
    const auto forme = film.define(s);
    ec::Sprite clip;
    clip.place(1, forme);
    clip.showFrame();
    clip.move(1, ec::Matrix::translation(100, 0));
    clip.showFrame();
    clip.move(1, ec::Matrix::translation(200, 0));
    clip.stop();
    clip.showFrame();
    const auto idClip = film.define(clip);
    film.place(1, idClip, ec::Matrix::identity(), "c");
    film.stop();
    film.showFrame();
    auto l = joueurDe(film.bytes());

    const auto& c = *l.racine().liste().at(1).clip;
    ASSERT_EQ(c.nbImages(), 3);
    std::vector<double> positions;
    for (int i = 0; i < 4; ++i) {
        positions.push_back(c.liste().at(1).matrice.tx);
        l.tic();
    }
    EXPECT_EQ(positions, (std::vector<double>{0, 100, 200, 200}));
    EXPECT_EQ(l.image(), 0);
    EXPECT_FALSE(c.enLecture());
}

// What the movie shows changes the generation, and only that: a clip that moved then stopped
// leaves a still stage, which is not painted again; a script's property that changes it does.
TEST(Chronologie, AStillStageKeepsItsGeneration) {
    ec::Movie film(100, 100, 12);
    ec::Shape s;
    s.use(s.fill({255, 0, 0, 255}), 0).rectangle({0, 200, 0, 200});
    const auto forme = film.define(s);
    ec::Sprite clip;
    clip.place(1, forme);
    clip.showFrame();
    clip.move(1, ec::Matrix::translation(100, 0));
    clip.stop();
    clip.showFrame();
    film.place(1, film.define(clip), ec::Matrix::identity(), "c");
    film.stop();
    film.showFrame();
    auto l = joueurDe(film.bytes());
    std::vector<bool> changements;
    for (int i = 0; i < 4; ++i) {
        const auto avant = l.generation();
        l.tic();
        changements.push_back(l.generation() != avant);
    }
    EXPECT_EQ(changements, (std::vector<bool>{true, false, false, false}));
    const auto avant = l.generation();
    EXPECT_TRUE(l.definirPropriete("c", fl::kProprieteAlpha, "50"));
    EXPECT_NE(l.generation(), avant);
}

// A clip that places itself, twice per frame, would grow without end: the nesting and live
// clip bounds cut it short.
TEST(Chronologie, SelfPlacingClipIsBounded) {
    ec::Movie film(100, 100, 12);
    ec::Sprite clip;
    clip.place(1, 1); // the clip's own id: it is the first character defined
    clip.place(2, 1);
    clip.showFrame();
    ASSERT_EQ(film.define(clip), 1);
    film.place(1, 1);
    film.showFrame();
    auto l = joueurDe(film.bytes());
    l.tic();
    l.allerA(0);
    int profondeur = 0;
    for (const fl::TeteLecture* t = &l.racine(); t != nullptr && !t->liste().empty(); ++profondeur)
        t = t->liste().begin()->second.clip.get();
    EXPECT_GT(profondeur, 3);
    EXPECT_LE(profondeur, 33);
}

TEST(Chronologie, PropertyCallsOnNamedClips) {
    struct Cas {
        const char* cible;
        int propriete;
        const char* valeur;
        bool reussi;
    };
    const Cas cas[] =
        {
            {"EU", 7, "0", true},     {"US", 7, "1", true},  {"f", 6, "100", true},
            {"f", 6, " 35.5 ", true}, {"/EU", 7, "0", true}, {"_root.US", 7, "0", true},
            {"EU3", 7, "0", false}, // no such clip in this movie
            {"eu", 7, "0", false},  // names are case-sensitive from SWF 7 on
            {"", 7, "0", false},      {"EU", 5, "0", false}, {"EU", 7, "oui", false},
            {"EU", 6, "", false},
        };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.cible << " " << c.propriete << " " << c.valeur);
        auto l = joueurDe(brv::test::filmClipsNommes());
        EXPECT_EQ(l.definirPropriete(c.cible, c.propriete, c.valeur), c.reussi);
    }
    // Before SWF 7 the player compares names without case.
    auto ancien = joueurDe(brv::test::filmClipsNommes(6));
    EXPECT_TRUE(ancien.definirPropriete("eu", 7, "0"));
}

TEST(Chronologie, PropertiesStayWithTheInstanceAndFailOnceItIsGone) {
    auto l = joueurDe(brv::test::filmClipsNommes());
    ASSERT_TRUE(l.definirPropriete("EU", 7, "0"));
    ASSERT_TRUE(l.definirPropriete("US", 6, "40"));
    ASSERT_TRUE(l.definirPropriete("f", 7, "0"));
    ASSERT_TRUE(l.definirPropriete("f", 7, "1"));
    const auto& liste = l.racine().liste();
    EXPECT_FALSE(liste.at(1).visible());
    EXPECT_DOUBLE_EQ(liste.at(2).couleursEffectives().ma, 0.4);
    EXPECT_TRUE(liste.at(3).visible());

    l.allerA(1); // "US" removed
    EXPECT_FALSE(l.definirPropriete("US", 7, "0"));
    EXPECT_FALSE(l.racine().liste().at(1).visible());
    l.allerA(2); // "EU" moved: still the same instance
    EXPECT_FALSE(l.racine().liste().at(1).visible());
    l.allerA(0); // "US" placed again: a new instance without the old opacity
    EXPECT_DOUBLE_EQ(l.racine().liste().at(2).couleursEffectives().ma, 1.0);
    EXPECT_FALSE(l.racine().liste().at(1).visible());
}

TEST(Chronologie, ReplacingTheCharacterAtADepthDropsScriptProperties) {
    ec::Movie film(100, 100, 12);
    ec::Sprite a, b;
    a.showFrame();
    b.showFrame();
    const auto ida = film.define(a), idb = film.define(b);
    film.place(1, ida, ec::Matrix::identity(), "x");
    film.stop();
    film.showFrame();
    ec::Placement p;
    p.depth = 1;
    p.character = idb;
    p.move = true;
    film.place(p);
    film.showFrame();
    auto l = joueurDe(film.bytes());
    ASSERT_TRUE(l.definirPropriete("x", 7, "0"));
    l.allerA(1);
    EXPECT_EQ(l.racine().liste().at(1).caractere, idb);
    EXPECT_EQ(l.racine().liste().at(1).nom, "x");
    EXPECT_TRUE(l.racine().liste().at(1).visible());
}

// Nested sprites multiply: 30^4 objects if every instance were built in full. One budget for
// the whole movie keeps what was built so far and stops there; a movie under it is untouched.
TEST(Chronologie, NestedSpritesStopAtTheMovieBudget) {
    struct Cas {
        int largeur, niveaux;
        fl::BudgetJeu budget;
        bool sature;
    };
    const Cas cas[] = {
        {30, 4, {}, true},
        {30, 4, {32, 10'000, 5'000, 1'000'000}, true}, // objects run out first
        {30, 4, {32, 10'000, 1'000'000, 3'000}, true}, // work runs out first
        {5, 3, {}, false},                             // 5 + 25 + 125 objects: built whole
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << c.largeur << "^" << c.niveaux << " objets max " << c.budget.objetsMax);
        auto film = fl::lireFilm(octets(ec::filmSpritesImbriques(c.largeur, c.niveaux)));
        ASSERT_TRUE(film.has_value());
        fl::JoueurFilm joueur(std::move(*film), c.budget);
        EXPECT_EQ(joueur.sature(), c.sature);
        const std::size_t n = objets(joueur.racine());
        EXPECT_LE(n, c.budget.objetsMax);
        EXPECT_LE(n, c.budget.travailParEtape);
        if (!c.sature) {
            std::size_t attendu = 1, niveau = 1;
            for (int i = 0; i < c.niveaux; ++i)
                attendu += (niveau *= static_cast<std::size_t>(c.largeur));
            EXPECT_EQ(n, attendu);
        } else {
            // What was built is shown, and stays as it is.
            EXPECT_GT(n, 1u);
            EXPECT_TRUE(joueur.immobile());
            joueur.tic();
            joueur.allerA(0);
            EXPECT_EQ(objets(joueur.racine()), n);
        }
    }
}

// The hostile movies also lie in the repository, where the fuzz run takes them as seeds under
// its time and memory limits: they must stay what the generator makes.
TEST(Chronologie, HostileMovieFilesAreTheGeneratorsOwn) {
    const std::pair<const char*, std::string> cas[] = {
        {"sprites_imbriques_30x4.swf", ec::filmSpritesImbriques(30, 4)},
        {"traits_larges_20x3.swf", ec::filmTraitsCouteux(200, 2000, 20, 3)},
        {"filtres_flous_1000x8.swf", ec::filmFiltresCouteux(1000, 8, 255, 3)},
        {"masque_morphes_257.swf", ec::filmMasqueDeMorphes(257)},
        {"masque_morphes_1000.swf", ec::filmMasqueDeMorphes(1000)},
    };
    for (const auto& [nom, octetsAttendus] : cas) {
        SCOPED_TRACE(nom);
        const auto lus = brv::test::lireOctets(std::filesystem::path(BRV_FILMS_HOSTILES) / nom);
        EXPECT_EQ(std::string(lus.begin(), lus.end()), octetsAttendus);
    }
}

} // namespace
