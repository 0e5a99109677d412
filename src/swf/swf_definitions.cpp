#include "swf/swf_definitions.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_html.hpp"

namespace brv::flash {

namespace {

template <class T> void ranger(Bibliotheque& b, T caractere) {
    const std::uint16_t id = caractere.id;
    b.definir(id, std::move(caractere));
}

void ajouterImage(LecteurBits& corps, BaliseImage balise, Bibliotheque& b, BudgetDefinitions budget) {
    ranger(b, lireImage(corps, balise, b.tablesJpeg, budget.pixels));
}

void ajouterPolice(Police p, int versionFilm, Bibliotheque& b) {
    p.nom = versUtf8(p.nom, versionFilm);
    ranger(b, std::move(p));
}

bool lireImageOuPolice(CodeBalise code, LecteurBits& corps, int versionFilm, Bibliotheque& b,
                       BudgetDefinitions budget) {
    switch (code) {
    case CodeBalise::JPEGTables: {
        const auto o = corps.reste();
        b.tablesJpeg.assign(o.begin(), o.end());
        return true;
    }
    case CodeBalise::DefineBits:
        ajouterImage(corps, BaliseImage::bits, b, budget);
        return true;
    case CodeBalise::DefineBitsJPEG2:
        ajouterImage(corps, BaliseImage::jpeg2, b, budget);
        return true;
    case CodeBalise::DefineBitsJPEG3:
        ajouterImage(corps, BaliseImage::jpeg3, b, budget);
        return true;
    case CodeBalise::DefineBitsJPEG4:
        ajouterImage(corps, BaliseImage::jpeg4, b, budget);
        return true;
    case CodeBalise::DefineBitsLossless:
        ajouterImage(corps, BaliseImage::sansPerte, b, budget);
        return true;
    case CodeBalise::DefineBitsLossless2:
        ajouterImage(corps, BaliseImage::sansPerte2, b, budget);
        return true;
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
        if (Police* police = b.trouver<Police>(idInfoPolice(corps))) {
            lireInfoPolice(corps, code == CodeBalise::DefineFontInfo2, *police);
            police->nom = versUtf8(police->nom, versionFilm);
        }
        return true;
    default:
        return false;
    }
}

int versionForme(CodeBalise code) {
    switch (code) {
    case CodeBalise::DefineShape:
        return 1;
    case CodeBalise::DefineShape2:
        return 2;
    case CodeBalise::DefineShape3:
        return 3;
    case CodeBalise::DefineShape4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

bool lireDefinition(CodeBalise code, LecteurBits& corps, int versionFilm, Bibliotheque& b,
                    BudgetDefinitions budget, const LecteurSprite& lireSprite) {
    if (const int version = versionForme(code); version != 0) {
        ranger(b, lireForme(corps, version, budget.segments));
        return true;
    }
    switch (code) {
    case CodeBalise::DefineSprite: {
        const std::uint16_t id = corps.u16();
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
