// Bitmaps, fonts, texts and buttons as the engine reads them, and the bounds it keeps.
#include "films_test.hpp"
#include "swf/swf_bits.hpp"
#include "swf/swf_ecriture.hpp"
#include "swf/swf_film.hpp"
#include "swf/swf_html.hpp"
#include "swf/swf_images.hpp"
#include "swf/text.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using namespace brv::flash;

std::string deflate(const std::vector<std::uint8_t>& data) {
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, data.data(), static_cast<uLong>(data.size()), 9);
    out.resize(n);
    return out;
}

// The body of a lossless bitmap tag: id 1, then the header and the deflated pixel data.
std::vector<std::uint8_t> corpsSansPerte(int format, int largeur, int hauteur, int palette,
                                         const std::vector<std::uint8_t>& donnees) {
    brv::swf::BitWriter w;
    w.u16(1);
    w.u8(static_cast<std::uint8_t>(format));
    w.u16(static_cast<std::uint16_t>(largeur));
    w.u16(static_cast<std::uint16_t>(hauteur));
    if (format == 3) w.u8(static_cast<std::uint8_t>(palette - 1));
    w.bytes(deflate(donnees));
    const std::string& s = w.data();
    return {s.begin(), s.end()};
}

TEST(ContenuFilm, LosslessBitmapsGiveTheirPixelsExactly) {
    struct Cas {
        const char* nom;
        BaliseImage balise;
        int format, largeur, hauteur, palette;
        std::vector<std::uint8_t> donnees;
        std::vector<std::uint32_t> attendu;
    };
    const std::vector<Cas> cas{
        // Rows of colour-mapped pixels are padded to four bytes.
        {"palette RGB",
         BaliseImage::sansPerte,
         3,
         3,
         2,
         2,
         {255, 0, 0, 0, 0, 255, /*rows*/ 0, 1, 0, 9, 1, 1, 0, 9},
         {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
        {"palette RGBA", BaliseImage::sansPerte2, 3, 1, 1, 1, {10, 20, 30, 40, 0, 9, 9, 9}, {0x280A141E}},
        // 15-bit pixels, big-endian, each channel widened by repeating its top bits.
        {"15 bits", BaliseImage::sansPerte, 4, 1, 1, 0, {0x7C, 0x10, 9, 9}, {0xFFFF0084}},
        // The reserved byte of 24-bit pixels is not an opacity.
        {"24 bits",
         BaliseImage::sansPerte,
         5,
         2,
         1,
         0,
         {0, 10, 20, 30, 7, 40, 50, 60},
         {0xFF0A141E, 0xFF28323C}},
        // Premultiplied ARGB; a colour above its opacity is brought down to it.
        {"32 bits",
         BaliseImage::sansPerte2,
         5,
         2,
         1,
         0,
         {128, 64, 32, 16, 64, 200, 0, 0},
         {0x80402010, 0x40400000}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto corps = corpsSansPerte(c.format, c.largeur, c.hauteur, c.palette, c.donnees);
        LecteurBits l(corps);
        std::size_t budget = 1000;
        const ImageBitmap im = lireImage(l, c.balise, {}, budget);
        EXPECT_EQ(im.format, FormatImage::pixels);
        EXPECT_EQ(im.largeur, c.largeur);
        EXPECT_EQ(im.hauteur, c.hauteur);
        EXPECT_EQ(im.pixels, c.attendu);
        EXPECT_EQ(budget, 1000u - static_cast<std::size_t>(c.largeur * c.hauteur));
    }
}

TEST(ContenuFilm, BitmapSizesAreCheckedBeforeAnyAllocation) {
    const std::vector<std::uint8_t> peu{0, 0, 0, 0};
    struct Cas {
        int largeur, hauteur;
        std::size_t budget;
    };
    // A side past the limit, a size past what the movie has left, a short pixel stream.
    for (const Cas c : {Cas{kCoteImageMax + 1, 1, 1u << 30}, Cas{60000, 60000, 1u << 30}, Cas{100, 100, 9999},
                        Cas{100, 100, 1u << 30}}) {
        SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
        const auto corps = corpsSansPerte(5, c.largeur, c.hauteur, 0, peu);
        LecteurBits l(corps);
        std::size_t budget = c.budget;
        EXPECT_THROW(lireImage(l, BaliseImage::sansPerte, {}, budget), DonneesInvalides);
    }
}

std::size_t nbImages(const Film& film) {
    std::size_t n = 0;
    film.caracteres.pourChaque<ImageBitmap>([&n](std::uint16_t, const ImageBitmap&) { ++n; });
    return n;
}

TEST(ContenuFilm, OneMovieSharesItsPixelBudgetAcrossBitmaps) {
    brv::swf::Movie m(50, 50, 12);
    const std::vector<std::uint8_t> pixels(100 * 100 * 4, 0x7F);
    for (int i = 0; i < 3; ++i) {
        auto corps = corpsSansPerte(5, 100, 100, 0, pixels);
        m.defineRaw(CodeBalise::DefineBitsLossless, std::string(corps.begin() + 2, corps.end()));
    }
    const std::string s = m.bytes();
    const std::vector<std::uint8_t> octets(s.begin(), s.end());
    Limites limites;
    limites.pixels = 25'000;
    const auto film = lireFilm(octets, limites);
    ASSERT_TRUE(film.has_value());
    EXPECT_EQ(nbImages(*film), 2u);
    EXPECT_EQ(nbImages(*lireFilm(octets)), 3u);
}

// Characters share one id space: a later definition replaces an earlier one whatever its kind,
// and a tag that completes a font or a button leaves a character of another kind as it is.
TEST(ContenuFilm, OneIdNamesOneCharacterWhateverItsKind) {
    brv::swf::Movie m(50, 50, 12);
    brv::swf::Shape s;
    s.use(s.fill({255, 0, 0, 255}), 0).rectangle({0, 200, 0, 200});
    const std::uint16_t id = m.define(s);
    const std::uint16_t autre = m.define(s);
    brv::swf::BitWriter sprite; // one empty frame, under the first shape's id
    sprite.u16(id);
    sprite.u16(1);
    sprite.u16(0);
    m.rawTag(CodeBalise::DefineSprite, sprite.data());
    brv::swf::BitWriter info; // a font's name and flags, naming the second shape
    info.u16(autre);
    info.u8(0);
    info.u8(0);
    m.rawTag(CodeBalise::DefineFontInfo, info.data());
    brv::swf::BitWriter couleurs; // a button's colour transform, naming the second shape
    couleurs.u16(autre);
    couleurs.u8(0);
    m.rawTag(CodeBalise::DefineButtonCxform, couleurs.data());
    const auto film = lireFilm(brv::test::octets(m.bytes()));
    ASSERT_TRUE(film.has_value());
    EXPECT_EQ(film->caracteres.taille(), 2u);
    EXPECT_NE(film->caracteres.trouver<Sprite>(id), nullptr);
    EXPECT_EQ(film->caracteres.trouver<Forme>(id), nullptr);
    EXPECT_NE(film->caracteres.trouver<Forme>(autre), nullptr);
}

TEST(ContenuFilm, EncodedBitmapsDeclareTheirSizeInTheirHeader) {
    // A JPEG frame header after other segments, a PNG header, a GIF screen descriptor.
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 4,  1, 2,  0xFF,
                                         0xC0, 0,    11,   8,    0, 30, 0, 40, 3};
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,  0,  1,  2,  0, 0, 0, 3};
    const std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 5, 1, 7, 0};
    Dimensions d;
    ASSERT_TRUE(lireDimensions(jpeg, FormatImage::jpeg, d));
    EXPECT_EQ(d.largeur, 40);
    EXPECT_EQ(d.hauteur, 30);
    ASSERT_TRUE(lireDimensions(png, FormatImage::png, d));
    EXPECT_EQ(d.largeur, 258);
    EXPECT_EQ(d.hauteur, 3);
    ASSERT_TRUE(lireDimensions(gif, FormatImage::gif, d));
    EXPECT_EQ(d.largeur, 261);
    EXPECT_EQ(d.hauteur, 7);
    // Cut before the size, or image data before any frame header: no size.
    EXPECT_FALSE(lireDimensions(std::span(jpeg).first(14), FormatImage::jpeg, d));
    EXPECT_FALSE(
        lireDimensions(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0, 0}, FormatImage::jpeg, d));
    png[12] = 'X';
    EXPECT_FALSE(lireDimensions(png, FormatImage::png, d));
}

TEST(ContenuFilm, HtmlSubsetGivesParagraphsAndFormats) {
    FormatTexte base;
    base.police = "_sans";
    base.taille = 240;
    const auto p = lireHtml(
        "<p align=\"center\"><font face=\"Arial\" size=\"20\" color=\"#FF0000\">Un <b>gras</b></font>"
        "</p><p align='right'>a&lt;b &amp; &#233;<br>c<i><u>d</u></i></p>",
        base, Alignement::gauche);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].alignement, Alignement::centre);
    ASSERT_EQ(p[0].morceaux.size(), 2u);
    EXPECT_EQ(p[0].morceaux[0].texte, "Un ");
    EXPECT_EQ(p[0].morceaux[0].format.police, "Arial");
    EXPECT_EQ(p[0].morceaux[0].format.taille, 400);
    EXPECT_EQ(p[0].morceaux[0].format.couleur, (Couleur{255, 0, 0, 255}));
    EXPECT_FALSE(p[0].morceaux[0].format.gras);
    EXPECT_TRUE(p[0].morceaux[1].format.gras);
    EXPECT_EQ(p[0].morceaux[1].format.police, "Arial");
    EXPECT_EQ(p[1].alignement, Alignement::droite);
    ASSERT_EQ(p[1].morceaux.size(), 1u);
    EXPECT_EQ(p[1].morceaux[0].texte, "a<b & \xC3\xA9");
    EXPECT_EQ(p[1].morceaux[0].format, base);
    // A line break keeps the paragraph's alignment; closed tags give the format back.
    EXPECT_EQ(p[2].alignement, Alignement::droite);
    ASSERT_EQ(p[2].morceaux.size(), 2u);
    EXPECT_TRUE(p[2].morceaux[1].format.italique && p[2].morceaux[1].format.souligne);
    EXPECT_FALSE(p[2].morceaux[0].format.italique);

    // Unknown tags and entities are left as they are; an unclosed tag ends the text.
    const auto q = lireHtml("<textformat>x &bogus; y</textformat><b", base, Alignement::gauche);
    ASSERT_EQ(q.size(), 1u);
    ASSERT_EQ(q[0].morceaux.size(), 1u);
    EXPECT_EQ(q[0].morceaux[0].texte, "x &bogus; y");
}

TEST(ContenuFilm, TextformatAndLetterSpacingGiveParagraphAndRunFormats) {
    FormatTexte base;
    FormatParagraphe champ;
    champ.interligne = 40;
    champ.margeGauche = 20;
    const auto p = lireHtml("<textformat leading=\"10\" indent='-4' blockindent=\"3\" leftmargin=\"2.5\" "
                            "rightmargin=\"-7\"><p>a<font letterspacing=\"1.5\">b</font></p><p>c</p>"
                            "</textformat><p>d</p><textformat leading=\"x\">e</textformat>",
                            base, Alignement::gauche, champ);
    ASSERT_EQ(p.size(), 4u);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(p[i].disposition.interligne, 200);
        EXPECT_EQ(p[i].disposition.retrait, -80);
        EXPECT_EQ(p[i].disposition.retraitBloc, 60);
        EXPECT_EQ(p[i].disposition.margeGauche, 50);
        EXPECT_EQ(p[i].disposition.margeDroite, 0); // a margin is never negative
    }
    ASSERT_EQ(p[0].morceaux.size(), 2u);
    EXPECT_EQ(p[0].morceaux[0].format.espacement, 0);
    EXPECT_EQ(p[0].morceaux[1].format.espacement, 30);
    // Closed, the field's own layout is back; a value that is no number changes nothing.
    EXPECT_EQ(p[2].disposition, champ);
    EXPECT_EQ(p[3].disposition, champ);
    EXPECT_EQ(p[3].morceaux[0].texte, "e");
}

TEST(ContenuFilm, ListItemsAreIndentedParagraphsTheirFirstLineAfterABullet) {
    const auto p = lireHtml("avant<li>un<br>suite</li><li>deux</li>après", FormatTexte{}, Alignement::gauche);
    ASSERT_EQ(p.size(), 5u);
    const bool listes[] = {false, true, true, true, false}, puces[] = {false, true, false, true, false};
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].liste, listes[i]);
        EXPECT_EQ(p[i].puce, puces[i]);
    }
    EXPECT_EQ(p[2].morceaux.at(0).texte, "suite");
    EXPECT_EQ(p[4].morceaux.at(0).texte, "après");
}

// A font's tag read back as written, in each way its tables may be laid out: outlines in the
// em of its version, codes of 8 or 16 bits, offsets of 16 or 32, with or without a layout.
TEST(ContenuFilm, FontsReadBackInEveryLayoutOfTheirTables) {
    brv::swf::Font f;
    f.name = "Carre";
    f.bold = true;
    f.ascent = 800;
    f.descent = 200;
    for (const char16_t c : {u'a', u'\u00e9', u' '}) {
        brv::swf::Glyph g;
        g.code = c;
        g.advance = static_cast<std::int16_t>(300 + c);
        if (c != u' ')
            g.outline.path = {
                brv::swf::GlyphOutline::MoveTo{0, -500}, brv::swf::GlyphOutline::LineTo{400, -500},
                brv::swf::GlyphOutline::LineTo{400, 0}, brv::swf::GlyphOutline::LineTo{0, -500}};
        f.glyphs.push_back(g);
    }
    const brv::swf::FontEncoding codages[] = {
        {3, true, true, true, {}},   {3, true, false, false, {}}, {2, true, true, true, {{u'a', u' ', -20}}},
        {2, true, false, false, {}}, {2, false, true, true, {}},  {3, false, false, false, {}},
    };
    for (const auto& c : codages) {
        SCOPED_TRACE(std::to_string(c.version) + (c.layout ? " disposition" : "") +
                     (c.wideOffsets ? " décalages longs" : "") + (c.wideCodes ? " codes longs" : ""));
        brv::swf::Movie m(10, 10, 12);
        const auto id = m.defineRaw(c.version >= 3 ? CodeBalise::DefineFont3 : CodeBalise::DefineFont2,
                                    brv::swf::defineFontBody(f, c));
        m.showFrame();
        const auto film = lireFilm(brv::test::octets(m.bytes()));
        ASSERT_TRUE(film.has_value());
        const Police* p = film->caracteres.trouver<Police>(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nom, "Carre");
        EXPECT_TRUE(p->gras);
        EXPECT_FALSE(p->italique);
        const double unite = c.version >= 3 ? 20 : 1;
        EXPECT_EQ(p->unitesParEm, 1024 * unite);
        EXPECT_EQ(p->avecDisposition, c.layout);
        ASSERT_EQ(p->glyphes.size(), 3u);
        for (const auto& g : f.glyphs) {
            const Glyphe* lu = p->glyphePour(g.code);
            ASSERT_NE(lu, nullptr) << int(g.code);
            EXPECT_EQ(lu->contours.empty(), g.code == u' ');
            EXPECT_EQ(lu->avance, c.layout ? g.advance * unite : 0);
        }
        EXPECT_EQ(p->ascendante, c.layout ? 800 * unite : 0);
    }
    // A device font's tag names a face and holds no glyph, its tables cut after their count.
    brv::swf::BitWriter appareil;
    appareil.u8(0);
    appareil.u8(0);
    appareil.u8(5);
    appareil.bytes("Arial");
    appareil.u16(0);
    brv::swf::Movie m(10, 10, 12);
    const auto id = m.defineRaw(CodeBalise::DefineFont2, appareil.data());
    m.showFrame();
    const auto film = lireFilm(brv::test::octets(m.bytes()));
    ASSERT_TRUE(film.has_value());
    const Police* p = film->caracteres.trouver<Police>(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nom, "Arial");
    EXPECT_TRUE(p->glyphes.empty());
}

TEST(ContenuFilm, OldMoviesHoldTextsInTheWindowsCodePage) {
    EXPECT_EQ(versUtf8("caf\xE9 \x80", 5), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(versUtf8("caf\xC3\xA9", 6), "caf\xC3\xA9");
}

} // namespace
