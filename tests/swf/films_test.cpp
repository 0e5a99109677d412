/*
 * Supplies the movie tests with input, read from the reference corpus or built in memory.
 * manifeste() turns the corpus table and the cases' test.toml into entries, whose paths film() and
 * reference() resolve through corpusSwf(). The film builders write small movies with known
 * content; the last one writes its bits by hand and wraps them with enFws(). joueurDe() turns such
 * bytes into a player.
 */
#include "films_test.hpp"

#include "swf/swf_ecriture.hpp"

#include <fstream>
#include <iterator>
#include <lzma.h>
#include <sstream>
#include <stdexcept>

namespace brv::test {

namespace fs = std::filesystem;
using namespace brv::swf;

std::optional<fs::path> corpusSwf() {
    const fs::path chemin(BRV_SWF_CORPUS);
    if (!fs::is_directory(chemin)) return std::nullopt;
    return chemin;
}

namespace {

// `viewport_dimensions = { width = W, height = H, ... }` of a case's test.toml, if it has one.
std::optional<std::pair<int, int>> vueDuCas(const fs::path& toml) {
    // A missing test.toml yields no lines, so it gives the same empty result as one without a
    // viewport.
    std::ifstream f(toml);
    for (std::string ligne; std::getline(f, ligne);) {
        if (!ligne.starts_with("viewport_dimensions")) continue;
        // For "width = 550, height" the search skips the key and the three characters " = ", and
        // stoi stops at the comma with 550. An absent key gives 0.
        const auto valeur = [&](const std::string& cle) {
            const auto p = ligne.find(cle + " = ");
            return p == std::string::npos ? 0 : std::stoi(ligne.substr(p + cle.size() + 3));
        };
        return std::pair{valeur("width"), valeur("height")};
    }
    return std::nullopt;
}

} // namespace

// A file that does not open throws, so it is not mistaken for an empty movie.
std::vector<std::uint8_t> lireOctets(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) throw std::runtime_error("lecture impossible : " + chemin.string());
    return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::uint8_t> octets(const std::string& s) {
    return {s.begin(), s.end()};
}

flash::JoueurFilm joueurDe(std::span<const std::uint8_t> film) {
    auto f = flash::lireFilm(film);
    if (!f) throw std::runtime_error("film illisible");
    return flash::JoueurFilm(std::move(*f));
}

// Looks the corpus up again instead of keeping the folder given to manifeste(), so the corpus must
// be present when this is called.
fs::path EntreeCorpus::film() const {
    return *corpusSwf() / nom / "test.swf";
}
fs::path EntreeCorpus::reference() const {
    return *corpusSwf() / nom / "output.expected.png";
}

std::vector<EntreeCorpus> manifeste(const fs::path& corpus) {
    std::ifstream f(corpus / "MANIFEST.tsv");
    std::vector<EntreeCorpus> entrees;
    std::string ligne;
    std::getline(f, ligne); // column names
    while (std::getline(f, ligne)) {
        std::vector<std::string> champs;
        std::stringstream ss(ligne);
        for (std::string c; std::getline(ss, c, '\t');)
            champs.push_back(c);
        // Shorter rows lack the size and frame count read below. Rows of 7 to 10 fields are kept,
        // with qualiteBasse false and no expected images.
        if (champs.size() < 7) continue;
        EntreeCorpus e;
        e.nom = champs[0];
        // "550x400" splits at index 3 into 550 and 400.
        const auto x = champs[5].find('x');
        e.largeurPx = std::stoi(champs[5].substr(0, x));
        e.hauteurPx = std::stoi(champs[5].substr(x + 1));
        e.images = std::stoi(champs[6]);
        const auto vue = vueDuCas(corpus / e.nom / "test.toml");
        e.largeurVue = vue ? vue->first : e.largeurPx;
        e.hauteurVue = vue ? vue->second : e.hauteurPx;
        if (champs.size() >= 11) {
            e.qualiteBasse = champs[8] == "low";
            // "output.expected.png@tick1->root0b=0 tol[0:3]; frame5.expected.png@tick5->..."
            std::stringstream images(champs[10]);
            for (std::string im; std::getline(images, im, ';');) {
                // Drops the space that follows each ";" and skips a blank piece.
                const auto debut = im.find_first_not_of(' ');
                if (debut == std::string::npos) continue;
                im = im.substr(debut);
                ImageAttendue a;
                a.fichier = im.substr(0, im.find('@'));
                const auto tick = im.find("@tick");
                // stoi stops at the "-" of "5->", so "@tick5->" gives 5 and tics becomes 4;
                // without a tick, tics stays 0.
                if (tick != std::string::npos) a.tics = std::stoi(im.substr(tick + 5)) - 1;
                const auto tol = im.find("tol[");
                if (tol != std::string::npos) {
                    // Takes the text between the brackets: "tol[2:30/8:0]" gives two checks,
                    // tolerance 2 for at most 30 pixels and tolerance 8 for none.
                    std::stringstream controles(im.substr(tol + 4, im.find(']', tol) - tol - 4));
                    for (std::string c; std::getline(controles, c, '/');)
                        a.controles.push_back(
                            {std::stoi(c.substr(0, c.find(':'))), std::stol(c.substr(c.find(':') + 1))});
                }
                e.attendues.push_back(a);
            }
        }
        entrees.push_back(e);
    }
    return entrees;
}

namespace {

// Lowest byte first, as SWF stores its integers: 0x0102 becomes 02 01 00 00.
void u32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> enFws(std::span<const std::uint8_t> corps, std::uint8_t version) {
    std::vector<std::uint8_t> f{'F', 'W', 'S', version};
    // The length counts the whole uncompressed file: 3 signature bytes, 1 version byte, these 4
    // bytes and the body.
    u32(f, static_cast<std::uint32_t>(corps.size() + 8));
    f.insert(f.end(), corps.begin(), corps.end());
    return f;
}

std::vector<std::uint8_t> enZws(std::span<const std::uint8_t> corps, std::uint8_t version) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&s, &options) != LZMA_OK) throw std::runtime_error("lzma");
    // The whole body is encoded in one call, so the output must fit here; the fixed 1024 bytes
    // leave room for the header when the body is tiny. If space runs out, the call does not reach
    // LZMA_STREAM_END and the function throws.
    std::vector<std::uint8_t> alone(corps.size() + corps.size() / 2 + 1024);
    s.next_in = corps.data();
    s.avail_in = corps.size();
    s.next_out = alone.data();
    s.avail_out = alone.size();
    if (lzma_code(&s, LZMA_FINISH) != LZMA_STREAM_END) throw std::runtime_error("lzma");
    alone.resize(alone.size() - s.avail_out);
    lzma_end(&s);
    // .lzma: 5 property bytes, 8 size bytes, data; ZWS keeps the properties and the data.
    std::vector<std::uint8_t> f{'Z', 'W', 'S', version};
    // The first length is that of the uncompressed movie, header included; the second counts only
    // the compressed data. An encoder output of 113 bytes gives 113 - 13 = 100.
    u32(f, static_cast<std::uint32_t>(corps.size() + 8));
    u32(f, static_cast<std::uint32_t>(alone.size() - 13));
    f.insert(f.end(), alone.begin(), alone.begin() + 5);
    f.insert(f.end(), alone.begin() + 13, alone.end());
    return f;
}

namespace {

// The square starts at the origin, so the translation it is placed with is its top left corner.
std::uint16_t carre(Movie& film, Rgb couleur) {
    Shape s;
    s.use(s.fill(opaque(couleur)), 0).rectangle(Rect{0, twips(40), 0, twips(40)});
    return film.define(s);
}

// Wraps the shape in a one-frame sprite, because an instance name belongs to a clip and not to a
// bare shape.
std::uint16_t clip(Movie& film, std::uint16_t forme) {
    Sprite sprite;
    sprite.place(1, forme);
    sprite.showFrame();
    return film.define(sprite);
}

} // namespace

std::string filmClipsNommes(std::uint8_t version) {
    Movie film(200, 150, 12, version);
    film.background({255, 255, 255});
    const auto eu = clip(film, carre(film, {255, 0, 0}));
    const auto us = clip(film, carre(film, {0, 0, 255}));
    const auto f = clip(film, carre(film, {0, 160, 0}));
    film.place(1, eu, Matrix::translation(twips(20), twips(20)), "EU");
    film.place(2, us, Matrix::translation(twips(120), twips(20)), "US");
    film.place(3, f, Matrix::translation(twips(20), twips(90)), "f");
    // The action must come before showFrame(), which closes the frame it belongs to.
    film.stop();
    film.showFrame();
    film.remove(2);
    film.showFrame();
    film.move(1, Matrix::translation(twips(60), twips(20)));
    film.showFrame();
    return film.bytes(Compression::Zlib);
}

std::string filmImages(int images, std::optional<int> arret, double cadence) {
    Movie film(100, 100, cadence);
    for (int i = 0; i < images; ++i) {
        // The red level tells frames apart: 0, 40, 80 and so on. It wraps at 256, so frame 7 gets
        // 24, and the colours repeat after 32 frames.
        const auto forme = carre(film, {static_cast<std::uint8_t>(40 * i), 0, 0});
        Placement p;
        p.depth = 1;
        p.character = forme;
        // Frame 0 places a new object; later frames set move together with a character, which
        // replaces the one already at this depth.
        p.move = i > 0;
        film.place(p);
        // arret counts from 0; a value outside the frames adds no stop.
        if (arret && *arret == i) film.stop();
        film.showFrame();
    }
    return film.bytes();
}

std::string filmRemplissageImage() {
    BitWriter forme;
    // Character number 1, which the root timeline places below.
    forme.u16(1);
    writeRect(forme, {0, twips(100), 0, twips(100)});
    forme.u8(1);       // one fill style:
    forme.u8(0x41);    // clipped bitmap
    forme.u16(0xFFFF); // that no tag defines
    forme.ub(0, 1);    // identity matrix: no scale, no rotation, no translation
    forme.ub(0, 1);
    forme.ub(0, 5);
    forme.u8(0);    // no line style
    forme.ub(1, 4); // fill index bits
    forme.ub(0, 4); // line index bits
    forme.ub(0, 1); // style change: fill 1 on the right, move to (0, 0)
    // The flags say that a fill 1 index and a move follow; the move comes first, with 1 bit per
    // coordinate, then the index in the 1 bit announced above.
    forme.ub(0b00101, 5);
    forme.ub(1, 5);
    forme.sb(0, 1);
    forme.sb(0, 1);
    forme.ub(1, 1);
    // 100 pixels are 2000 twips, which need 12 bits with the sign; the edge records store this
    // width less 2, so 10.
    const int n = bitsSigned(twips(100));
    const std::pair<int, int> bords[] = {
        {twips(100), 0}, {0, twips(100)}, {-twips(100), 0}, {0, -twips(100)}};
    // Right, down, left, up: the pen returns to the origin, so the outline is closed, and the
    // inside stays on its right, where fill 1 applies.
    for (const auto& [dx, dy] : bords) {
        forme.ub(1, 1); // edge, straight, general line
        forme.ub(1, 1);
        forme.ub(static_cast<std::uint32_t>(n - 2), 4);
        forme.ub(1, 1);
        forme.sb(dx, n);
        forme.sb(dy, n);
    }
    forme.ub(0, 6); // end of shape
    Timeline racine;
    racine.place(1, 1);
    racine.showFrame();

    BitWriter corps;
    writeRect(corps, {0, twips(100), 0, twips(100)});
    // The frame rate is 8.8 fixed point, so 12 sits in the high byte; the next field is the frame
    // count, matching the single showFrame().
    corps.u16(12 << 8);
    corps.u16(1);
    corps.bytes(encodeTag(CodeBalise::DefineShape, forme.data()));
    corps.bytes(racine.tags());
    corps.bytes(encodeTag(CodeBalise::End, {}));
    const auto f = enFws(octets(corps.data()), 8);
    return {f.begin(), f.end()};
}

} // namespace brv::test
