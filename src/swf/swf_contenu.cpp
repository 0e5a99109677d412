/*
 * Sends a definition tag to its parser and files the result by id in ContenuFilm. Tag order
 * matters: bitmaps are decoded with the JPEG tables stored so far, while font information and
 * button colours only amend a character that is already present. New characters are parsed
 * completely before being stored, so an exception leaves an earlier one with the same id in place.
 * The budget is passed by value but holds references, so what the parsers spend is seen by the
 * caller.
 */
#include "swf/swf_contenu.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_html.hpp"

namespace brv::flash {

namespace {

void ajouterImage(LecteurBits& corps, BaliseImage balise, ContenuFilm& c, BudgetContenu budget) {
    ImageBitmap im = lireImage(corps, balise, c.tablesJpeg, budget.pixels);
    // The id is copied out first, since im must not be read after the move. A repeated id replaces
    // the earlier bitmap.
    const std::uint16_t id = im.id;
    c.images.insert_or_assign(id, std::move(im));
}

void ajouterPolice(Police p, int versionFilm, ContenuFilm& c) {
    // Converted before storing, while the film version is at hand; it is not kept with the font.
    p.nom = versUtf8(p.nom, versionFilm);
    const std::uint16_t id = p.id;
    c.polices.insert_or_assign(id, std::move(p));
}

} // namespace

bool lireContenu(CodeBalise code, LecteurBits& corps, int versionFilm, ContenuFilm& c, BudgetContenu budget) {
    switch (code) {
    case CodeBalise::JPEGTables: {
        const auto o = corps.reste();
        // Copied because reste() is only a view of the bytes being read, and the tables must serve
        // later tags. A second such tag replaces the first.
        c.tablesJpeg.assign(o.begin(), o.end());
        return true;
    }
    case CodeBalise::DefineBits:
        ajouterImage(corps, BaliseImage::bits, c, budget);
        return true;
    case CodeBalise::DefineBitsJPEG2:
        ajouterImage(corps, BaliseImage::jpeg2, c, budget);
        return true;
    case CodeBalise::DefineBitsJPEG3:
        ajouterImage(corps, BaliseImage::jpeg3, c, budget);
        return true;
    case CodeBalise::DefineBitsJPEG4:
        ajouterImage(corps, BaliseImage::jpeg4, c, budget);
        return true;
    case CodeBalise::DefineBitsLossless:
        ajouterImage(corps, BaliseImage::sansPerte, c, budget);
        return true;
    case CodeBalise::DefineBitsLossless2:
        ajouterImage(corps, BaliseImage::sansPerte2, c, budget);
        return true;
    case CodeBalise::DefineFont:
        ajouterPolice(lirePolice1(corps, budget.segments), versionFilm, c);
        return true;
    case CodeBalise::DefineFont2:
        ajouterPolice(lirePolice23(corps, 2, budget.segments), versionFilm, c);
        return true;
    case CodeBalise::DefineFont3:
        ajouterPolice(lirePolice23(corps, 3, budget.segments), versionFilm, c);
        return true;
    case CodeBalise::DefineFontInfo:
    case CodeBalise::DefineFontInfo2: {
        const auto police = c.polices.find(idInfoPolice(corps));
        // Information about an unknown font is ignored, yet the tag still counts as handled.
        if (police != c.polices.end()) {
            lireInfoPolice(corps, code == CodeBalise::DefineFontInfo2, police->second);
            police->second.nom = versUtf8(police->second.nom, versionFilm);
        }
        return true;
    }
    case CodeBalise::DefineText:
    case CodeBalise::DefineText2: {
        TexteStatique t = lireTexte(corps, code == CodeBalise::DefineText2, budget.segments);
        const std::uint16_t id = t.id;
        c.textes.insert_or_assign(id, std::move(t));
        return true;
    }
    case CodeBalise::DefineEditText: {
        TexteEdition t = lireTexteEdition(corps);
        t.texte = versUtf8(t.texte, versionFilm);
        const std::uint16_t id = t.id;
        c.textesEdition.insert_or_assign(id, std::move(t));
        return true;
    }
    case CodeBalise::DefineButton:
    case CodeBalise::DefineButton2: {
        Bouton b = lireBouton(corps, code == CodeBalise::DefineButton2 ? 2 : 1);
        const std::uint16_t id = b.id;
        c.boutons.insert_or_assign(id, std::move(b));
        return true;
    }
    case CodeBalise::DefineButtonCxform: {
        // The id is looked up through a copy, which has its own cursor, so corps does not move
        // when the button is unknown. When it is found, the id is read again from corps because
        // appliquerCouleursBouton starts at the transform.
        LecteurBits copie = corps;
        const auto bouton = c.boutons.find(copie.u16());
        if (bouton != c.boutons.end()) {
            corps.u16();
            appliquerCouleursBouton(corps, bouton->second);
        }
        return true;
    }
    case CodeBalise::DefineMorphShape:
    case CodeBalise::DefineMorphShape2: {
        MorpheForme m = lireMorphe(corps, code == CodeBalise::DefineMorphShape2 ? 2 : 1, budget.segments);
        const std::uint16_t id = m.id;
        c.morphes.insert_or_assign(id, std::move(m));
        return true;
    }
    default:
        // Nothing has been read from corps at this point, so the caller can still parse the body
        // from its start.
        return false;
    }
}

} // namespace brv::flash
