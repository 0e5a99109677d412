#pragma once

#include "swf/swf_formes.hpp"
#include "swf/swf_types.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brv::flash {

class LecteurBits;

struct Glyphe {
    // The outline in font units, chained into closed contours.
    std::vector<Contour> contours;
    std::uint16_t code = 0; // the character it draws (UTF-16 unit)
    double avance = 0;      // font units; only fonts with a layout give it
};

struct Police {
    std::uint16_t id = 0;
    std::string nom;
    bool gras = false, italique = false;
    // Font units to the em: DefineFont3 outlines are twenty times finer than the others'.
    double unitesParEm = 1024;
    bool avecDisposition = false;
    double ascendante = 0, descendante = 0, interligne = 0; // font units
    std::vector<Glyphe> glyphes;

    // The glyph drawing code `c`, if the font embeds one.
    const Glyphe* glyphePour(std::uint16_t c) const;
    // Builds the index that glyphePour searches, once the codes are known: texts look up every
    // character, and a font may hold thousands of glyphs.
    void indexer();

private:
    std::unordered_map<std::uint16_t, std::size_t> indexCodes_;
};

// One run of glyphs of a static text: same font, size and colour, on one baseline.
struct LigneTexte {
    std::uint16_t police = 0;
    std::uint16_t hauteur = 0; // em size in twips
    Couleur couleur;
    std::int32_t y = 0; // baseline, twips
    struct Position {
        std::uint32_t glyphe = 0;
        std::int32_t x = 0; // origin of the glyph, twips
    };
    std::vector<Position> glyphes;
};

// DefineText and DefineText2.
struct TexteStatique {
    std::uint16_t id = 0;
    Rect limites;
    Matrice matrice;
    std::vector<LigneTexte> lignes;
};

enum class Alignement { gauche, droite, centre, justifie };

// DefineEditText, as the page shows it before anyone types.
struct TexteEdition {
    std::uint16_t id = 0;
    Rect limites;
    bool retourLigne = false, multiligne = false, motDePasse = false, html = false;
    bool bordure = false, contoursPolice = false;
    bool tailleAuto = false; // the field grows or shrinks to fit its text
    std::optional<std::uint16_t> police;
    std::string classePolice;
    std::uint16_t hauteur = 240; // twips
    Couleur couleur{0, 0, 0, 255};
    Alignement alignement = Alignement::gauche;
    std::uint16_t margeGauche = 0, margeDroite = 0;
    // The first line's indent and the leading are signed: a negative indent pulls the first line
    // left of the margin, as the player draws it.
    std::int16_t retrait = 0;
    std::int16_t interligne = 0;
    std::string texte; // as the file holds it
};

// DefineFont (glyphs only; DefineFontInfo adds the codes), DefineFont2 and DefineFont3.
// Glyph edges come out of `segmentsRestants`, the movie's edge budget.
Police lirePolice1(LecteurBits& l, std::size_t& segmentsRestants);
Police lirePolice23(LecteurBits& l, int version, std::size_t& segmentsRestants);
// DefineFontInfo and DefineFontInfo2: name, style and character codes of a DefineFont.
void lireInfoPolice(LecteurBits& l, bool version2, Police& police);
// The font id a DefineFontInfo body is about, without reading further.
std::uint16_t idInfoPolice(LecteurBits l);

TexteStatique lireTexte(LecteurBits& l, bool avecAlpha, std::size_t& glyphesRestants);
TexteEdition lireTexteEdition(LecteurBits& l);

// The edges of a SHAPE record (no styles of its own): a glyph outline, or one side of a
// morph shape. `rempl0`, `rempl1` and `ligne` are the style indices each edge was drawn with.
struct BordStyle {
    Segment segment;
    std::uint32_t rempl0 = 0, rempl1 = 0, ligne = 0;
};
std::vector<BordStyle> lireBords(LecteurBits& l, std::size_t& segmentsRestants);

// A glyph's fill chained into contours (either side of an edge may carry it).
std::vector<Contour> contoursGlyphe(const std::vector<BordStyle>& bords);

} // namespace brv::flash
