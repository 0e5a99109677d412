// Writes small movies that each vary what one rule of the format depends on, for a second player
// to draw: `genere_oracle DOSSIER`.
#include "oracle/films_dessin.hpp"
#include "oracle/films_oracle.hpp"
#include "oracle/grille_textes.hpp"
#include "oracle/polices_oracle.hpp"
#include "swf/movie.hpp"
#include "swf/shape.hpp"
#include "swf/text.hpp"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>

using namespace brv;

namespace {

// Joined to a file name by plain concatenation, so the trailing slash has to stay.
const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
// The glyphs each face embeds. Text added to a field below has to keep to these characters, or the
// movie holds no glyph for them.
const std::string lettres = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzéèàçùâêô0123456789 .,;:!?'-";

struct Polices {
    std::uint16_t sans, gras, italique, grasItalique, serif;
};

// The ids returned belong to `film` alone, so each movie calls this again, before defining the
// fields that name a font. The four sans faces go in under one name and differ only by their bold
// and italic flags, which is how a <b> or <i> run reaches its face.
Polices definirPolices(swf::Movie& film) {
    Polices p{};
    auto definir = [&](const char* fichier, const char* nom, bool g, bool i) {
        return film.defineRaw(
            flash::CodeBalise::DefineFont3,
            swf::defineFont3Body(oracle::policeDepuisFichier(dejavu + fichier, nom, g, i, lettres)));
    };
    p.sans = definir("DejaVuSans.ttf", "DejaVu Sans", false, false);
    p.gras = definir("DejaVuSans-Bold.ttf", "DejaVu Sans", true, false);
    p.italique = definir("DejaVuSans-Oblique.ttf", "DejaVu Sans", false, true);
    p.grasItalique = definir("DejaVuSans-BoldOblique.ttf", "DejaVu Sans", true, true);
    p.serif = definir("DejaVuSerif.ttf", "DejaVu Serif", false, false);
    return p;
}

// HTML fields whose lines change style between bold, italic and regular runs, at every position.
void textesStyles(const std::filesystem::path& dossier) {
    const char* lignes[] = {
        "<p>Un <b>mot gras</b> puis <i>italique</i> et normal</p>"
        "<p><b>Gras</b> au début, <i>italique</i> au milieu, <b><i>les deux</i></b> ensuite</p>"
        "<p>Fin <b>en gras</b></p>",
        "<p align=\"center\"><i>Penché</i> puis droit puis <b>gras</b></p>"
        "<p align=\"right\">Normal <u>souligné</u>, <font color=\"#CC0000\">rouge</font> fin</p>",
    };
    // Incremented before use, so the files are numbered from 1 in the order of `lignes`.
    int n = 0;
    for (const char* html : lignes) {
        swf::Movie film(320, 90, 12);
        film.background({255, 255, 255});
        const Polices p = definirPolices(film);
        swf::EditText t;
        // Placed at (5, 3), the field leaves 5 pixels on either side of the 320-pixel movie and 2
        // below it.
        t.bounds = {0, swf::twips(310), 0, swf::twips(85)};
        t.text = html;
        t.html = true;
        t.multiline = true;
        t.wordWrap = true;
        t.fontId = p.sans;
        // In twips, 20 to the pixel: 14 pixels, where champTexte() uses 12.
        t.heightTwips = 280;
        const auto id = film.defineRaw(flash::CodeBalise::DefineEditText, swf::defineEditTextBody(t));
        film.place(1, id, swf::Matrix::translation(swf::twips(5), swf::twips(3)));
        film.showFrame();
        oracle::ecrireFilm(dossier, "texte_styles_" + std::to_string(++n), film);
    }
}

// Word-wrapped fields whose width is near the text's own, in two embedded fonts side by side.
void textesRetour(const std::filesystem::path& dossier) {
    for (const int largeur : {45, 62, 80, 100}) {
        // Four fields, each with a gap of 10, plus 10 for the edges. For a width of 45 the movie
        // is 230 wide, the fields start at 5, 60, 115 and 170, and the last ends at 215.
        swf::Movie film(4 * (largeur + 10) + 10, 70, 12);
        film.background({255, 255, 255});
        const Polices p = definirPolices(film);
        int x = 5;
        for (const auto police : {p.sans, p.serif}) {
            for (const bool html : {false, true}) {
                const swf::EditText t = oracle::champTexte(police, largeur, 60,
                                                           html ? "<p>Hello World</p>" : "Hello World", html);
                const auto id = film.defineRaw(flash::CodeBalise::DefineEditText, swf::defineEditTextBody(t));
                // `x` serves as the depth too. It grows with every field, so no two share a depth.
                film.place(static_cast<std::uint16_t>(x), id,
                           swf::Matrix::translation(swf::twips(x), swf::twips(4)));
                x += largeur + 10;
            }
        }
        film.showFrame();
        oracle::ecrireFilm(dossier, "texte_retour_" + std::to_string(largeur), film);
    }
}

// Linear and radial gradients under each spread mode, in shapes larger than the gradient's square
// (its ends padded, reflected or repeated) and inside it, turned and stretched.
void degrades(const std::filesystem::path& dossier) {
    using G = swf::Gradient;
    const std::pair<G::Spread, const char*> etalements[] = {
        {G::Spread::Pad, "prolonge"}, {G::Spread::Reflect, "reflechi"}, {G::Spread::Repeat, "repete"}};
    // Linear gives two movies and radial three, as the repeated linear one is skipped.
    for (const auto kind : {G::Kind::Linear, G::Kind::Radial}) {
        for (const auto& [spread, nomEtalement] : etalements) {
            // The second player repeats a linear gradient with another period than the reference
            // player, whose period the corpus already holds: no oracle there.
            if (kind == G::Kind::Linear && spread == G::Spread::Repeat) continue;
            // The four shapes are 60 wide and start at 10, 82, 154 and 226, so the last ends at
            // 286.
            swf::Movie film(300, 130, 12);
            film.background({255, 255, 255});
            int x = 10;
            // At 0.25 the gradient's square covers 15 by 10 pixels of a shape of 60 by 100,
            // leaving most of it to the spread mode. At 1.0 it covers 60 by 40, the shape's full
            // width when unturned.
            for (const double echelle : {0.25, 1.0}) {
                for (const double angle : {0.0, 30.0}) {
                    swf::Shape forme(true);
                    G g;
                    g.kind = kind;
                    g.spread = spread;
                    // The gradient's square, 32768 twips wide, brought to 60 pixels times `echelle`.
                    g.matrix =
                        swf::Matrix::translation(swf::twips(30), swf::twips(50))
                            .rotate(angle)
                            .scale(echelle * swf::twips(60) / 32768.0, echelle * swf::twips(40) / 32768.0);
                    g.stops = {
                        {0, {220, 30, 30, 255}}, {128, {250, 220, 40, 255}}, {255, {30, 60, 200, 255}}};
                    // fill() registers the gradient and returns the index that use() selects; the
                    // 0 leaves the outline without a line style.
                    forme.use(forme.fill(g), 0).rectangle({0, swf::twips(60), 0, swf::twips(100)});
                    film.place(static_cast<std::uint16_t>(x), film.define(forme),
                               swf::Matrix::translation(swf::twips(x), swf::twips(15)));
                    x += 72;
                }
            }
            film.showFrame();
            oracle::ecrireFilm(
                dossier,
                std::string(kind == G::Kind::Linear ? "degrade_lineaire_" : "degrade_radial_") + nomEtalement,
                film);
        }
    }
}

} // namespace

// Returns 2 on a wrong argument count, 1 when a generator throws and 0 once all have run. The
// first failure stops the rest, and the movies already written stay in the folder.
int main(int argc, char** argv) {
    // Built first because QRawFont, which reads the faces, needs a live QGuiApplication. It also
    // takes Qt's own options out of argc and argv, so the count tested next covers only what is
    // left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage : genere_oracle DOSSIER\n";
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    try {
        // An existing folder is no error, and movies of the same name in it are overwritten.
        std::filesystem::create_directories(dossier);
        textesStyles(dossier);
        textesRetour(dossier);
        oracle::grilleTextes(dossier);
        degrades(dossier);
        oracle::traits(dossier);
        oracle::degradesDivers(dossier);
        oracle::fusions(dossier);
        oracle::filtres(dossier);
        oracle::morphes(dossier);
        oracle::couleurs(dossier);
    } catch (const std::exception& e) {
        std::cerr << "genere_oracle : " << e.what() << "\n";
        return 1;
    }
    return 0;
}
