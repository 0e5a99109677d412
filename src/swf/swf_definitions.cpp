/*
 * Reads a definition tag and files the resulting character in a Bibliotheque. lireDefinition tries
 * the shape table first, then its own switch, and leaves the rest to lireImageOuPolice, whose
 * false is the final answer for an unknown tag. Characters are parsed before they are filed, so a
 * parser that throws adds nothing. Some tags depend on earlier ones: bitmaps receive the JPEG
 * tables held at that moment, and font information or button colours need their target already
 * filed.
 */
#include "swf/swf_definitions.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_html.hpp"

#include <utility>

namespace brv::flash {

namespace {

// Works for any character type with an id member. The id is copied first because caractere is
// moved from in the call that files it.
template <class T> void ranger(Bibliotheque& b, T caractere) {
    const std::uint16_t id = caractere.id;
    b.definir(id, std::move(caractere));
}

// The bitmap tags and the body each holds.
constexpr std::pair<CodeBalise, BaliseImage> kImages[] = {
    {CodeBalise::DefineBits, BaliseImage::bits},
    {CodeBalise::DefineBitsJPEG2, BaliseImage::jpeg2},
    {CodeBalise::DefineBitsJPEG3, BaliseImage::jpeg3},
    {CodeBalise::DefineBitsJPEG4, BaliseImage::jpeg4},
    {CodeBalise::DefineBitsLossless, BaliseImage::sansPerte},
    {CodeBalise::DefineBitsLossless2, BaliseImage::sansPerte2},
};

// The shape tags and their versions.
constexpr std::pair<CodeBalise, int> kFormes[] = {
    {CodeBalise::DefineShape, 1},
    {CodeBalise::DefineShape2, 2},
    {CodeBalise::DefineShape3, 3},
    {CodeBalise::DefineShape4, 4},
};

// The name is converted before filing because the film version is not stored with the font.
void ajouterPolice(Police p, int versionFilm, Bibliotheque& b) {
    p.nom = versUtf8(p.nom, versionFilm);
    ranger(b, std::move(p));
}

bool lireImageOuPolice(CodeBalise code, LecteurBits& corps, int versionFilm, Bibliotheque& b,
                       BudgetDefinitions budget) {
    // The table is searched before the switch, so supporting another bitmap tag takes one more row
    // and no new case.
    for (const auto& [c, balise] : kImages)
        if (c == code) {
            ranger(b, lireImage(corps, balise, b.tablesJpeg, budget.pixels));
            return true;
        }
    switch (code) {
    case CodeBalise::JPEGTables: {
        const auto o = corps.reste();
        // The library keeps its own copy, as reste() only views the bytes being read; assign also
        // discards any earlier tables.
        b.tablesJpeg.assign(o.begin(), o.end());
        return true;
    }
    case CodeBalise::DefineFont:
        ajouterPolice(lirePolice1(corps, budget.segments), versionFilm, b);
        return true;
    case CodeBalise::DefineFont2:
    case CodeBalise::DefineFont3:
        ajouterPolice(lirePolice23(corps, code == CodeBalise::DefineFont3 ? 3 : 2, budget.segments),
                      versionFilm, b);
        return true;
    case CodeBalise::DefineFontInfo:
    case CodeBalise::DefineFontInfo2:
        // A null result means there is no font to complete; the tag is then ignored but still
        // reported as handled.
        if (Police* police = b.trouver<Police>(idInfoPolice(corps))) {
            lireInfoPolice(corps, code == CodeBalise::DefineFontInfo2, *police);
            police->nom = versUtf8(police->nom, versionFilm);
        }
        return true;
    default:
        return false;
    }
}

} // namespace

// A true result means that the tag was recognised, not that something was filed: an amendment
// without its target also returns true.
bool lireDefinition(CodeBalise code, LecteurBits& corps, int versionFilm, Bibliotheque& b,
                    BudgetDefinitions budget, const LecteurSprite& lireSprite) {
    for (const auto& [c, version] : kFormes)
        if (c == code) {
            ranger(b, lireForme(corps, version, budget.segments));
            return true;
        }
    switch (code) {
    case CodeBalise::DefineSprite: {
        const std::uint16_t id = corps.u16();
        // The callback receives corps just past the id and reads the sprite's own timeline from
        // there. It runs before definir, so if it throws, the sprite is not filed.
        b.definir(id, Sprite{lireSprite(corps)});
        return true;
    }
    case CodeBalise::DefineMorphShape:
    case CodeBalise::DefineMorphShape2:
        ranger(b, lireMorphe(corps, code == CodeBalise::DefineMorphShape2 ? 2 : 1, budget.segments));
        return true;
    case CodeBalise::DefineText:
    case CodeBalise::DefineText2:
        ranger(b, lireTexte(corps, code == CodeBalise::DefineText2, budget.segments));
        return true;
    case CodeBalise::DefineEditText: {
        TexteEdition t = lireTexteEdition(corps);
        t.texte = versUtf8(t.texte, versionFilm);
        ranger(b, std::move(t));
        return true;
    }
    case CodeBalise::DefineButton:
    case CodeBalise::DefineButton2:
        ranger(b, lireBouton(corps, code == CodeBalise::DefineButton2 ? 2 : 1));
        return true;
    case CodeBalise::DefineButtonCxform: {
        // Peeks at the id through a copy, leaving corps unmoved if the button is unknown.
        // Otherwise the id is consumed for real, so that the transform comes next.
        LecteurBits copie = corps;
        if (Bouton* bouton = b.trouver<Bouton>(copie.u16())) {
            corps.u16();
            appliquerCouleursBouton(corps, *bouton);
        }
        return true;
    }
    default:
        return lireImageOuPolice(code, corps, versionFilm, b, budget);
    }
}

} // namespace brv::flash
