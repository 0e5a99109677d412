// Texts, bitmaps and buttons as the preview paints them.
#include "films_test.hpp"
#include "pixels_test.hpp"
#include "preview/disposition_texte.hpp"
#include "preview/images_film.hpp"
#include "preview/peintre_film.hpp"
#include "preview/police_appareil.hpp"
#include "preview/texte_film.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_ecriture.hpp"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <zlib.h>

using brv::test::ecart;

namespace {

using namespace brv::flash;
using brv::PeintreFilm;
using brv::swf::BitWriter;

QImage peindre(const std::string& fichier, QSize taille = {100, 60}, bool lisse = true) {
    const std::vector<std::uint8_t> octets(fichier.begin(), fichier.end());
    auto film = lireFilm(octets);
    if (!film) throw std::runtime_error("film illisible");
    JoueurFilm l(std::move(*film));
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PeintreFilm(l.film()).dessiner(p, l.racine(),
                                   PeintreFilm::transformationScene(l.film().scene, QSizeF(taille)),
                                   lisse ? brv::Qualite::haute : brv::Qualite::basse);
    return image;
}

void matriceIdentite(BitWriter& w) {
    w.ub(0, 1);
    w.ub(0, 1);
    w.ub(0, 5);
    w.align();
}

// One glyph: a square of side `cote` font units standing on the baseline.
std::string glyphe(int cote) {
    BitWriter w;
    const int bits = brv::swf::bitsSigned(cote) + 1;
    w.ub(1, 4); // fill bits
    w.ub(0, 4); // line bits
    w.ub(0, 1);
    w.ub(0x05, 5); // fill1 and move
    w.ub(static_cast<std::uint32_t>(bits), 5);
    w.sb(0, bits);
    w.sb(-cote, bits);
    w.ub(1, 1);
    const auto trait = [&](bool vertical, int d) {
        w.ub(1, 1);
        w.ub(1, 1);
        w.ub(static_cast<std::uint32_t>(bits - 2), 4);
        w.ub(0, 1);
        w.ub(vertical ? 1 : 0, 1);
        w.sb(d, bits);
    };
    trait(false, cote);
    trait(true, cote);
    trait(false, -cote);
    trait(true, -cote);
    w.ub(0, 6);
    w.align();
    return w.data();
}

// A font of one glyph for 'A' (DefineFont2, 1024 units to the em, or DefineFont3, 20480),
// and a static text drawing it 40 px high, baseline at y = 50 px, origin at x = 20 px.
std::string filmGlyphe(int versionPolice) {
    brv::swf::Movie m(100, 60, 12, 8);
    const int unites = versionPolice == 3 ? 20480 : 1024;
    const std::string forme = glyphe(unites * 800 / 1024);
    BitWriter police;
    police.u8(0);
    police.u8(0);
    police.u8(5);
    police.bytes("Carre");
    police.u16(1);
    police.u16(4);
    police.u16(static_cast<std::uint16_t>(4 + forme.size()));
    police.bytes(forme);
    police.u8('A');
    const auto idPolice =
        m.defineRaw(versionPolice == 3 ? CodeBalise::DefineFont3 : CodeBalise::DefineFont2, police.data());
    BitWriter texte;
    brv::swf::writeRect(texte, {0, 2000, 0, 1200});
    matriceIdentite(texte);
    texte.u8(1);  // glyph bits
    texte.u8(16); // advance bits
    texte.u8(0x8F);
    texte.u16(idPolice);
    brv::swf::writeRgb(texte, {200, 30, 40});
    texte.u16(400);  // x
    texte.u16(1000); // y
    texte.u16(800);  // height
    texte.u8(1);
    texte.ub(0, 1);
    texte.sb(700, 16);
    texte.align();
    texte.u8(0);
    m.place(1, m.defineRaw(CodeBalise::DefineText, texte.data()));
    m.showFrame();
    return m.bytes();
}

TEST(ContenuPeint, GlyphIsDrawnWhereItStandsInItsColourWhateverTheFontsUnits) {
    for (const int version : {2, 3}) {
        SCOPED_TRACE(version);
        const QImage image = peindre(filmGlyphe(version));
        // The square covers x 20..51.25 and y 18.75..50 pixels.
        EXPECT_EQ(image.pixel(35, 35), qRgb(200, 30, 40));
        EXPECT_EQ(image.pixel(21, 20), qRgb(200, 30, 40));
        EXPECT_EQ(image.pixel(50, 49), qRgb(200, 30, 40));
        for (const QPoint dehors :
             {QPoint(18, 35), QPoint(53, 35), QPoint(35, 17), QPoint(35, 51), QPoint(80, 10)})
            EXPECT_EQ(image.pixel(dehors), qRgb(255, 255, 255)) << dehors.x() << "," << dehors.y();
    }
}

std::uint16_t rectangle(brv::swf::Movie& m, brv::swf::Rgb c) {
    brv::swf::Shape s;
    s.use(s.fill(brv::swf::opaque(c)), 0)
        .rectangle({brv::swf::twips(10), brv::swf::twips(50), brv::swf::twips(10), brv::swf::twips(40)});
    return m.define(s);
}

// Buttons show their up state only; DefineButtonCxform recolours a DefineButton.
TEST(ContenuPeint, ButtonsShowTheirUpStateWithTheirColourTransform) {
    for (const bool version2 : {true, false}) {
        SCOPED_TRACE(version2);
        brv::swf::Movie m(100, 60, 12, 8);
        const auto haut = rectangle(m, {255, 0, 0});
        const auto survol = rectangle(m, {0, 0, 255});
        BitWriter b;
        if (version2) {
            b.u8(0);
            b.u16(0);
        }
        for (const auto& [etat, caractere] : {std::pair{0x01, haut}, std::pair{0x02, survol}}) {
            b.u8(static_cast<std::uint8_t>(etat));
            b.u16(caractere);
            b.u16(static_cast<std::uint16_t>(etat));
            matriceIdentite(b);
            if (version2) brv::swf::ColorTransform{}.write(b);
        }
        b.u8(0);
        if (!version2) b.u8(0); // actions end
        const auto bouton =
            m.defineRaw(version2 ? CodeBalise::DefineButton2 : CodeBalise::DefineButton, b.data());
        if (!version2) {
            // Red taken away, green added: the up state turns green.
            BitWriter c;
            c.u16(bouton);
            c.ub(1, 1);
            c.ub(0, 1);
            c.ub(10, 4);
            c.sb(-255, 10);
            c.sb(255, 10);
            c.sb(0, 10);
            c.align();
            m.rawTag(CodeBalise::DefineButtonCxform, c.data());
        }
        m.place(1, bouton);
        m.showFrame();
        const QImage image = peindre(m.bytes());
        EXPECT_EQ(image.pixel(30, 25), version2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    }
}

// The edges of a square from (x, y), styles given: fill 1 and no line when `avecStyle`, a
// bare move otherwise (the end shape of a morph carries no styles).
std::string bordsCarre(int x, int y, int cote, bool avecStyle) {
    BitWriter w;
    const int bits =
        std::max({brv::swf::bitsSigned(x), brv::swf::bitsSigned(y), brv::swf::bitsSigned(cote)}) + 1;
    w.ub(avecStyle ? 1 : 0, 4);
    w.ub(0, 4);
    w.ub(0, 1);
    w.ub(avecStyle ? 0x05 : 0x01, 5);
    w.ub(static_cast<std::uint32_t>(bits), 5);
    w.sb(x, bits);
    w.sb(y, bits);
    if (avecStyle) w.ub(1, 1);
    for (const auto& [vertical, d] :
         {std::pair{false, cote}, std::pair{true, cote}, std::pair{false, -cote}, std::pair{true, -cote}}) {
        w.ub(1, 1);
        w.ub(1, 1);
        w.ub(static_cast<std::uint32_t>(bits - 2), 4);
        w.ub(0, 1);
        w.ub(vertical ? 1 : 0, 1);
        w.sb(d, bits);
    }
    w.ub(0, 6);
    w.align();
    return w.data();
}

// A 20 px square, red at (10, 10) px moving to (70, 10) px and turning blue.
TEST(ContenuPeint, MorphShapeIsDrawnAtTheRatioPlaced) {
    struct Cas {
        std::uint16_t ratio;
        int x;
        QRgb couleur;
    };
    for (const Cas c :
         {Cas{0, 20, qRgb(255, 0, 0)}, Cas{32768, 50, qRgb(128, 0, 127)}, Cas{65535, 80, qRgb(0, 0, 255)}}) {
        SCOPED_TRACE(c.ratio);
        brv::swf::Movie m(100, 60, 12, 8);
        BitWriter corps;
        brv::swf::writeRect(corps, {200, 600, 200, 600});
        brv::swf::writeRect(corps, {1400, 1800, 200, 600});
        BitWriter styles;
        styles.u8(1);
        styles.u8(0);
        brv::swf::writeRgba(styles, {255, 0, 0, 255});
        brv::swf::writeRgba(styles, {0, 0, 255, 255});
        styles.u8(0);
        const std::string debut = bordsCarre(200, 200, 400, true);
        corps.u32(static_cast<std::uint32_t>(styles.data().size() + debut.size()));
        corps.bytes(styles.data());
        corps.bytes(debut);
        corps.bytes(bordsCarre(1400, 200, 400, false));
        const auto id = m.defineRaw(CodeBalise::DefineMorphShape, corps.data());
        BitWriter place;
        place.u8(0x16); // ratio, matrix, character
        place.u16(1);
        place.u16(id);
        matriceIdentite(place);
        place.u16(c.ratio);
        m.rawTag(CodeBalise::PlaceObject2, place.data());
        m.showFrame();
        const QImage image = peindre(m.bytes());
        EXPECT_LE(ecart(image.pixel(c.x, 20), c.couleur), 1);
        for (const int ailleurs : {20, 50, 80})
            if (ailleurs != c.x) {
                EXPECT_EQ(image.pixel(ailleurs, 20), qRgb(255, 255, 255)) << ailleurs;
            }
    }
}

// A bitmap drawn once is read clamped to its edge: where its right edge runs through a pixel
// whose centre lies beyond it, the pixel takes some of the right column's colour, never the
// left one's (as it would if the bitmap were read repeating).
TEST(ContenuPeint, ABitmapDrawnOnceIsReadClampedToItsEdge) {
    brv::swf::Movie m(100, 60, 12, 8);
    // 2 x 2 pixels, 32-bit ARGB: red on the left, blue on the right.
    std::string pixels;
    for (int y = 0; y < 2; ++y)
        pixels += std::string("\xff\xff\x00\x00\xff\x00\x00\xff", 8);
    uLongf taille = compressBound(static_cast<uLong>(pixels.size()));
    std::string compresse(taille, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(compresse.data()), &taille,
                       reinterpret_cast<const Bytef*>(pixels.data()), static_cast<uLong>(pixels.size())),
              Z_OK);
    BitWriter sansPerte;
    sansPerte.u8(5);
    sansPerte.u16(2);
    sansPerte.u16(2);
    sansPerte.bytes(std::string_view(compresse.data(), taille));
    const auto bitmap = m.defineRaw(CodeBalise::DefineBitsLossless2, sansPerte.data());
    BitWriter forme;
    brv::swf::writeRect(forme, {0, 40, 0, 40});
    forme.u8(1);
    forme.u8(0x43); // a bitmap drawn once, not smoothed
    forme.u16(bitmap);
    forme.ub(1, 1); // scale 20: one pixel a texel
    forme.ub(24, 5);
    forme.sb(20 << 16, 24);
    forme.sb(20 << 16, 24);
    forme.ub(0, 1);
    forme.ub(0, 5);
    forme.align();
    forme.u8(0);
    forme.bytes(bordsCarre(0, 0, 40, true));
    const auto id = m.defineRaw(CodeBalise::DefineShape, forme.data());
    BitWriter place;
    place.u8(0x06); // matrix, character
    place.u16(1);
    place.u16(id);
    place.ub(0, 1);
    place.ub(0, 1);
    place.ub(10, 5);
    place.sb(206, 10); // 10.3 px
    place.sb(200, 10);
    place.align();
    m.rawTag(CodeBalise::PlaceObject2, place.data());
    m.showFrame();
    const QImage image = peindre(m.bytes());
    EXPECT_GT(qRed(image.pixel(10, 11)), qBlue(image.pixel(10, 11)));
    EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 255));
    const QRgb bord = image.pixel(12, 11);
    EXPECT_GT(qBlue(bord), qRed(bord) + 40) << std::hex << bord;
}

struct ChampTexte {
    std::string html;
    bool retourLigne = false;
};

// A 200 x 60 px bordered HTML edit text drawn with the device's sans-serif font, 20 px, blue.
std::string filmChamp(const ChampTexte& champ) {
    brv::swf::Movie m(200, 60, 12, 8);
    BitWriter police;
    police.u8(0);
    police.u8(0);
    police.u8(5);
    police.bytes("_sans");
    police.u16(0);
    police.u16(2);
    const auto idPolice = m.defineRaw(CodeBalise::DefineFont2, police.data());
    BitWriter t;
    brv::swf::writeRect(t, {0, 4000, 0, 1200});
    t.u8(static_cast<std::uint8_t>(0x80 | 0x20 | 0x04 | 0x01 | (champ.retourLigne ? 0x40 : 0)));
    t.u8(0x08 | 0x02); // border, HTML
    t.u16(idPolice);
    t.u16(400);
    brv::swf::writeRgba(t, {0, 0, 255, 255});
    t.string("");
    t.string(champ.html);
    m.place(1, m.defineRaw(CodeBalise::DefineEditText, t.data()));
    m.showFrame();
    return m.bytes();
}

// The box that the field's blue text covers, in pixels.
QRect encreBleue(const QImage& image) {
    QRect r;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) - qRed(p) > 60) r = r.united(QRect(x, y, 1, 1));
        }
    return r;
}

TEST(ContenuPeint, EditTextsAlignWrapAndKeepTheirBorder) {
    const QSize taille(200, 60);
    const QImage gauche = peindre(filmChamp({"<p align=\"left\">ab</p>"}), taille);
    EXPECT_EQ(gauche.pixel(0, 30), qRgb(0, 0, 0));         // border
    EXPECT_EQ(gauche.pixel(100, 50), qRgb(255, 255, 255)); // background
    const QRect g = encreBleue(gauche);
    ASSERT_FALSE(g.isEmpty());
    EXPECT_LT(g.left(), 10);
    EXPECT_LT(g.right(), 60);

    const QRect d = encreBleue(peindre(filmChamp({"<p align=\"right\">ab</p>"}), taille));
    ASSERT_FALSE(d.isEmpty());
    EXPECT_GT(d.right(), 185);
    EXPECT_GT(d.left(), 140);
    const QRect c = encreBleue(peindre(filmChamp({"<p align=\"center\">ab</p>"}), taille));
    ASSERT_FALSE(c.isEmpty());
    EXPECT_NEAR((c.left() + c.right()) / 2.0, 100, 6);

    // Word wrap sends the words that do not fit to the next lines; without it they run on.
    const std::string long_ = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";
    const QRect avec = encreBleue(peindre(filmChamp({long_, true}), taille));
    const QRect sans = encreBleue(peindre(filmChamp({long_, false}), taille));
    EXPECT_GT(avec.bottom(), 32);
    EXPECT_LT(sans.bottom(), 30);
    EXPECT_GT(sans.right(), 190);
    EXPECT_LT(avec.right(), 197);

    // A character the default face lacks (a star) comes from the face the system falls back
    // on, rather than being left out.
    EXPECT_FALSE(encreBleue(peindre(filmChamp({"\xe2\x98\x85"}), taille)).isEmpty());
}

// Two halves, orange and teal, encoded as JPEG by Qt.
QByteArray jpegDeuxMoities(int largeur, int hauteur) {
    QImage source(largeur, hauteur, QImage::Format_RGB32);
    source.fill(QColor(240, 140, 20));
    QPainter(&source).fillRect(largeur / 2, 0, largeur - largeur / 2, hauteur, QColor(20, 150, 140));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    source.save(&tampon, "JPEG", 95);
    return octets;
}

TEST(ContenuPeint, JpegBitmapsDecodeWithinTolerance) {
    const QByteArray jpeg = jpegDeuxMoities(40, 30);
    const std::string donnees(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
    std::vector<std::uint8_t> alpha(40 * 30, 255);
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            alpha[static_cast<std::size_t>(y * 40 + x)] = 0;
    // The top of the orange half partly opaque.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            alpha[static_cast<std::size_t>(y * 40 + x)] = 200;
    uLongf n = compressBound(static_cast<uLong>(alpha.size()));
    std::string alphaZ(n, '\0');
    compress2(reinterpret_cast<Bytef*>(alphaZ.data()), &n, alpha.data(), static_cast<uLong>(alpha.size()), 9);
    alphaZ.resize(n);

    struct Cas {
        const char* nom;
        CodeBalise code;
        std::string corps;
        bool transparente;
    };
    BitWriter j3;
    j3.u32(static_cast<std::uint32_t>(donnees.size()));
    j3.bytes(donnees);
    j3.bytes(alphaZ);
    const std::vector<Cas> cas{
        {"JPEG2", CodeBalise::DefineBitsJPEG2, donnees, false},
        // Old encoders put an end and a start marker first.
        {"JPEG2, faux début", CodeBalise::DefineBitsJPEG2, std::string("\xFF\xD9\xFF\xD8", 4) + donnees,
         false},
        // DefineBits with empty tables holds a whole JPEG.
        {"Bits", CodeBalise::DefineBits, donnees, false},
        {"JPEG3", CodeBalise::DefineBitsJPEG3, j3.data(), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        brv::swf::Movie m(10, 10, 12, 8);
        if (c.code == CodeBalise::DefineBits) m.rawTag(CodeBalise::JPEGTables, {});
        const auto id = m.defineRaw(c.code, c.corps);
        m.showFrame();
        const std::string s = m.bytes();
        const auto film = lireFilm(std::vector<std::uint8_t>(s.begin(), s.end()));
        ASSERT_TRUE(film.has_value());
        const brv::ImagesFilm images(film->caracteres);
        const QImage* im = images.image(id);
        ASSERT_NE(im, nullptr);
        ASSERT_EQ(im->size(), QSize(40, 30));
        EXPECT_LE(ecart(im->pixel(8, 15), qRgb(240, 140, 20)), 6);
        EXPECT_EQ(qAlpha(im->pixel(8, 15)), 255);
        if (c.transparente) {
            EXPECT_EQ(im->pixel(32, 15), 0u);
            // The JPEG's colours are taken as already multiplied by the opacity plane, each kept
            // to its opacity: orange at 200 is (200, 140, 20) as stored, not (188, 110, 16).
            const QRgb brut = reinterpret_cast<const QRgb*>(
                im->convertToFormat(QImage::Format_ARGB32_Premultiplied).constScanLine(5))[8];
            EXPECT_EQ(qAlpha(brut), 200);
            EXPECT_LE(ecart(qRgb(qRed(brut), qGreen(brut), qBlue(brut)), qRgb(200, 140, 20)), 6);
        } else {
            EXPECT_LE(ecart(im->pixel(32, 15), qRgb(20, 150, 140)), 6);
        }
    }
}

// A JPEG whose header claims another size than the one counted is not decoded.
TEST(ContenuPeint, JpegWhoseSizeDiffersFromTheCountedOneIsNotDecoded) {
    const QByteArray jpeg = jpegDeuxMoities(40, 30);
    ImageBitmap im;
    im.format = FormatImage::jpeg;
    im.octets.assign(jpeg.begin(), jpeg.end());
    im.largeur = 40;
    im.hauteur = 30;
    EXPECT_FALSE(brv::ImagesFilm::decoder(im).isNull());
    im.largeur = 20;
    EXPECT_TRUE(brv::ImagesFilm::decoder(im).isNull());
}

} // namespace

namespace style_runs {

// Words of one field in runs of different styles: every word is laid out once, in its run's
// format, each run starting where the one before it ends, the space between them kept. A device
// font steps by whole pixels: each glyph's advance cut to twips, then rounded to the pixel.
TEST(ContenuPeint, StyleRunsKeepEveryWordInItsFormatOneAfterTheOther) {
    brv::flash::Bibliotheque contenu;
    brv::flash::TexteEdition champ;
    champ.id = 1;
    champ.limites = {0, 4000, 0, 1000};
    champ.html = true;
    champ.multiligne = true;
    champ.texte = "<p>un <b>deux trois</b> <i>quatre</i><font color=\"#ff0000\">cinq</font></p>";
    contenu.definir(1, champ);
    const brv::DispositionTexte disposition(contenu);
    const auto lignes = disposition.disposer(champ);
    ASSERT_EQ(lignes.size(), 1u);
    QString texte;
    for (const auto& piece : lignes[0].pieces)
        texte += piece.texte;
    EXPECT_EQ(texte, "un deux trois quatrecinq");
    const auto& pieces = lignes[0].pieces;
    ASSERT_GE(pieces.size(), 5u);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        SCOPED_TRACE(pieces[i].texte.toStdString());
        const brv::PoliceAppareil police(brv::DispositionTexte::policeSysteme(pieces[i - 1].format));
        double fin = pieces[i - 1].x;
        for (const QChar ch : pieces[i - 1].texte) {
            const auto* g = police.glyphe(ch.unicode());
            ASSERT_NE(g, nullptr);
            const double twips =
                std::trunc(static_cast<float>(g->avance) *
                           static_cast<float>(pieces[i - 1].format.taille / police.unitesParEm()));
            fin += std::round(twips / 20) * 20;
        }
        EXPECT_NEAR(pieces[i].x, fin, 0.01);
        EXPECT_EQ(std::fmod(pieces[i].x - pieces[0].x, 20.0), 0.0);
        const bool gras = pieces[i].texte.startsWith("deux") || pieces[i].texte.startsWith("trois");
        EXPECT_EQ(pieces[i].format.gras, gras);
        EXPECT_EQ(pieces[i].format.italique, pieces[i].texte.startsWith("quatre"));
        EXPECT_EQ(pieces[i].format.couleur.r, pieces[i].texte == "cinq" ? 255 : 0);
    }
}

} // namespace style_runs

namespace traits_sans_echelle {

// DefineShape4 body (after its id): one straight stroke from (0, 0) to (2000, 0) twips, 40
// twips wide, black, with the no-scale flags given.
std::string traitDroit(bool sansH, bool sansV) {
    BitWriter w;
    const brv::swf::Rect bornes{-40, 2040, -40, 40};
    brv::swf::writeRect(w, bornes); // shape bounds
    brv::swf::writeRect(w, bornes); // edge bounds
    w.u8(sansH || sansV ? 0x02 : 0x01);
    w.u8(0); // no fill style
    w.u8(1); // one line style
    w.u16(40);
    w.ub(0, 2); // round caps
    w.ub(0, 2); // round joins
    w.ub(0, 1); // no fill
    w.ub(sansH ? 1 : 0, 1);
    w.ub(sansV ? 1 : 0, 1);
    w.ub(0, 1); // no pixel hinting
    w.ub(0, 5);
    w.ub(0, 1);
    w.ub(0, 2);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(255);
    w.ub(0, 4); // fill bits
    w.ub(1, 4); // line bits
    w.ub(0, 1);
    w.ub(0x09, 5); // line style and move
    w.ub(2, 5);
    w.sb(0, 2);
    w.sb(0, 2);
    w.ub(1, 1); // line 1
    w.ub(1, 1); // an edge,
    w.ub(1, 1); // straight
    w.ub(12 - 2, 4);
    w.ub(0, 1); // not general: horizontal
    w.ub(0, 1);
    w.sb(2000, 12);
    w.ub(0, 6);
    w.align();
    return w.data();
}

// How wide the stroke is along row `y`: its ink, summed over the row.
double encreSurLaLigne(const QImage& image, int y) {
    double encre = 0;
    for (int x = 0; x < image.width(); ++x)
        encre += (255 - qRed(image.pixel(x, y))) / 255.0;
    return encre;
}

// Under a matrix that turns the stroke by 30 degrees, then stretches it three times vertically
// (a skew: its columns are no longer square to each other), the stroke runs along the first
// column, (0.87, 1.5), 1.73 long, and the second is (-0.5, 2.6), 2.65 long. NoHScale keeps
// the vertical scale alone, the second column's length: a round pen 5.3 pixels wide; NoVScale
// the first's: 3.5 pixels; both flags the stage's: 2 pixels. Across a row, the steep stroke is
// as wide as that divided by the sine of its slope, 0.87. Without anti-aliasing the player's
// stroker reads no flag: the stroke, 2 pixels wide in the shape, is stretched with it, and a
// row crosses the parallelogram its columns span over det / 1.5 = 6 / 1.5 = 4 pixels.
TEST(ContenuPeint, NoScaleStrokesUnderASkewKeepTheScaleTheirFlagsLeave) {
    struct Cas {
        bool sansH, sansV, lisse;
        double largeur;
    };
    const Cas cas[] = {{true, false, true, 5.29 / 0.866}, {false, true, true, 3.46 / 0.866},
                       {true, true, true, 2 / 0.866},     {true, false, false, 4},
                       {false, true, false, 4},           {true, true, false, 4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.sansH) + std::to_string(c.sansV) + std::to_string(c.lisse));
        brv::swf::Movie m(100, 100, 12);
        const auto id = m.defineRaw(brv::flash::CodeBalise::DefineShape4, traitDroit(c.sansH, c.sansV));
        brv::swf::Placement p;
        p.character = id;
        p.matrix =
            brv::swf::Matrix::translation(brv::swf::twips(20), brv::swf::twips(10)).scale(1, 3).rotate(30);
        m.place(p);
        m.showFrame();
        const QImage image = peindre(m.bytes(), {100, 100}, c.lisse);
        EXPECT_NEAR(encreSurLaLigne(image, 50), c.largeur, 0.5);
    }
}

} // namespace traits_sans_echelle
