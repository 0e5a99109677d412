// The password gate, which the session keeps for every window and for the command line: shut at
// start, opened by the line "false" or by the right password, and every command that writes or
// changes the target refuses while it is shut.
#include "access/mot_de_passe.hpp"
#include "salle/application_salle.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {

Resultat Session::lirePorte() {
    Resultat r;
    motDePasse_.reset();
    try {
        motDePasse_ = lireMotDePasse(installation_.chemin(fichierMotDePasse),
                                     installation_.chemin(fichierMotDePasseParDefaut));
        motDePasseParDefaut_ = motDePasseParDefautEnVigueur(installation_.chemin(fichierMotDePasse));
    } catch (...) {
        // A record that cannot be read keeps the gate shut for the whole run.
        r.echec = texteEchecEnCours();
        return r;
    }
    if (*motDePasse_ == gateDesactivee) {
        porteOuverte_ = true;
        r.changements = porteChangee;
        notifier(r.changements);
    }
    return r;
}

Resultat Session::ouvrirPorte(const std::string& saisie) {
    Resultat r;
    if (porteOuverte_) return r;
    // The line "false" opened the gate when it was read: it never reaches the check.
    if (!motDePasse_ || !verifierMotDePasse(saisie, *motDePasse_)) {
        r.echec = textes_session::motDePasseIncorrect;
        return r;
    }
    porteOuverte_ = true;
    r.changements = porteChangee;
    notifier(r.changements);
    return r;
}

Resultat Session::autoriserPorte() const {
    Resultat r;
    if (!porteOuverte_) r.echec = textes_session::porteFermee;
    return r;
}

Resultat Session::enregistrerMotDePasse(const std::string& nouveau) {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    // The line in effect for this run stays: a new password is asked for at the next start.
    return transaction([&](Resultat&) {
        ecrireMotDePasse(installation_.chemin(fichierMotDePasse), empreinteMotDePasse(nouveau));
    });
}

Resultat Session::desactiverMotDePasse() {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    return transaction(
        [&](Resultat&) { ecrireMotDePasse(installation_.chemin(fichierMotDePasse), gateDesactivee); });
}

} // namespace brv
