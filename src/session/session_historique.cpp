// The session's undo and redo: the history's steps written back to the target.
#include "session/session.hpp"

#include <unordered_set>

namespace brv {

Resultat Session::annuler(bool forcer, const Progression& progression) {
    return parcourirHistorique(true, forcer, progression);
}

Resultat Session::retablir(bool forcer, const Progression& progression) {
    return parcourirHistorique(false, forcer, progression);
}

Resultat Session::parcourirHistorique(bool arriere, bool forcer, const Progression& progression) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    const EtapeHistorique* etape = arriere ? historique_.aAnnuler() : historique_.aRetablir();
    if (!etape) return {};
    // What the step's command (or, before a redo, its undo) left in the activation file.
    if (!forcer && !activationContient(arriere ? etape->apres : etape->avant)) {
        Resultat r;
        r.modifieeDepuis = true;
        return r;
    }
    const Configuration voulue = arriere ? etape->avant : etape->apres;
    return transaction([&](Resultat& r) {
        retablirDrapeaux(cats_, voulue.drapeaux);
        titre_ = voulue.titre;
        r.rapport = ecrireCible(progression);
        r.changements = configurationChangee;
        // Moved once written, before the followers are told, so they show the history as it is.
        if (arriere)
            historique_.annulee();
        else
            historique_.retablie();
    });
}

bool Session::activationContient(const Configuration& ecrite) const {
    Configuration lue;
    try {
        lue = lireActivation(fichierActivation(), cats_);
    } catch (...) {
        return false; // gone or unreadable: not what the step left
    }
    if (lue.titre != ecrite.titre || lue.drapeaux.size() != ecrite.drapeaux.size()) return false;
    // The file lists movies, not pages: two pages sharing a movie read back disabled together.
    std::unordered_set<std::string> interdits;
    std::size_t i = 0;
    cats_.pourChaquePage([&](const page& p) {
        if (!ecrite.drapeaux[i++]) interdits.insert(p.fichier);
    });
    bool pareil = true;
    i = 0;
    cats_.pourChaquePage([&](const page& p) {
        if ((lue.drapeaux[i++] != 0) == interdits.contains(p.fichier)) pareil = false;
    });
    return pareil;
}

} // namespace brv
