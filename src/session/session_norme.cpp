// The session's drawing standard: the value the previews show and the one command that changes it.
#include "common/noms_installation.hpp"
#include "session/session.hpp"

namespace brv {

Resultat Session::changerNorme(const ValeursNorme& valeurs) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    return transaction([&](Resultat& r) {
        // The file first: one it refuses leaves the value the previews show as it was.
        ecrireNorme(installation_.chemin(nomFichierNorme), valeurs);
        if (valeurs == norme_) return;
        norme_ = valeurs;
        r.changements = normeChangee;
    });
}

} // namespace brv
