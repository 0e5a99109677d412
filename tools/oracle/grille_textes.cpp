/*
 * Builds movies whose text fields vary in font encoding, in the face a run asks for, in inline
 * formats and in field flags. Each case opens a movie with film(), embeds its faces, passes fields
 * made by champTexte() to poser(), then shows the frame and writes the file. Font ids are valid
 * only in the movie that defined them, so the faces come first. The depth counter is shared by the
 * whole file: film() resets it and poser() advances it, so one movie has to be filled before the
 * next is opened.
 */
#include "oracle/grille_textes.hpp"

#include "oracle/films_oracle.hpp"
#include "oracle/polices_oracle.hpp"
#include "swf/movie.hpp"
#include "swf/text.hpp"

#include <array>
#include <functional>
#include <initializer_list>

namespace brv::oracle {
namespace {

const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
// Unlike a plain alphabet it holds &, <, > and the double quote, which the entity case displays as
// text. Rows that need a no-break space, a bullet or a tab add it themselves.
const std::string lettres =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzéèàçùâêô0123456789 .,;:!?'-&<>\"";

// `nom` is the name written into the font's tag, which a run's face attribute is matched against.
// The four sans entries share it, so only `gras` and `italique` tell them apart.
struct Face {
    const char* fichier;
    const char* nom;
    bool gras, italique;
};
const Face kSans{"DejaVuSans.ttf", "DejaVu Sans", false, false};
const Face kSansGras{"DejaVuSans-Bold.ttf", "DejaVu Sans", true, false};
const Face kSansItalique{"DejaVuSans-Oblique.ttf", "DejaVu Sans", false, true};
const Face kSansGrasItalique{"DejaVuSans-BoldOblique.ttf", "DejaVu Sans", true, true};
const Face kSerif{"DejaVuSerif.ttf", "DejaVu Serif", false, false};

// One embedded face under `nom` (its own when empty), holding the glyphs of `caracteres`.
std::uint16_t definir(swf::Movie& film, const Face& f, const swf::FontEncoding& codage = {},
                      const std::string& caracteres = lettres, const std::string& nom = {}) {
    const auto police =
        policeDepuisFichier(dejavu + f.fichier, nom.empty() ? f.nom : nom, f.gras, f.italique, caracteres);
    // The tag code and the body have to agree on the version, so both come from the same `codage`:
    // 2 gives a DefineFont2 and 3 a DefineFont3.
    return film.defineRaw(codage.version >= 3 ? flash::CodeBalise::DefineFont3
                                              : flash::CodeBalise::DefineFont2,
                          swf::defineFontBody(police, codage));
}

// The four faces of DejaVu Sans in one encoding; the regular one's id.
std::uint16_t famille(swf::Movie& film, const swf::FontEncoding& codage = {}) {
    const auto id = definir(film, kSans, codage);
    // These ids are dropped: a run reaches the bold and italic faces through the family name and
    // its style, while the field itself names only the regular face.
    for (const Face& f : {kSansGras, kSansItalique, kSansGrasItalique})
        definir(film, f, codage);
    return id;
}

// The depth of the last field placed in the movie being written.
std::uint16_t profondeur = 0;

// Defines the field in `film` but places it on `ligne`, which may be the movie itself or a
// sprite's timeline, since sprites draw on the movie's characters. The counter is raised first, so
// the first field after film() sits at depth 1, and later fields go above earlier ones.
void poser(swf::Timeline& ligne, swf::Movie& film, const swf::EditText& t, int x, int y) {
    const auto id = film.defineRaw(flash::CodeBalise::DefineEditText, swf::defineEditTextBody(t));
    ligne.place(++profondeur, id, swf::Matrix::translation(swf::twips(x), swf::twips(y)));
}

// Restarts the depths for the movie it returns. Opening a second movie while the first is still
// being filled would make poser() hand out depths already taken in the first.
swf::Movie film(int largeur, int hauteur) {
    profondeur = 0;
    swf::Movie f(largeur, hauteur, 12);
    f.background({255, 255, 255});
    return f;
}

// Asks for all four styles, regular, bold, italic and both together, so each face of the family is
// used at least once.
const char* const kStyles = "<p>Un <b>mot gras</b> puis <i>italique</i> et normal</p>"
                            "<p><b>Gras</b> au début, <i>italique</i>, <b><i>les deux</i></b> fin</p>";

// The same styled lines and wrapped words in each way a font's tag may be laid out.
void codages(const std::filesystem::path& dossier) {
    // The first value is the version definir() reads to choose the tag. The two variants of
    // version 2 differ only in the flags that follow it.
    const swf::FontEncoding f3{}, f2{2, true, true, true, {}}, f2Etroit{2, true, false, false, {}},
        f3Etroit{3, true, false, true, {}};
    // The encodings of the regular, bold, italic and bold italic faces.
    const std::pair<const char*, std::array<swf::FontEncoding, 4>> cas[] = {
        {"f3", {f3, f3, f3, f3}},
        {"f2", {f2, f2, f2, f2}},
        {"f2_etroit", {f2Etroit, f2Etroit, f2Etroit, f2Etroit}},
        {"f3_etroit", {f3Etroit, f3Etroit, f3Etroit, f3Etroit}},
        {"mixte", {f3, f2Etroit, f2, f3Etroit}},
    };
    // The "mixte" row puts bold and italic in DefineFont2 tags and bold italic in a DefineFont3,
    // so one line of kStyles crosses from one kind of tag to the other.
    for (const auto& [nom, codage] : cas) {
        auto f = film(330, 120);
        // The indices follow the order of the table's columns: regular, bold, italic, bold italic.
        const auto sans = definir(f, kSans, codage[0]);
        definir(f, kSansGras, codage[1]);
        definir(f, kSansItalique, codage[2]);
        definir(f, kSansGrasItalique, codage[3]);
        poser(f, f, champTexte(sans, 320, 50, kStyles, true), 5, 3);
        // The same words at two widths, 62 and 80, each as plain text and then as HTML, so a
        // difference in wrapping can be put down to the width or to the markup.
        poser(f, f, champTexte(sans, 62, 55, "Hello World", false), 5, 60);
        poser(f, f, champTexte(sans, 62, 55, "<p>Hello World</p>", true), 75, 60);
        poser(f, f, champTexte(sans, 80, 55, "Hello World", false), 145, 60);
        poser(f, f, champTexte(sans, 80, 55, "<p>Hello World</p>", true), 235, 60);
        f.showFrame();
        ecrireFilm(dossier, std::string("texte_codage_") + nom, f);
    }
}

// Runs choosing their face by name and style, where the movie holds that face, part of it, or
// none of it.
void faces(const std::filesystem::path& dossier) {
    struct Cas {
        const char* nom;
        // A function rather than an id, because the faces have to be defined anew in each case's
        // movie.
        std::function<std::uint16_t(swf::Movie&)> polices; // the field's own font
        const char* html;
    };
    const Cas cas[] = {
        {"serif",
         [](swf::Movie& f) {
             const auto id = famille(f);
             // Only the regular serif is embedded, so the bold and italic runs inside the serif
             // text ask for styles that the movie holds in DejaVu Sans alone.
             definir(f, kSerif);
             return id;
         },
         "<p>Sans <font face=\"DejaVu Serif\">Serif <b>gras</b> puis <i>penché</i> fin</font> retour</p>"
         "<p><font face=\"DejaVu Serif\">Tout serif</font> et sans</p>"},
        {"sans_gras",
         [](swf::Movie& f) {
             // With neither bold nor bold italic embedded, two of the styles in kStyles have no
             // face of their own.
             const auto id = definir(f, kSans);
             definir(f, kSansItalique);
             return id;
         },
         kStyles},
        {"gras_partiel",
         [](swf::Movie& f) {
             const auto id = definir(f, kSans);
             // The bold face holds only G, r, a and s. The run "Gras" is covered whole, while "mot
             // gras" finds r, a and s but not m, o, t, the space or the small g.
             definir(f, kSansGras, {}, "Gras");
             definir(f, kSansItalique);
             return id;
         },
         kStyles},
        {"casse", [](swf::Movie& f) { return famille(f); },
         "<p><font face=\"dejavu sans\">Un <b>mot gras</b></font> puis <font face=\"DEJAVU "
         "SANS\"><i>penché</i> "
         "fin</font></p>"},
        {"champ_gras",
         [](swf::Movie& f) {
             definir(f, kSans);
             // The field's own font is this partial bold face, not the regular one. It covers
             // "Gras au", but "puis" already needs a p and an i that it lacks.
             const auto gras = definir(f, kSansGras, {}, "Gras débutn");
             definir(f, kSansItalique);
             return gras;
         },
         "<p>Gras au <i>début</i> puis normal <b>Gras</b> fin</p><p>Une ligne sans style</p>"},
        {"inconnue", [](swf::Movie& f) { return famille(f); },
         "<p>Avant <font face=\"Nulle Part\">absente</font> après <b>gras</b></p>"
         "<p><font face=\"_sans\">Appareil</font> puis embarquée</p>"},
    };
    for (const auto& c : cas) {
        auto f = film(330, 60);
        // Runs before poser() so that the font tags precede the field that refers to them.
        const auto id = c.polices(f);
        poser(f, f, champTexte(id, 320, 50, c.html, true), 5, 3);
        f.showFrame();
        ecrireFilm(dossier, std::string("texte_face_") + c.nom, f);
    }
}

// Formats inside a line: glyphs the font lacks, letter spacing, sizes, entities, spaces at the
// edges of runs, leading, margins and kerning.
void formats(const std::filesystem::path& dossier) {
    // Rows that stop after `champs` get the default field size of 320 by 50.
    struct Cas {
        const char* nom;
        std::string caracteres; // the glyphs the faces embed
        swf::FontEncoding codage;
        std::vector<std::pair<std::string, bool>> champs; // text, HTML
        int largeur = 320, hauteur = 50;
    };
    // Lacks both cases of the letter o and the capital W, so "Hello World" misses three of its
    // glyphs and "bonjour" two.
    const std::string sansO = "ABCDEFGHIJKLMNPQRSTUVXYZabcdefghijklmnpqrstuvwxyz .,";
    // Made apart from the table: in it, the cross compiler's optimiser takes the pairs for unset.
    swf::FontEncoding crenage;
    // Each pair occurs in the row's text, "AVA Toto Wo": AV, VA, To and Wo. The negative values
    // draw the letters closer.
    crenage.kerning = {{'A', 'V', -150}, {'V', 'A', -150}, {'T', 'o', -200}, {'W', 'o', -120}};
    // The first row removes the space by its position in `lettres`; were there none, erase() would
    // throw. The other rows take `lettres`, alone or with the extra character their text needs,
    // except the one built on `sansO`.
    const Cas cas[] = {
        {"sans_espace",
         std::string(lettres).erase(lettres.find(' '), 1),
         {},
         {{"Hello World", false}, {"<p>Hello <b>World</b></p>", true}},
         70,
         22},
        {"glyphe_absent",
         sansO,
         {},
         {{"Hello World, bonjour", false}, {"<p>Hello <b>World</b> bonjour</p>", true}}},
        {"lettres_espacees",
         lettres,
         {},
         {{"<p><font letterspacing=\"3\">Hello</font> World <font letterspacing=\"-1\">serré</font></p>",
           true},
          {"<textformat letterspacing=\"2\"><p>Espacé <b>gras</b> fin</p></textformat>", true}}},
        {"tailles",
         lettres,
         {},
         {{"<p>Petit <font size=\"20\">grand</font> et <font size=\"+6\">plus</font> ou <font "
           "size=\"-4\">moins</font> "
           "fin</p>",
           true}},
         320,
         60},
        {"entites",
         lettres + "\u00A0",
         {},
         {{"<p>&lt;b&gt;pas gras&lt;/b&gt; &amp; &quot;cité&quot; &#233;t&#xE9; A&nbsp;B &inconnu; fin</p>",
           true}}},
        {"espaces_runs",
         lettres,
         {},
         {{"<p>mot<b> gras </b>suite <i> penché</i> fin Gr<b>as</b>sement long</p>", true},
          {"<p>Un  deux   trois <b>quatre</b>  cinq</p>", true}},
         150,
         55},
        {"balises",
         lettres + "•",
         {},
         {{"<P ALIGN=\"CENTER\"><FONT FACE=\"DejaVu Sans\" SIZE=\"14\" COLOR=\"#0000FF\" LETTERSPACING=\"0\" "
           "KERNING=\"0\">Majuscules <B>gras</B></FONT></P><p>lien <a href=\"x\">ici</a> et <span "
           "class=\"c\">span</span><br/>fin</p>",
           true},
          {"<p>avant</p><li>un</li><li>deux <b>gras</b></li><p>après</p>", true}},
         160,
         60},
        {"tabulations",
         lettres + "\t",
         {},
         {{"a\tbb\tccc\td\nabcdefghijk\tl", false}, {"<p>x\ty <b>gras</b>\tz</p>", true}},
         200,
         50},
        {"tirets",
         lettres,
         {},
         {{"Un mot-composé puis la-suite", false}, {"<p>Des tirets-dans <b>les-mots</b> gras</p>", true}},
         90,
         60},
        {"interligne",
         lettres,
         {},
         {{"<textformat leading=\"10\"><p>Ligne un</p><p>Ligne deux</p></textformat><p>Ligne trois</p>",
           true},
          {"<p>Un</p><p><font size=\"8\">petit</font></p><p>Trois</p>", true}},
         150,
         90},
        {"marges",
         lettres,
         {},
         {{"<textformat indent=\"20\" leftmargin=\"10\"><p>Retrait puis les mots suivants</p></textformat>",
           true},
          {"<textformat blockindent=\"15\" rightmargin=\"20\"><p>Bloc en retrait et marge</p></textformat>",
           true}},
         150,
         60},
        {"crenage", lettres, crenage, {{"<p>AVA Toto Wo</p>", true}}},
    };
    for (const auto& c : cas) {
        // One column per field: two fields 70 wide and 22 high give a movie of 170 by 32, with the
        // fields starting at 5 and 85.
        auto f = film(static_cast<int>(c.champs.size()) * (c.largeur + 10) + 10, c.hauteur + 10);
        // The three faces embed the same characters, so a glyph missing from one is missing from
        // the others too. No bold italic is defined, as no row combines the two styles.
        const auto id = definir(f, kSans, c.codage, c.caracteres);
        definir(f, kSansGras, c.codage, c.caracteres);
        definir(f, kSansItalique, c.codage, c.caracteres);
        int x = 5;
        for (const auto& [texte, html] : c.champs) {
            poser(f, f, champTexte(id, c.largeur, c.hauteur, texte, html), x, 5);
            x += c.largeur + 10;
        }
        f.showFrame();
        ecrireFilm(dossier, std::string("texte_") + c.nom, f);
    }
}

// Fields laid out by their flags: single line with or without wrap, alignment, inside sprites.
void champs(const std::filesystem::path& dossier) {
    {
        // The field's own layout: alignment, margins, indent and leading, plain and HTML.
        auto f = film(330, 130);
        const auto id = famille(f);
        // `t` is rebuilt by champTexte() before each new layout, so the alignment and margins set
        // here do not carry over to the next field.
        auto t = champTexte(id, 150, 60, "Centré par le champ et ses marges étroites", false);
        t.align = swf::TextAlign::Center;
        t.leftMargin = swf::twips(10);
        t.rightMargin = swf::twips(20);
        poser(f, f, t, 5, 5);
        t = champTexte(id, 150, 60, "<p>Retrait du champ</p><p>puis un <b>interligne</b> large</p>", true);
        t.indent = swf::twips(15);
        t.leading = swf::twips(6);
        poser(f, f, t, 170, 5);
        // Font id 0 leaves the field without a font of its own, so the face comes only from the
        // name in the <font> tag. The family still has to be embedded for that name to be found.
        t = champTexte(0, 150, 55,
                       "<p><font face=\"DejaVu Sans\">Sans police du champ <b>gras</b></font></p>", true);
        poser(f, f, t, 5, 70);
        // Plain text, so the line break is a newline character rather than a tag.
        t = champTexte(id, 150, 55, "Le texte simple aligné à droite\npar le champ", false);
        t.align = swf::TextAlign::Right;
        poser(f, f, t, 170, 70);
        f.showFrame();
        ecrireFilm(dossier, "texte_champ_disposition", f);
    }
    {
        // Fields that grow to fit their text.
        auto f = film(330, 130);
        const auto id = famille(f);
        auto t = champTexte(id, 60, 20, "Un texte plus large que le champ", false);
        t.autoSize = true;
        // champTexte() turns wrapping on. It is turned off here so that the field grows in width
        // to fit its line.
        t.wordWrap = false;
        poser(f, f, t, 5, 5);
        // Wrapping stays on, so the width holds at 100 and the field grows in height instead.
        t = champTexte(id, 100, 20, "Un texte en retour plus haut que le champ", false);
        t.autoSize = true;
        t.border = false; // its height is left to the text: its last pixel row is no rule here
        poser(f, f, t, 5, 40);
        // Here the alignment comes from the paragraph's tag, while the last field of this movie
        // takes it from its own flag.
        t = champTexte(id, 60, 20, "<p align=\"center\">Centré plus large</p>", true);
        t.autoSize = true;
        t.wordWrap = false;
        poser(f, f, t, 200, 5);
        t = champTexte(id, 60, 20, "Aligné à droite plus large", false);
        t.autoSize = true;
        t.wordWrap = false;
        t.align = swf::TextAlign::Right;
        poser(f, f, t, 200, 90);
        f.showFrame();
        ecrireFilm(dossier, "texte_taille_auto", f);
    }
    {
        auto f = film(330, 130);
        const auto id = famille(f);
        auto t = champTexte(id, 150, 22, "Une ligne seule bien plus longue que le champ", false);
        // Wrapping is still on from champTexte(), which gives a single-line field that wraps.
        t.multiline = false;
        poser(f, f, t, 5, 5);
        // Reuses the same field, so the two placed side by side differ only by the wrap flag.
        t.wordWrap = false;
        poser(f, f, t, 170, 5);
        t = champTexte(id, 150, 22, "<p>Premier</p><p>second <b>gras</b></p>", true);
        t.multiline = false;
        poser(f, f, t, 5, 35);
        t = champTexte(id, 150, 22, "Un<br>deux <i>trois</i>", true);
        t.multiline = false;
        t.wordWrap = false;
        poser(f, f, t, 170, 35);
        // Multiline without wrapping: only the newline in the text starts a new line.
        t = champTexte(id, 150, 60, "Sans retour à la ligne mais plusieurs\nlignes ici", false);
        t.wordWrap = false;
        poser(f, f, t, 5, 65);
        // The middle word is meant to exceed the field's 150 pixels, so wrapping at spaces cannot
        // make it fit.
        t = champTexte(id, 150, 60, "Un motbienpluslongquelechamp fin", false);
        poser(f, f, t, 170, 65);
        f.showFrame();
        ecrireFilm(dossier, "texte_ligne_unique", f);
    }
    {
        auto f = film(330, 100);
        const auto id = famille(f);
        const char* aligns[] = {"center", "right", "justify"};
        int x = 5;
        for (const char* a : aligns) {
            poser(f, f,
                  champTexte(id, 100, 90,
                             std::string("<p align=\"") + a +
                                 "\">Des mots <b>alignés</b> sur trois lignes ou plus</p>",
                             true),
                  x, 5);
            // Fields 100 wide with a gap of 8 start at 5, 113 and 221, the last ending at 321 in a
            // movie 330 wide.
            x += 108;
        }
        f.showFrame();
        ecrireFilm(dossier, "texte_alignement", f);
    }
    {
        auto f = film(330, 180);
        const auto id = famille(f);
        swf::Sprite interieur;
        // The field goes on the sprite's timeline, but its definition and its font stay in the
        // movie.
        poser(interieur, f, champTexte(id, 200, 45, kStyles, true), 0, 0);
        interieur.showFrame();
        // Defined once and placed three times: inside the outer sprite, directly, and through a
        // layer. The sprite needs its frame shown before this, and its id has to exist before the
        // outer sprite can place it.
        const auto idInterieur = f.define(interieur);
        swf::Sprite exterieur;
        // A sprite has its own depths, so 1 is free here. The 200 by 45 field is drawn at 250 by
        // about 56.
        exterieur.place(1, idInterieur, swf::Matrix::translation(swf::twips(10), swf::twips(0)).scale(1.25));
        exterieur.showFrame();
        // The main timeline gets its depths by hand here, as poser() only served the sprite. The
        // three copies are stacked down the movie, from y = 5, 60 and 125.
        f.place(1000, f.define(exterieur), swf::Matrix::translation(swf::twips(0), swf::twips(60)));
        f.place(1001, idInterieur, swf::Matrix::translation(swf::twips(5), swf::twips(5)));
        swf::Placement calque;
        calque.depth = 1002;
        calque.character = idInterieur;
        calque.matrix = swf::Matrix::translation(swf::twips(5), swf::twips(125));
        calque.colour = swf::ColorTransform::opacity(60);
        // Layer mode composes the sprite as a whole before the opacity applies, so border and text
        // fade together.
        calque.blend = swf::BlendMode::Layer;
        f.place(calque);
        f.showFrame();
        ecrireFilm(dossier, "texte_sprite", f);
    }
}

} // namespace

// The four groups can run in any order, since each movie resets the depths. Their file names must
// stay distinct, because ecrireFilm() overwrites a movie of the same name.
void grilleTextes(const std::filesystem::path& dossier) {
    codages(dossier);
    faces(dossier);
    formats(dossier);
    champs(dossier);
}

} // namespace brv::oracle
