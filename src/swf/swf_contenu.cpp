#include "swf/swf_contenu.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_html.hpp"

namespace brv::flash {

namespace {

enum BaliseContenu : std::uint16_t {
    kDefineBits = 6,
    kDefineButton = 7,
    kJpegTables = 8,
    kDefineFont = 10,
    kDefineText = 11,
    kDefineFontInfo = 13,
    kDefineBitsLossless = 20,
    kDefineBitsJpeg2 = 21,
    kDefineButtonCxform = 23,
    kDefineText2 = 33,
    kDefineButton2 = 34,
    kDefineBitsJpeg3 = 35,
    kDefineBitsLossless2 = 36,
    kDefineEditText = 37,
    kDefineMorphShape = 46,
    kDefineFont2 = 48,
    kDefineFontInfo2 = 62,
    kDefineFont3 = 75,
    kDefineMorphShape2 = 84,
    kDefineBitsJpeg4 = 90,
};

void ajouterImage(LecteurBits& corps, BaliseImage balise, ContenuFilm& c, BudgetContenu budget) {
    ImageBitmap im = lireImage(corps, balise, c.tablesJpeg, budget.pixels);
    const std::uint16_t id = im.id;
    c.images.insert_or_assign(id, std::move(im));
}

void ajouterPolice(Police p, int versionFilm, ContenuFilm& c) {
    p.nom = versUtf8(p.nom, versionFilm);
    const std::uint16_t id = p.id;
    c.polices.insert_or_assign(id, std::move(p));
}

} // namespace

bool lireContenu(std::uint16_t code, LecteurBits& corps, int versionFilm, ContenuFilm& c,
                 BudgetContenu budget) {
    switch (code) {
    case kJpegTables: {
        const auto o = corps.reste();
        c.tablesJpeg.assign(o.begin(), o.end());
        return true;
    }
    case kDefineBits:
        ajouterImage(corps, BaliseImage::bits, c, budget);
        return true;
    case kDefineBitsJpeg2:
        ajouterImage(corps, BaliseImage::jpeg2, c, budget);
        return true;
    case kDefineBitsJpeg3:
        ajouterImage(corps, BaliseImage::jpeg3, c, budget);
        return true;
    case kDefineBitsJpeg4:
        ajouterImage(corps, BaliseImage::jpeg4, c, budget);
        return true;
    case kDefineBitsLossless:
        ajouterImage(corps, BaliseImage::sansPerte, c, budget);
        return true;
    case kDefineBitsLossless2:
        ajouterImage(corps, BaliseImage::sansPerte2, c, budget);
        return true;
    case kDefineFont:
        ajouterPolice(lirePolice1(corps, budget.segments), versionFilm, c);
        return true;
    case kDefineFont2:
        ajouterPolice(lirePolice23(corps, 2, budget.segments), versionFilm, c);
        return true;
    case kDefineFont3:
        ajouterPolice(lirePolice23(corps, 3, budget.segments), versionFilm, c);
        return true;
    case kDefineFontInfo:
    case kDefineFontInfo2: {
        const auto police = c.polices.find(idInfoPolice(corps));
        if (police != c.polices.end()) {
            lireInfoPolice(corps, code == kDefineFontInfo2, police->second);
            police->second.nom = versUtf8(police->second.nom, versionFilm);
        }
        return true;
    }
    case kDefineText:
    case kDefineText2: {
        TexteStatique t = lireTexte(corps, code == kDefineText2, budget.segments);
        const std::uint16_t id = t.id;
        c.textes.insert_or_assign(id, std::move(t));
        return true;
    }
    case kDefineEditText: {
        TexteEdition t = lireTexteEdition(corps);
        t.texte = versUtf8(t.texte, versionFilm);
        const std::uint16_t id = t.id;
        c.textesEdition.insert_or_assign(id, std::move(t));
        return true;
    }
    case kDefineButton:
    case kDefineButton2: {
        Bouton b = lireBouton(corps, code == kDefineButton2 ? 2 : 1);
        const std::uint16_t id = b.id;
        c.boutons.insert_or_assign(id, std::move(b));
        return true;
    }
    case kDefineButtonCxform: {
        LecteurBits copie = corps;
        const auto bouton = c.boutons.find(copie.u16());
        if (bouton != c.boutons.end()) {
            corps.u16();
            appliquerCouleursBouton(corps, bouton->second);
        }
        return true;
    }
    case kDefineMorphShape:
    case kDefineMorphShape2: {
        MorpheForme m = lireMorphe(corps, code == kDefineMorphShape2 ? 2 : 1, budget.segments);
        const std::uint16_t id = m.id;
        c.morphes.insert_or_assign(id, std::move(m));
        return true;
    }
    default:
        return false;
    }
}

} // namespace brv::flash
