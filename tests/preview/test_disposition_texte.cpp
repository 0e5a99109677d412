// Every character of an edit text's text is laid out, in its order, and drawn inside the field's
// bounds, unless the field's own size hides it (lines below its bottom, a line that does not wrap
// running past its right edge): on the corpus' fields, on the made movies', and on small fields
// that gather what a line's layout depends on.
#include "films_test.hpp"
#include "preview/disposition_texte.hpp"
#include "swf/movie.hpp"
#include "swf/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using brv::DispositionTexte;
using brv::flash::TexteEdition;

struct Releve {
    int champs = 0;
    long caracteres = 0, disposes = 0, caches = 0;
    long sansGlyphe = 0; // laid out, but no face of their run holds them
};

// Checks one field against the rule and counts what it shows.
void verifierChamp(const DispositionTexte& disposition, const TexteEdition& t, Releve& releve) {
    SCOPED_TRACE("champ " + std::to_string(t.id) + " : " + t.texte.substr(0, 60));
    brv::flash::FormatTexte base;
    std::u16string attendus;
    for (const auto& par : disposition.paragraphes(t, base))
        for (const auto& m : par.morceaux)
            for (const QChar c : QString::fromStdString(m.texte))
                if (c != ' ') attendus.push_back(t.motDePasse ? u'*' : c.unicode());
    const auto lignes = disposition.disposer(t);
    // The bounds it shows, which a field sizing itself to its text makes fit it.
    const auto cadre = disposition.cadre(t, lignes);
    if (t.tailleAuto && !lignes.empty()) {
        EXPECT_LE(lignes.back().bas, cadre.yMax);
    }
    std::u16string disposes;
    for (const auto& ligne : lignes) {
        EXPECT_GT(ligne.ligneBase, cadre.yMin);
        // What the field shows lies inside it; a line that does not wrap may run past its right
        // edge, and a letter wider than the whole line stands alone at its start.
        const bool visible = ligne.ligneBase - t.hauteur < cadre.yMax;
        bool premiere = true;
        for (const auto& piece : ligne.pieces) {
            double x = piece.x;
            char16_t avant = 0;
            for (const auto& g : piece.glyphes) {
                // Each glyph starts where the one before it ends, but after a space, which a
                // justified line stretches; one the face lacks takes no room.
                if (avant != u' ') {
                    EXPECT_DOUBLE_EQ(g.x, x);
                }
                x = g.x + g.avance;
                avant = g.caractere;
                if (!g.dessine() && g.caractere != u'\t') {
                    EXPECT_EQ(g.avance, 0) << char(g.caractere);
                }
                if (g.caractere == ' ') continue;
                disposes.push_back(g.caractere);
                if (!g.dessine() && g.caractere != u'\t') ++releve.sansGlyphe;
                if (!visible || (!t.retourLigne && !t.tailleAuto)) continue;
                EXPECT_GE(g.x, cadre.xMin) << char(g.caractere);
                if (!premiere) {
                    EXPECT_LE(g.x + g.avance, cadre.xMax) << char(g.caractere);
                }
                premiere = false;
            }
        }
    }
    ASSERT_LE(disposes.size(), attendus.size());
    EXPECT_EQ(disposes, attendus.substr(0, disposes.size()));
    if (disposes.size() < attendus.size()) {
        // Only lines the field's bottom hides are left out.
        ASSERT_FALSE(lignes.empty());
        EXPECT_GT(lignes.back().ligneBase, cadre.yMax);
        releve.caches += static_cast<long>(attendus.size() - disposes.size());
    }
    ++releve.champs;
    releve.caracteres += static_cast<long>(attendus.size());
    releve.disposes += static_cast<long>(disposes.size());
}

// A movie made by the writer, read back as the preview reads it.
std::optional<brv::flash::Film> relire(const brv::swf::Movie& ecrit) {
    return brv::flash::lireFilm(brv::test::octets(ecrit.bytes()));
}

// The one edit text of a movie, or none.
const TexteEdition* champUnique(const brv::flash::Film& film) {
    const TexteEdition* champ = nullptr;
    film.caracteres.pourChaque<TexteEdition>([&](std::uint16_t, const TexteEdition& e) { champ = &e; });
    return champ;
}

Releve verifierFilm(const std::filesystem::path& chemin) {
    SCOPED_TRACE(chemin.string());
    Releve releve;
    const auto film = brv::flash::lireFilm(brv::test::lireOctets(chemin));
    if (!film) {
        ADD_FAILURE() << "film illisible";
        return releve;
    }
    const DispositionTexte disposition(film->caracteres);
    film->caracteres.pourChaque<TexteEdition>(
        [&](std::uint16_t, const TexteEdition& t) { verifierChamp(disposition, t, releve); });
    return releve;
}

TEST(DispositionTexte, EveryCharacterOfTheCorpusAndMadeFieldsIsLaidOutInsideItsField) {
    const auto corpus = brv::test::corpusSwf();
    ASSERT_TRUE(corpus) << "corpus SWF absent";
    Releve total;
    auto ajouter = [&](const std::filesystem::path& chemin) {
        const Releve r = verifierFilm(chemin);
        total.champs += r.champs;
        total.caracteres += r.caracteres;
        total.disposes += r.disposes;
        total.caches += r.caches;
        total.sansGlyphe += r.sansGlyphe;
    };
    for (const auto& e : brv::test::manifeste(*corpus))
        ajouter(e.film());
    const Releve duCorpus = total;
    for (const auto& entree : std::filesystem::directory_iterator(BRV_DONNEES_ORACLE))
        if (entree.path().extension() == ".swf") ajouter(entree.path());
    std::cout << "[disposition] corpus : " << duCorpus.champs << " champs, " << duCorpus.caracteres
              << " caractères, " << duCorpus.disposes << " disposés, " << duCorpus.caches
              << " cachés sous le champ, " << duCorpus.sansGlyphe
              << " sans glyphe ; avec les films faits : " << total.champs << " champs, " << total.caracteres
              << " caractères, " << total.disposes << " disposés, " << total.caches << " cachés, "
              << total.sansGlyphe << " sans glyphe\n";
    // The reference player drew every character of the corpus' fields.
    EXPECT_EQ(duCorpus.sansGlyphe, 0);
    EXPECT_GE(duCorpus.champs, 20);
    EXPECT_GT(total.champs, duCorpus.champs + 40);
}

// A face whose glyphs are squares half an em wide, for the characters given.
brv::swf::Font carres(const std::string& nom, bool gras, const std::u16string& codes) {
    brv::swf::Font f;
    f.name = nom;
    f.bold = gras;
    f.ascent = 800;
    f.descent = 200;
    for (const char16_t c : codes) {
        brv::swf::Glyph g;
        g.code = c;
        g.advance = 512;
        if (c != u' ')
            g.outline.path = {brv::swf::GlyphOutline::MoveTo{50, -700},
                              brv::swf::GlyphOutline::LineTo{450, -700},
                              brv::swf::GlyphOutline::LineTo{450, 0}, brv::swf::GlyphOutline::LineTo{50, 0},
                              brv::swf::GlyphOutline::LineTo{50, -700}};
        f.glyphs.push_back(std::move(g));
    }
    return f;
}

// Small fields in faces of six-pixel squares (twelve-pixel ems), five to a line of 30 pixels.
TEST(DispositionTexte, LinesKeepEveryCharacterWhateverTheirFormatsAndTheFieldsFlags) {
    const std::u16string tout = u"abcdefghijklmnopqrstuvwxyz ";
    const std::u16string sansX = u"abcdefghijklmnopqrstuvwyz ";
    struct Cas {
        const char* nom;
        brv::swf::FontEncoding codage;
        std::u16string glyphesGras; // the bold face's characters
        std::string texte;
        bool html = true, retour = true, multiligne = true;
        int largeur = 34; // pixels, its 2-pixel gutters included
        std::size_t lignes;
        long caches = 0; // letters on lines far below the field, left out
        bool tailleAuto = false;
    };
    const Cas cas[] = {
        // A character the face lacks is skipped and the word closes up: "abxc d" fits a line.
        {"glyphe absent", {}, sansX, "<p><b>abxc</b> d</p>", true, true, true, 34, 1},
        // After each change of style the words go on where the line stands.
        {"styles",
         {2, true, false, false, {}},
         tout,
         "<p>ab <b>cd</b> <i>e</i> f<b>g</b>h</p>",
         true,
         true,
         true,
         64,
         2},
        // A bold face that lacks most letters loses those letters alone.
        {"gras partiel", {}, u"ab ", "<p>a <b>abcdef</b> gh</p>", true, true, true, 64, 1},
        // A word longer than the line is cut where the line ends.
        {"mot trop long", {}, tout, "abcdefghijklm", false, true, true, 34, 3},
        // Nothing fits a field narrower than its gutters: one letter a line.
        {"champ sans place", {}, tout, "abc de", false, true, true, 3, 5},
        // Wrapping does not need the multiline flag.
        {"une ligne", {}, tout, "ab cd ef gh", false, true, false, 34, 2},
        // Without wrapping, the line runs on past the right edge.
        {"sans retour", {}, tout, "ab cd ef gh ij", false, false, true, 34, 1},
        // Letter spacing and margins narrow what a line holds.
        {"espacement",
         {},
         tout,
         "<textformat leftmargin=\"6\"><p><font letterspacing=\"6\">abcd</font></p></textformat>",
         true,
         true,
         true,
         40,
         2},
        // Lines far below the field's bottom are not laid out: ten of 234 twips reach it.
        {"sous le champ",
         {},
         tout,
         "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         false,
         true,
         true,
         3,
         10,
         16},
        // A field sizing itself to its text grows to all its lines.
        {"taille auto",
         {},
         tout,
         "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         false,
         true,
         true,
         3,
         26,
         0,
         true},
        {"justifié", {}, tout, "<p align=\"justify\">a b c d e f g h</p>", true, true, true, 44, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        brv::swf::Movie film(100, 100, 12);
        const std::uint16_t droite = film.defineRaw(
            c.codage.version >= 3 ? brv::swf::CodeBalise::DefineFont3 : brv::swf::CodeBalise::DefineFont2,
            brv::swf::defineFontBody(carres("Carre", false, tout), c.codage));
        film.defineRaw(c.codage.version >= 3 ? brv::swf::CodeBalise::DefineFont3
                                             : brv::swf::CodeBalise::DefineFont2,
                       brv::swf::defineFontBody(carres("Carre", true, c.glyphesGras), c.codage));
        brv::swf::EditText t;
        t.bounds = {0, brv::swf::twips(c.largeur), 0, brv::swf::twips(90)};
        t.text = c.texte;
        t.html = c.html;
        t.wordWrap = c.retour;
        t.multiline = c.multiligne;
        t.fontId = droite;
        t.autoSize = c.tailleAuto;
        film.defineRaw(brv::swf::CodeBalise::DefineEditText, brv::swf::defineEditTextBody(t));
        film.showFrame();
        const auto lu = relire(film);
        ASSERT_TRUE(lu.has_value());
        const TexteEdition* champ = champUnique(*lu);
        ASSERT_NE(champ, nullptr);
        const DispositionTexte disposition(lu->caracteres);
        Releve r;
        verifierChamp(disposition, *champ, r);
        EXPECT_EQ(r.caches, c.caches);
        EXPECT_EQ(disposition.disposer(*champ).size(), c.lignes);
    }
}

// Among the faces of a run's name and style, the field's own comes first, then those with a
// layout, each in the order of its id, and each character is drawn from the first that holds it.
TEST(DispositionTexte, EachCharacterComesFromTheFirstFaceOfItsStyleThatHoldsIt) {
    brv::swf::Movie film(100, 100, 12);
    auto definir = [&](bool gras, const std::u16string& codes, bool disposition) {
        return film.defineRaw(
            brv::swf::CodeBalise::DefineFont2,
            brv::swf::defineFontBody(carres("Carre", gras, codes), {2, disposition, true, true, {}}));
    };
    const auto droite = definir(false, u"abcdefghijklmnopqrstuvwxyz ", true);
    const auto statique = definir(true, u"abe", false); // as a static text's font, without layout
    const auto cd = definir(true, u"cd", true);
    const auto abx = definir(true, u"abx ", true);
    brv::swf::EditText t;
    t.bounds = {0, brv::swf::twips(90), 0, brv::swf::twips(40)};
    t.text = "<p>a<b>abcdxef</b></p>";
    t.html = true;
    t.fontId = droite;
    film.defineRaw(brv::swf::CodeBalise::DefineEditText, brv::swf::defineEditTextBody(t));
    film.showFrame();
    const auto lu = relire(film);
    ASSERT_TRUE(lu.has_value());
    const TexteEdition* champ = champUnique(*lu);
    ASSERT_NE(champ, nullptr);
    const DispositionTexte disposition(lu->caracteres);
    const auto lignes = disposition.disposer(*champ);
    ASSERT_EQ(lignes.size(), 1u);
    std::u16string caracteres;
    std::vector<int> faces;
    for (const auto& piece : lignes[0].pieces)
        for (const auto& g : piece.glyphes) {
            caracteres.push_back(g.caractere);
            faces.push_back(g.embarquee != nullptr ? g.embarquee->id : -1);
        }
    EXPECT_EQ(caracteres, u"aabcdxef");
    // 'e' from the face without layout, the only one of its style that holds it; 'f' from none.
    EXPECT_EQ(faces, (std::vector<int>{droite, abx, abx, cd, cd, abx, statique, -1}));
}

// A crafted field's empty lines, with a leading that takes them back up, are laid out up to the
// bound on a field's characters, not one for each of its line breaks.
TEST(DispositionTexte, EmptyLinesOfACraftedFieldStayBounded) {
    brv::flash::Bibliotheque contenu;
    TexteEdition champ;
    champ.id = 1;
    champ.limites = {0, 4000, 0, 1000};
    champ.html = true;
    champ.multiligne = true;
    champ.texte = "<textformat leading=\"-100\">";
    for (int i = 0; i < 100'000; ++i)
        champ.texte += "<br>";
    champ.texte += "x</textformat>";
    contenu.definir(1, champ);
    const DispositionTexte disposition(contenu);
    EXPECT_LE(disposition.disposer(champ).size(), 20'001u);
}

} // namespace

namespace {

std::vector<std::u16string> lignesDe(const std::vector<DispositionTexte::Ligne>& lignes) {
    std::vector<std::u16string> textes;
    for (const auto& l : lignes) {
        std::u16string t;
        for (const auto& p : l.pieces)
            for (const auto& g : p.glyphes)
                if (g.caractere != u' ') t.push_back(g.caractere);
        textes.push_back(t);
    }
    return textes;
}

} // namespace

// The indent is signed: a negative one pulls the first line left of the margin, as far as the
// field's edge; a first word pushed past the edge by a large one stays on the first line, out of
// view, rather than being cut.
TEST(DispositionTexte, TheIndentIsSignedAndNeverCutsTheFirstWord) {
    struct Cas {
        std::int16_t retrait; // pixels
        std::vector<std::u16string> lignes;
        double decalage; // of the first glyph, from an unindented field's
    };
    const Cas cas[] = {
        {0, {u"abcdef"}, 0},
        {-10, {u"abcdef"}, -10},
        {-40, {u"abcdef"}, -20}, // the left margin is 20 pixels
        {70, {u"abc", u"def"}, 70},
    };
    double depart = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.retrait);
        brv::swf::Movie film(100, 100, 12);
        const std::uint16_t police = film.defineRaw(
            brv::swf::CodeBalise::DefineFont2,
            brv::swf::defineFontBody(carres("Carre", false, u"abcdef "), {2, true, true, true, {}}));
        brv::swf::EditText t;
        t.bounds = {0, brv::swf::twips(90), 0, brv::swf::twips(60)};
        t.text = "abc def";
        t.wordWrap = true;
        t.multiline = true;
        t.fontId = police;
        t.leftMargin = brv::swf::twips(20);
        t.indent = static_cast<std::int16_t>(c.retrait * 20);
        film.defineRaw(brv::swf::CodeBalise::DefineEditText, brv::swf::defineEditTextBody(t));
        film.showFrame();
        const auto lu = relire(film);
        ASSERT_TRUE(lu.has_value());
        const TexteEdition* champ = champUnique(*lu);
        ASSERT_NE(champ, nullptr);
        const auto lignes = DispositionTexte(lu->caracteres).disposer(*champ);
        EXPECT_EQ(lignesDe(lignes), c.lignes);
        ASSERT_FALSE(lignes.empty());
        ASSERT_FALSE(lignes[0].pieces.empty());
        ASSERT_FALSE(lignes[0].pieces[0].glyphes.empty());
        const double x = lignes[0].pieces[0].glyphes[0].x;
        if (c.retrait == 0) depart = x;
        EXPECT_NEAR(x - depart, c.decalage * 20, 1) << "x " << x;
    }
}
