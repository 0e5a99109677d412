/*
 * Sets the active flag across both catalogues or within one chapter, through one loop that writes
 * only to pages whose `visible` is exactly 1.
 */
#include "config/presets.hpp"

namespace brv {
namespace {

void fixerListees(chapitre& ch, std::uint8_t valeur) {
    for (auto& p : ch.pages)
        if (p.visible == 1) p.active = valeur;
}

void fixerTout(Catalogues& cats, std::uint8_t valeur) {
    for (auto& ch : cats.principal.chapitres)
        fixerListees(ch, valeur);
    // When `packHydrau` is false, whatever `cats.hydrau` holds is left as it was.
    if (cats.packHydrau)
        for (auto& ch : cats.hydrau.chapitres)
            fixerListees(ch, valeur);
}

} // namespace

void configurationComplete(Catalogues& cats) {
    fixerTout(cats, 1);
}
void configurationVide(Catalogues& cats) {
    fixerTout(cats, 0);
}
void toutSelectionner(chapitre& ch) {
    fixerListees(ch, 1);
}
void toutDeselectionner(chapitre& ch) {
    fixerListees(ch, 0);
}

} // namespace brv
