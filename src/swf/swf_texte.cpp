#include "swf/swf_texte.hpp"

#include "swf/swf_bits.hpp"

#include <algorithm>

namespace brv::flash {

namespace {

// A glyph table holds at most this many outlines, whatever the offsets claim.
constexpr std::size_t kGlyphesMax = 65535;

// The reader covers just this glyph's bytes, so damage cannot spill into the next one. lireBords
// handles a cut among the edges itself, but its first two fields are read outside its try and can
// still end up in this catch.
Glyphe lireGlyphe(std::span<const std::uint8_t> octets, std::size_t& segmentsRestants) {
    LecteurBits l(octets);
    Glyphe g;
    try {
        g.contours = contoursGlyphe(lireBords(l, segmentsRestants));
    } catch (const DonneesInvalides&) {
        // A damaged glyph is left blank; the font keeps its other glyphs.
    }
    return g;
}

} // namespace

// The pointer goes into `glyphes`, so changing that vector ends its use. The bounds test covers an
// index left over from a longer table.
const Glyphe* Police::glyphePour(std::uint16_t c) const {
    const auto it = indexCodes_.find(c);
    return it == indexCodes_.end() || it->second >= glyphes.size() ? nullptr : &glyphes[it->second];
}

// Must run again whenever a code or the glyph list changes, as glyphePour finds its glyph through
// the index.
void Police::indexer() {
    indexCodes_.clear();
    for (std::size_t i = 0; i < glyphes.size(); ++i)
        indexCodes_.emplace(glyphes[i].code, i);
}

std::vector<BordStyle> lireBords(LecteurBits& l, std::size_t& segmentsRestants) {
    std::vector<BordStyle> bords;
    const unsigned bitsRemplissage = l.ub(4);
    const unsigned bitsLigne = l.ub(4);
    Point pos;
    BordStyle courant;
    try {
        while (true) {
            if (l.ub(1) == 0) {
                // A 0 bit starts a style change; with no flag set it ends the outline. The fields
                // follow in a fixed order: move, fill 0, fill 1, line.
                const unsigned drapeaux = l.ub(5);
                if (drapeaux == 0) break;
                if (drapeaux & 0x01) {
                    const unsigned n = l.ub(5);
                    // A move gives an absolute position, not a delta.
                    pos.x = l.sb(n);
                    pos.y = l.sb(n);
                }
                if (drapeaux & 0x02) courant.rempl0 = l.ub(bitsRemplissage);
                if (drapeaux & 0x04) courant.rempl1 = l.ub(bitsRemplissage);
                if (drapeaux & 0x08) courant.ligne = l.ub(bitsLigne);
                // New styles have no place here: what follows cannot be read.
                if (drapeaux & 0x10) break;
                continue;
            }
            if (segmentsRestants == 0) break;
            --segmentsRestants;
            // `courant` lives across edges, so its styles hold until a record changes them.
            courant.segment = lireBord(l, pos);
            bords.push_back(courant);
        }
    } catch (const DonneesInvalides&) {
        // Edges read before the damage stay.
    }
    return bords;
}

std::vector<Contour> contoursGlyphe(const std::vector<BordStyle>& bords) {
    std::vector<Segment> segments;
    // The two fills lie on opposite sides of an edge. Reversing it for fill 0 puts the filled
    // region on the same side throughout; an edge with both fills goes in twice, once each way,
    // and one with neither is left out.
    for (const auto& b : bords) {
        if (b.rempl1 != 0) segments.push_back(b.segment);
        if (b.rempl0 != 0) segments.push_back(b.segment.inverse());
    }
    return chainerContours(segments);
}

Police lirePolice1(LecteurBits& l, std::size_t& segmentsRestants) {
    Police p;
    p.id = l.u16();
    const auto table = l.reste();
    if (table.size() < 2) return p;
    LecteurBits t(table);
    const std::size_t premier = t.u16();
    // The first outline starts right after the table of 2-byte offsets, so its offset gives the
    // count: 6 means 3 glyphs.
    const std::size_t n = std::min(premier / 2, kGlyphesMax);
    std::vector<std::size_t> decalages{premier};
    for (std::size_t i = 1; i < n; ++i)
        decalages.push_back(t.u16());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t debut = decalages[i];
        const std::size_t fin = i + 1 < n ? decalages[i + 1] : table.size();
        if (debut > fin || fin > table.size()) throw DonneesInvalides("table de glyphes incohérente");
        p.glyphes.push_back(lireGlyphe(table.subspan(debut, fin - debut), segmentsRestants));
        // The index serves as the code until lireInfoPolice brings the character codes.
        p.glyphes.back().code = static_cast<std::uint16_t>(i);
    }
    p.indexer();
    return p;
}

Police lirePolice23(LecteurBits& l, int version, std::size_t& segmentsRestants) {
    Police p;
    p.id = l.u16();
    const std::uint8_t drapeaux = l.u8();
    const bool disposition = drapeaux & 0x80, decalagesLongs = drapeaux & 0x08, codesLongs = drapeaux & 0x04;
    p.italique = drapeaux & 0x02;
    p.gras = drapeaux & 0x01;
    p.unitesParEm = version >= 3 ? 20480 : 1024;
    l.u8(); // language
    const std::size_t longueurNom = l.u8();
    const auto nom = l.reste().first(std::min(longueurNom, l.restant()));
    l.sauter(longueurNom);
    p.nom.assign(nom.begin(), nom.end());
    while (!p.nom.empty() && p.nom.back() == '\0')
        p.nom.pop_back();
    const std::size_t n = l.u16();
    // A face named for device text holds no glyph, and its tables may stop at their count.
    if (n == 0 && l.restant() < (decalagesLongs ? 4u : 2u)) return p;
    // Offsets count from the start of the offset table.
    const auto table = l.reste();
    std::vector<std::size_t> decalages;
    // One offset more than there are glyphs: the last one closes the final outline and marks where
    // the character codes begin.
    for (std::size_t i = 0; i <= n; ++i)
        decalages.push_back(decalagesLongs ? l.u32() : l.u16());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t debut = decalages[i], fin = decalages[i + 1];
        if (debut > fin || fin > table.size()) throw DonneesInvalides("table de glyphes incohérente");
        p.glyphes.push_back(lireGlyphe(table.subspan(debut, fin - debut), segmentsRestants));
    }
    LecteurBits suite(table);
    suite.sauter(decalages[n]);
    for (auto& g : p.glyphes)
        g.code = codesLongs ? suite.u16() : suite.u8();
    if (disposition) {
        try {
            p.ascendante = suite.u16();
            p.descendante = suite.u16();
            p.interligne = suite.s16();
            for (auto& g : p.glyphes)
                g.avance = suite.s16();
            // Set last, so a layout cut halfway is not reported as present.
            p.avecDisposition = true;
        } catch (const DonneesInvalides&) {
            // Fonts whose layout is cut still draw their glyphs.
        }
    }
    p.indexer();
    return p;
}

// Takes the reader by value, so the caller's position does not move and lireInfoPolice can then
// read the same tag from its start.
std::uint16_t idInfoPolice(LecteurBits l) {
    return l.u16();
}

void lireInfoPolice(LecteurBits& l, bool version2, Police& police) {
    l.u16();
    const std::size_t longueurNom = l.u8();
    const auto nom = l.reste().first(std::min(longueurNom, l.restant()));
    l.sauter(longueurNom);
    police.nom.assign(nom.begin(), nom.end());
    while (!police.nom.empty() && police.nom.back() == '\0')
        police.nom.pop_back();
    const std::uint8_t drapeaux = l.u8();
    // These flags sit one bit higher than in lirePolice23, where italic is 0x02 and bold 0x01.
    police.italique = drapeaux & 0x04;
    police.gras = drapeaux & 0x02;
    const bool codesLongs = version2 || (drapeaux & 0x01);
    if (version2) l.u8(); // language
    for (auto& g : police.glyphes) {
        // A short table leaves the remaining glyphs with the codes they had.
        if (l.restant() < (codesLongs ? 2u : 1u)) break;
        g.code = codesLongs ? l.u16() : l.u8();
    }
    police.indexer();
}

TexteStatique lireTexte(LecteurBits& l, bool avecAlpha, std::size_t& glyphesRestants) {
    TexteStatique t;
    t.id = l.u16();
    t.limites = lireRect(l);
    t.matrice = lireMatrice(l);
    const unsigned bitsGlyphe = l.u8();
    const unsigned bitsAvance = l.u8();
    // Thrown outside the try below, so the whole text is refused, unlike damage further on.
    if (bitsGlyphe > 32 || bitsAvance > 32) throw DonneesInvalides("texte illisible");
    // A record states just what changes; the rest comes from the one before. `x` is kept apart
    // because the glyph advances move it too.
    LigneTexte etat;
    std::int32_t x = 0;
    try {
        while (true) {
            const std::uint8_t drapeaux = l.u8();
            if (drapeaux == 0) break;
            LigneTexte ligne;
            ligne.police = etat.police;
            ligne.hauteur = etat.hauteur;
            ligne.couleur = etat.couleur;
            ligne.y = etat.y;
            if (drapeaux & 0x08) ligne.police = l.u16();
            if (drapeaux & 0x04) ligne.couleur = avecAlpha ? lireRGBA(l) : lireRGB(l);
            if (drapeaux & 0x01) x = l.s16();
            if (drapeaux & 0x02) ligne.y = l.s16();
            // The height shares its flag with the font but is stored after the offsets.
            if (drapeaux & 0x08) ligne.hauteur = l.u16();
            const unsigned n = l.u8();
            for (unsigned i = 0; i < n; ++i) {
                LigneTexte::Position pos;
                pos.glyphe = l.ub(bitsGlyphe);
                // A glyph stands where the pen was before its advance: from x = 100, advances of
                // 120 and 80 put glyphs at 100 and 220 and leave x at 300.
                pos.x = x;
                x = decaler(x, l.sb(bitsAvance));
                // Caught below like a cut text: the run in progress is lost, those before it stay.
                if (glyphesRestants == 0) throw DonneesInvalides("trop de glyphes");
                --glyphesRestants;
                ligne.glyphes.push_back(pos);
            }
            l.aligner();
            // Copied before the move below takes the contents of `ligne`.
            etat = ligne;
            t.lignes.push_back(std::move(ligne));
        }
    } catch (const DonneesInvalides&) {
        // A text cut short keeps the runs read so far.
    }
    return t;
}

TexteEdition lireTexteEdition(LecteurBits& l) {
    TexteEdition t;
    t.id = l.u16();
    t.limites = lireRect(l);
    const std::uint8_t d1 = l.u8();
    const std::uint8_t d2 = l.u8();
    const bool aTexte = d1 & 0x80, aCouleur = d1 & 0x04, aLongueurMax = d1 & 0x02, aPolice = d1 & 0x01;
    t.retourLigne = d1 & 0x40;
    t.multiligne = d1 & 0x20;
    t.motDePasse = d1 & 0x10;
    const bool aClasse = d2 & 0x80, aDisposition = d2 & 0x20;
    t.tailleAuto = d2 & 0x40;
    t.bordure = d2 & 0x08;
    t.html = d2 & 0x02;
    t.contoursPolice = d2 & 0x01;
    if (aPolice) t.police = l.u16();
    if (aClasse) t.classePolice = l.chaine();
    if (aPolice || aClasse) t.hauteur = l.u16();
    if (aCouleur) t.couleur = lireRGBA(l);
    if (aLongueurMax) l.u16();
    if (aDisposition) {
        const std::uint8_t a = l.u8();
        t.alignement = a == 1   ? Alignement::droite
                       : a == 2 ? Alignement::centre
                       : a == 3 ? Alignement::justifie
                                : Alignement::gauche;
        t.margeGauche = l.u16();
        t.margeDroite = l.u16();
        t.retrait = l.s16();
        t.interligne = l.s16();
    }
    l.chaine(); // variable name
    if (aTexte) t.texte = l.chaine();
    return t;
}

} // namespace brv::flash
