// The command-line renderer: its image, and its exit status and French message on each failure.
#include "dossier_temp.hpp"
#include "films_test.hpp"

#include <QImage>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Resultat {
    int code = -1;
    std::string erreurs;
};

// Runs the renderer with its arguments, keeping only what it writes on stderr.
Resultat rendu(const std::string& arguments) {
    Resultat r;
    FILE* flux = ::popen(("'" BRV_RENDU_FILM "' " + arguments + " 2>&1 >/dev/null").c_str(), "r");
    if (!flux) return r;
    char tampon[4096];
    while (const auto n = std::fread(tampon, 1, sizeof tampon, flux))
        r.erreurs.append(tampon, n);
    const int etat = ::pclose(flux);
    r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return r;
}

std::string q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The image the renderer writes at `sortie` with `options`; null, with a failure, when it could not.
QImage imageRendue(const std::filesystem::path& film, const std::filesystem::path& sortie,
                   const std::string& options) {
    std::filesystem::remove(sortie);
    const auto r = rendu(q(film) + " " + q(sortie) + " " + options);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    // Qt may warn about its environment; the renderer itself says nothing.
    EXPECT_EQ(r.erreurs.find("rendu_film :"), std::string::npos) << r.erreurs;
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(sortie.string())));
    return image;
}

TEST(RenduFilm, WritesTheFrameAskedAtTheStageSize) {
    brv::test::DossierTemp d;
    const auto film = d.ecrire("page.swf", brv::test::filmClipsNommes());
    struct Cas {
        std::string options;
        QRgb auCentreDeEU;
        QRgb auCentreDeUS; // "US" is removed on frame 1
    };
    const Cas cas[] = {
        {"", qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"--image 0 --qualite basse", qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"--image 1 --qualite haute", qRgb(255, 0, 0), qRgb(255, 255, 255)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.options);
        const QImage image = imageRendue(film, d.chemin() / "image.png", c.options);
        ASSERT_EQ(image.size(), QSize(200, 150));
        EXPECT_EQ(image.pixel(40, 40) & 0xFFFFFF, c.auCentreDeEU & 0xFFFFFF);
        EXPECT_EQ(image.pixel(140, 40) & 0xFFFFFF, c.auCentreDeUS & 0xFFFFFF);
    }
}

TEST(RenduFilm, CountsTicksAsThePlayerDoesAndFitsTheStageInAViewport) {
    brv::test::DossierTemp d;
    // Three frames, each a 40-pixel square of red 0, 40 then 80 at the top left of a 100 x 100
    // stage, looping: tick 1 shows the first frame, tick 4 the first again.
    const auto film = d.ecrire("images.swf", brv::test::filmImages(3, std::nullopt));
    struct Cas {
        std::string options;
        QSize taille;
        QPoint point;
        QRgb couleur;
    };
    const Cas cas[] = {
        {"--tics 1", {100, 100}, {20, 20}, qRgb(0, 0, 0)},
        {"--tics 2", {100, 100}, {20, 20}, qRgb(40, 0, 0)},
        {"--tics 3", {100, 100}, {20, 20}, qRgb(80, 0, 0)},
        {"--tics 4", {100, 100}, {20, 20}, qRgb(0, 0, 0)},
        // The square stage, twice as large, centred in a wide viewport.
        {"--tics 2 --taille 400x200", {400, 200}, {140, 40}, qRgb(40, 0, 0)},
        {"--tics 2 --taille 400x200", {400, 200}, {90, 40}, qRgb(255, 255, 255)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.options);
        const QImage image = imageRendue(film, d.chemin() / "image.png", c.options);
        ASSERT_EQ(image.size(), c.taille);
        EXPECT_EQ(image.pixel(c.point) & 0xFFFFFF, c.couleur & 0xFFFFFF);
    }
}

TEST(RenduFilm, FailsWithAFrenchMessageAndWritesNothing) {
    brv::test::DossierTemp d;
    const auto film = d.ecrire("page.swf", brv::test::filmClipsNommes());
    const auto texte = d.ecrire("texte.swf", "Ceci n'est pas une animation.");
    const auto sortie = d.chemin() / "image.png";
    struct Cas {
        std::string arguments, message;
    };
    const Cas cas[] = {
        {q(d.chemin() / "absent.swf") + " " + q(sortie), "impossible d'ouvrir le film"},
        {q(texte) + " " + q(sortie), "n'est pas un film SWF lisible"},
        {q(film) + " " + q(sortie) + " --image 3", "n'existe pas"},
        {q(film) + " " + q(sortie) + " --image -1", "numéro d'image invalide"},
        {q(film) + " " + q(sortie) + " --qualite moyenne", "qualité inconnue"},
        {q(film) + " " + q(sortie) + " --tics 0", "nombre de tics invalide"},
        {q(film) + " " + q(sortie) + " --taille 800", "taille invalide"},
        {q(film) + " " + q(sortie) + " --taille 0x600", "taille invalide"},
        {q(film) + " " + q(sortie) + " --tics 2 --image 1", "usage"},
        {q(film), "usage"},
        {q(film) + " " + q(d.chemin() / "absent" / "image.png"), "impossible d'écrire l'image"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments);
        const auto r = rendu(c.arguments);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_FALSE(std::filesystem::exists(sortie));
    }
}

} // namespace
