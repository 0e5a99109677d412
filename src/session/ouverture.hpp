#pragma once

#include "salle/application_salle.hpp"
#include "session/resultat.hpp"
#include "session/textes_session.hpp"

namespace brv {

// A file the user named, read by `lecture`: its value, or the fixed "Imposible d'ouvrir le
// fichier" with what the system said behind it.
template <class T, class Lecture> ResultatAvec<T> ouvrirFichierNomme(Lecture&& lecture) {
    ResultatAvec<T> r;
    try {
        r.valeur = lecture();
    } catch (...) {
        r.echec = textes_session::imposibleOuvrir;
        r.echecOuverture = true;
        r.cause = texteEchecEnCours();
    }
    return r;
}

} // namespace brv
