// The preview control as the windows use it.
#include "common/chemins.hpp"
#include "dossier_temp.hpp"
#include "films_test.hpp"
#include "pixels_test.hpp"
#include "plateforme_test.hpp"
#include "preview/scene_apercu.hpp"
#include "preview/tshockwaveflashex.hpp"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

using brv::test::compter;

namespace {

using brv::TShockwaveFlashEx;

// grab() paints the widget at once, so each call shows the control's current state. The fixed
// RGB32 format lets two grabs be compared with == and their pixels be matched against qRgb values.
QImage scene(TShockwaveFlashEx& apercu) {
    // The stage alone: the strip below it has the style's colours.
    return apercu.findChild<brv::SceneApercu*>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Buttons are found by their exact accessible name, so changing that text in the control breaks
// these tests too. Null when none matches.
QToolButton* bouton(TShockwaveFlashEx& apercu, const QString& nom) {
    for (auto* b : apercu.findChildren<QToolButton*>())
        if (b->accessibleName() == nom) return b;
    return nullptr;
}

// The frame counter is the first label whose text starts with "image". Without one the result is
// an empty string, so a comparison fails instead of crashing.
QString texteBandeau(TShockwaveFlashEx& apercu) {
    for (auto* l : apercu.findChildren<QLabel*>())
        if (l->text().startsWith("image")) return l->text();
    return {};
}

// Each test gets a new control and a new folder. The folder is declared first so that it is
// destroyed last, after the control that may have loaded files from it.
class Apercu : public ::testing::Test {
protected:
    void SetUp() override {
        // The pixel thresholds and pointer positions below count on this size: with a strip of at
        // most 20 pixels, the stage is at least 157 high.
        apercu.resize(225, 177);
        apercu.show();
        // A fatal failure here makes GoogleTest skip the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&apercu));
    }
    // Writing a name a second time replaces the file, which the reload test relies on.
    QString ecrire(const std::string& nom, const std::string& octets) {
        return QString::fromStdString(dossier.ecrire(nom, octets).string());
    }

    brv::test::DossierTemp dossier;
    TShockwaveFlashEx apercu;
};

// The flat colours of the clips "EU", "US" and "f", in that order.
const QRgb kRouge = qRgb(255, 0, 0), kBleu = qRgb(0, 0, 255), kVert = qRgb(0, 160, 0);

// The path reaches the file as the text names it, accents and apostrophe included, on every platform.
TEST_F(Apercu, AMovieInAFolderNamedWithAccentsIsShown) {
    const auto chemin = dossier.ecrire("Cours d'\xC3\xA9lectricit\xC3\xA9/d\xC3\xA9tecteur.swf",
                                       brv::test::filmClipsNommes());
    apercu.setMovie(QString::fromStdString(brv::texteDe(chemin)));
    EXPECT_GT(compter(scene(apercu), kRouge), 1000);
    EXPECT_NE(texteBandeau(apercu), QStringLiteral("image 0 / 0"));
}

TEST_F(Apercu, HidingANamedClipRemovesItFromTheStageAlone) {
    apercu.setMovie(ecrire("page.swf", brv::test::filmClipsNommes()));
    const QImage avant = scene(apercu);
    const int rouge = compter(avant, kRouge), bleu = compter(avant, kBleu), vert = compter(avant, kVert);
    // Without these floors a movie that was never drawn would still pass the checks for zero
    // pixels below.
    ASSERT_GT(rouge, 1000);
    ASSERT_GT(bleu, 1000);

    EXPECT_TRUE(apercu.TSetProperty(QStringLiteral("EU"), 7, QStringLiteral("0")));
    const QImage cache = scene(apercu);
    EXPECT_EQ(compter(cache, kRouge), 0);
    // The other two counts must stay exactly equal: hiding one clip may neither uncover nor erase
    // a pixel of the others.
    EXPECT_EQ(compter(cache, kBleu), bleu);
    EXPECT_EQ(compter(cache, kVert), vert);

    // Failing calls change nothing and do not stop the next ones.
    EXPECT_FALSE(apercu.TSetProperty(QStringLiteral("EU3"), 7, QStringLiteral("0")));
    // QString, std::string and plain literals are passed in turn, so that each form of the call is
    // exercised.
    EXPECT_FALSE(apercu.TSetProperty(std::string("US4"), 7, std::string("1")));
    // Whole images are compared, which catches a change that leaves the colour counts equal.
    EXPECT_EQ(scene(apercu), cache);
    EXPECT_TRUE(apercu.TSetProperty(std::string("EU"), 7, std::string("1")));
    EXPECT_EQ(scene(apercu), avant);

    EXPECT_TRUE(apercu.TSetProperty("f", 6, "0"));
    EXPECT_EQ(compter(scene(apercu), kVert), 0);
}

// The calls the drawing standard makes on each refresh, the hidden set first; the movie has only
// "EU", "US" and "f", so the numbered clips' calls fail on the way.
void appelsDeLaNorme(TShockwaveFlashEx& apercu, bool europeenne) {
    apercu.TSetProperty("f", 6, "100");
    const char* const eu[] = {"EU", "EU1", "EU2", "EU3", "EU4"};
    const char* const us[] = {"US", "US1", "US2", "US3", "US4"};
    // Results are ignored so that a name the movie lacks does not keep the loop from reaching the
    // rest.
    for (const char* cible : europeenne ? us : eu)
        apercu.TSetProperty(cible, 7, "0");
    for (const char* cible : europeenne ? eu : us)
        apercu.TSetProperty(cible, 7, "1");
}

TEST_F(Apercu, EachStandardShowsItsOwnSymbolsOnly) {
    apercu.setMovie(ecrire("page.swf", brv::test::filmClipsNommes()));
    // Counted before any call, while both clips are visible: each switch must bring the shown clip
    // back to its full count, not just to some pixels.
    const int rouge = compter(scene(apercu), kRouge), bleu = compter(scene(apercu), kBleu);
    ASSERT_GT(rouge, 1000);
    ASSERT_GT(bleu, 1000);
    struct Cas {
        bool europeenne;
        QRgb montre, cache;
        int pixels;
    };
    // Twice over, so that each standard follows the other.
    const Cas cas[] = {{true, kRouge, kBleu, rouge},
                       {false, kBleu, kRouge, bleu},
                       {true, kRouge, kBleu, rouge},
                       {false, kBleu, kRouge, bleu}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.europeenne ? "norme européenne" : "norme US/Canada");
        appelsDeLaNorme(apercu, c.europeenne);
        const QImage image = scene(apercu);
        EXPECT_EQ(compter(image, c.montre), c.pixels);
        EXPECT_EQ(compter(image, c.cache), 0);
        EXPECT_GT(compter(image, kVert), 1000);
    }
}

// A clip that a later frame places again is a new instance, which the courseware's own scripts
// set to the chosen standard again: the preview keeps the properties set by name until the
// next movie.
TEST_F(Apercu, PropertiesFollowTheNameToClipsPlacedAgain) {
    const QString film = ecrire("page.swf", brv::test::filmClipsNommes());
    apercu.setMovie(film);
    const int bleu = compter(scene(apercu), kBleu);
    ASSERT_GT(bleu, 1000);
    ASSERT_TRUE(apercu.TSetProperty("US", 7, "0"));
    // The round trip through frame 1 destroys the hidden instance, so a blue count of 0 afterwards
    // can only come from the property being applied again by name.
    apercu.GotoFrame(1); // "US" removed
    apercu.GotoFrame(0); // and placed again
    EXPECT_EQ(compter(scene(apercu), kBleu), 0);

    // Same file and same round trip as above, so the only difference is the new setMovie, which
    // must forget the properties set by name.
    apercu.setMovie(film);
    apercu.GotoFrame(1);
    apercu.GotoFrame(0);
    EXPECT_EQ(compter(scene(apercu), kBleu), bleu);
}

TEST_F(Apercu, LowQualityDrawsHardEdgesHighQualitySmoothsThem) {
    apercu.setMovie(ecrire("page.swf", brv::test::filmClipsNommes()));
    // Pixels of none of the movie's colours: the blends anti-aliasing puts along edges.
    const auto melanges = [&] {
        const QImage image = scene(apercu);
        // The stage around the clips is white, so taking away the four flat colours leaves only
        // the blended pixels.
        return image.width() * image.height() - (compter(image, kRouge) + compter(image, kBleu) +
                                                 compter(image, kVert) + compter(image, qRgb(255, 255, 255)));
    };
    EXPECT_EQ(apercu.Quality(), QStringLiteral("High"));
    EXPECT_GT(melanges(), 20);
    apercu.setQuality(QStringLiteral("Low"));
    EXPECT_EQ(melanges(), 0);
    // Switching back shows that the quality takes effect both ways on a movie already loaded.
    apercu.setQuality(QStringLiteral("High"));
    EXPECT_GT(melanges(), 20);
}

TEST_F(Apercu, PropertyCallsFailAndStageStaysEmptyWithoutAMovie) {
    // An empty content means the loop writes no file: the path is empty, absent, or already taken
    // by the pipe or folder made below.
    const std::pair<std::string, std::string> cas[] = {
        {"", ""},
        {"absent.swf", ""},
        {"vide.swf", "x"},
        {"coupe.swf", brv::test::filmClipsNommes().substr(0, 60)},
        {"texte.swf", "Ceci n'est pas une animation."},
        {"tube.swf", ""},    // a named pipe with no writer: opening it must not wait
        {"dossier.swf", ""}, // a folder under a movie's name
    };
    const bool tube = brv::test::creerTube(dossier.chemin() / "tube.swf"); // none on Windows
    std::filesystem::create_directory(dossier.chemin() / "dossier.swf");
    for (const auto& [nom, contenu] : cas) {
        if (nom == "tube.swf" && !tube) continue;
        SCOPED_TRACE(nom);
        // The empty name must give an empty path; joined to the folder it would name the folder
        // itself.
        const QString chemin =
            nom.empty() ? QString() : QString::fromStdString((dossier.chemin() / nom).string());
        if (!contenu.empty()) ecrire(nom, contenu);
        apercu.setMovie(chemin);
        // The path is kept as given even when nothing could be loaded from it.
        EXPECT_EQ(apercu.Movie(), chemin);
        EXPECT_FALSE(apercu.TSetProperty(QStringLiteral("EU"), 7, QStringLiteral("0")));
        EXPECT_EQ(apercu.CurrentFrame(), 0);
        EXPECT_EQ(apercu.TotalFrames(), 0);
        apercu.GotoFrame(2);
        const QImage image = scene(apercu);
        EXPECT_EQ(compter(image, qRgb(255, 255, 255)), image.width() * image.height());
        EXPECT_EQ(texteBandeau(apercu), QStringLiteral("image 0 / 0"));
    }
}

TEST_F(Apercu, StripStepsFramesAndShowsTheFrameNumber) {
    apercu.setMovie(ecrire("page.swx", brv::test::filmClipsNommes()));
    auto* precedente = bouton(apercu, QStringLiteral("Image précédente"));
    auto* suivante = bouton(apercu, QStringLiteral("Image suivante"));
    ASSERT_TRUE(precedente && suivante);
    // The strip counts from 1 and CurrentFrame from 0: frame 0 of three reads "image 1 / 3".
    EXPECT_EQ(texteBandeau(apercu), QStringLiteral("image 1 / 3"));
    EXPECT_FALSE(precedente->isEnabled());

    QTest::mouseClick(suivante, Qt::LeftButton);
    EXPECT_EQ(apercu.CurrentFrame(), 1);
    EXPECT_EQ(compter(scene(apercu), kBleu), 0); // "US" is gone in frame 1
    QTest::mouseClick(suivante, Qt::LeftButton);
    EXPECT_EQ(texteBandeau(apercu), QStringLiteral("image 3 / 3"));
    EXPECT_FALSE(suivante->isEnabled());
    QTest::mouseClick(precedente, Qt::LeftButton);
    EXPECT_EQ(apercu.CurrentFrame(), 1);

    apercu.GotoFrame(0);
    EXPECT_EQ(texteBandeau(apercu), QStringLiteral("image 1 / 3"));
    EXPECT_GT(compter(scene(apercu), kBleu), 1000);
    // A frame past the end is brought back to the last one: 7 becomes 2 in a movie of three
    // frames.
    apercu.GotoFrame(7);
    EXPECT_EQ(apercu.CurrentFrame(), 2);
}

TEST_F(Apercu, PlaysAtTheMovieRateUntilAStopAction) {
    apercu.setMovie(ecrire("anime.swf", brv::test::filmImages(6, 4, 60)));
    EXPECT_TRUE(apercu.IsPlaying());
    // qWaitFor runs the event loop, which lets playback advance, and gives up after five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !apercu.IsPlaying(); }, 5000));
    // Frame 5 is the last, so resting on 4 shows that the stop action ended playback, not the end
    // of the movie.
    EXPECT_EQ(apercu.CurrentFrame(), 4);
    EXPECT_EQ(texteBandeau(apercu), QStringLiteral("image 5 / 6"));
}

TEST_F(Apercu, SettingTheSamePathAgainReloadsTheFile) {
    const QString chemin = ecrire("page.swf", brv::test::filmClipsNommes());
    apercu.setMovie(chemin);
    apercu.GotoFrame(2);
    ASSERT_TRUE(apercu.TSetProperty(QStringLiteral("EU"), 7, QStringLiteral("0")));
    // The new movie differs in all that is checked: five frames instead of three, a stop on frame
    // 0 so that it stays there, and no clip named "EU".
    ecrire("page.swf", brv::test::filmImages(5, 0));
    apercu.setMovie(chemin);
    EXPECT_EQ(apercu.TotalFrames(), 5);
    EXPECT_EQ(apercu.CurrentFrame(), 0);
    EXPECT_FALSE(apercu.TSetProperty(QStringLiteral("EU"), 7, QStringLiteral("0")));
}

TEST_F(Apercu, EveryPointerMoveIsReported) {
    apercu.setMovie(ecrire("page.swf", brv::test::filmClipsNommes()));
    QSignalSpy espion(&apercu, &TShockwaveFlashEx::OnMouseMove);
    auto* scene = apercu.findChild<brv::SceneApercu*>();
    // Two points one pixel apart, then one in the last column of a stage 225 pixels wide.
    const QPoint points[] = {{10, 10}, {11, 10}, {100, 80}, {224, 150}};
    for (const QPoint& p : points)
        QTest::mouseMove(scene, p);
    QTest::mouseMove(bouton(apercu, QStringLiteral("Image suivante")), {3, 3});
    QTest::mouseMove(apercu.findChild<QLabel*>(), {5, 5});
    // Four moves on the stage and two on the strip, one signal each. Fatal, because the reads
    // below index the recorded signals.
    ASSERT_EQ(espion.count(), 6);
    for (int i = 0; i < 4; ++i) {
        // Arguments 2 and 3 are x and y. The stage starts at the control's top left corner, so its
        // own coordinates are expected unchanged.
        EXPECT_EQ(espion.at(i).at(2).toInt(), points[i].x());
        EXPECT_EQ(espion.at(i).at(3).toInt(), points[i].y());
    }
    // Moves over the strip are in control pixels too, below the stage.
    EXPECT_GT(espion.at(4).at(3).toInt(), scene->height() - 1);
    // The move was at y = 5 inside the label; a value past the stage's height shows that it was
    // mapped to the control.
    EXPECT_GT(espion.at(5).at(3).toInt(), scene->height() - 1);
}

TEST_F(Apercu, StripIsThinAndEveryControlIsNamed) {
    EXPECT_EQ(apercu.sizeHint(), QSize(225, 177));
    for (const QSize taille : {QSize(225, 177), QSize(233, 185)}) {
        apercu.resize(taille);
        // The layout may only move the children once pending events are handled; without this the
        // old sizes could be measured.
        QApplication::processEvents();
        auto* scene = apercu.findChild<brv::SceneApercu*>();
        EXPECT_EQ(scene->width(), taille.width());
        EXPECT_GE(scene->height(), taille.height() - 20);
    }
    // This walks every descendant widget, so a child added to the control without an accessible
    // name fails here, with its class in the message.
    for (auto* w : apercu.findChildren<QWidget*>())
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
}

} // namespace
