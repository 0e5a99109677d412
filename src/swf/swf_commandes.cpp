/*
 * Turns the bodies of display-list tags into Commande values and scans action lists for a stop.
 * Fields that a tag does not carry stay unset, which keeps "not given" distinct from a real value.
 * The readers consume fields strictly in stream order, since a field's position depends on the
 * ones before it.
 */
#include "swf/swf_bits.hpp"
#include "swf/swf_chronologie.hpp"
#include "swf/swf_codes.hpp"

namespace brv::flash {

Commande lirePlaceObject(LecteurBits& l) {
    Commande p;
    p.caractere = l.u16();
    p.profondeur = l.u16();
    p.matrice = lireMatrice(l);
    // No flag announces the colour transform; only bytes left in the body show that it is there.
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
    // The name is not used, but it sits before the character id and must be consumed to reach it.
    if (aClasse || (aImage && aCaractere)) l.chaine();
    if (aCaractere) p.caractere = l.u16();
    if (aMatrice) p.matrice = lireMatrice(l);
    if (aCouleurs) p.couleurs = lireTransformCouleur(l, true);
    if (aRatio) p.ratio = l.u16();
    if (aNom) p.nom = l.chaine();
    if (aMasque) p.profondeurMasque = l.u16();
    // A damaged tail leaves the placement as read so far: a filter list cut short is dropped
    // whole, and what follows it is not read.
    try {
        if (aFiltres) p.filtres = lireFiltres(l);
        if (aMelange) p.fusion = modeFusion(l.u8());
        if (aCache) p.enCache = l.u8() != 0;
        if (aVisible) p.visible = l.u8() != 0;
        if (d2 & kOpaqueBackground) p.fondOpaque = lireRGBA(l);
    } catch (const DonneesInvalides&) {
    }
    return p;
}

Commande lireRemoveObject(LecteurBits& l) {
    l.u16(); // character id
    // Past the character id, the body is just a depth, as in the second version.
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
            // Skipping the payload keeps a 0x07 byte inside it from being taken for a stop. The
            // length is read first, so the skip starts after it.
            if (code >= action::kAvecLongueur) l.sauter(l.u16());
        }
    } catch (const DonneesInvalides&) {
        // Actions read before the damage still count.
    }
    return arret;
}

} // namespace brv::flash
