#include "swf/swf_bits.hpp"
#include "swf/swf_chronologie.hpp"
#include "swf/swf_codes.hpp"

namespace brv::flash {

// Only the fields after a filter list (visibility) are wanted.
void sauterFiltres(LecteurBits& l) {
    const unsigned n = l.u8();
    for (unsigned i = 0; i < n; ++i) {
        switch (l.u8()) {
        case 0:
            l.sauter(23);
            break; // drop shadow
        case 1:
            l.sauter(9);
            break; // blur
        case 2:
            l.sauter(15);
            break; // glow
        case 3:
            l.sauter(27);
            break; // bevel
        case 4:    // gradient glow
        case 7: {  // gradient bevel
            const std::size_t couleurs = l.u8();
            l.sauter(couleurs * 5 + 19);
            break;
        }
        case 5: { // convolution
            const std::size_t x = l.u8();
            const std::size_t y = l.u8();
            l.sauter(8 + x * y * 4 + 4 + 1);
            break;
        }
        case 6:
            l.sauter(80);
            break; // colour matrix
        default:
            throw DonneesInvalides("filtre inconnu");
        }
    }
}

Commande lirePlaceObject(LecteurBits& l) {
    Commande p;
    p.caractere = l.u16();
    p.profondeur = l.u16();
    p.matrice = lireMatrice(l);
    if (l.restant() > 0) p.couleurs = lireTransformCouleur(l, false);
    return p;
}

Commande lirePlaceObject2(LecteurBits& l, bool version3) {
    Commande p;
    const std::uint8_t d1 = l.u8();
    const std::uint8_t d2 = version3 ? l.u8() : 0;
    using namespace placeobject;
    const bool aMasque = d1 & kHasClipDepth, aNom = d1 & kHasName, aRatio = d1 & kHasRatio;
    const bool aCouleurs = d1 & kHasColorTransform, aMatrice = d1 & kHasMatrix,
               aCaractere = d1 & kHasCharacter;
    p.deplacer = d1 & kMove;
    const bool aVisible = d2 & kHasVisible, aImage = d2 & kHasImage, aClasse = d2 & kHasClassName;
    const bool aCache = d2 & kHasCacheAsBitmap, aMelange = d2 & kHasBlendMode, aFiltres = d2 & kHasFilterList;
    p.profondeur = l.u16();
    if (aClasse || (aImage && aCaractere)) l.chaine();
    if (aCaractere) p.caractere = l.u16();
    if (aMatrice) p.matrice = lireMatrice(l);
    if (aCouleurs) p.couleurs = lireTransformCouleur(l, true);
    if (aRatio) p.ratio = l.u16();
    if (aNom) p.nom = l.chaine();
    if (aMasque) p.profondeurMasque = l.u16();
    if (aVisible) {
        // The visibility flag comes after fields of no use here; a damaged tail leaves the
        // placement as read so far.
        try {
            if (aFiltres) sauterFiltres(l);
            if (aMelange) l.u8();
            if (aCache) l.u8();
            p.visible = l.u8() != 0;
        } catch (const DonneesInvalides&) {
        }
    }
    return p;
}

Commande lireRemoveObject(LecteurBits& l) {
    l.u16(); // character id
    return lireRemoveObject2(l);
}

Commande lireRemoveObject2(LecteurBits& l) {
    Commande c;
    c.retrait = true;
    c.profondeur = l.u16();
    return c;
}

bool contientArret(LecteurBits& l) {
    bool arret = false;
    try {
        while (l.restant() > 0) {
            const std::uint8_t code = l.u8();
            if (code == action::kEnd) break;
            if (code == action::kStop) arret = true;
            if (code >= action::kAvecLongueur) l.sauter(l.u16());
        }
    } catch (const DonneesInvalides&) {
        // Actions read before the damage still count.
    }
    return arret;
}

} // namespace brv::flash
