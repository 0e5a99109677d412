#pragma once

#include "activation/rapport.hpp"
#include "activation/systeme_fichiers.hpp"
#include "catalogue/catalogue.hpp"
#include "common/erreur.hpp"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// The outcome of one station.
struct ResultatPoste {
    enum class Etat { NonTraite, Fait, Echec };
    Etat etat = Etat::NonTraite;          // NonTraite: stopped before it started
    std::string message;                  // the French I/O error of a failure
    RapportActivation rapport;            // what the write did, and what its renames left undone
    CauseEchec cause = CauseEchec::autre; // of a failure: unreachable, busy or another
    bool simulation = false;              // only looked at: `rapport` says what the write would do

    // The station follows the configuration: written, and no movie kept a name it must not have.
    // Pages with no movie at all are told but do not fail it: nobody can open them anyway.
    bool reussi() const { return etat == Etat::Fait && rapport.suivi(); }
    // What the station got (or would get, in a simulation): its activation file replaced, and
    // the movies renamed, by their page's fichier.
    bool activationModifiee() const { return rapport.activationModifiee; }
    const NomsBornes& renommes() const { return rapport.renommes; }
    // Done, and nothing had to be written: the station already followed the configuration.
    bool inchangee() const { return etat == Etat::Fait && rapport.inchangee(); }
};

// Each worker renames through its own file system, so that counters and delays stay per station.
using FabriqueSystemeFichiers = std::function<std::unique_ptr<SystemeFichiers>()>;

// Shares are slow, not the processor: a room's stations all run at once, up to this many.
inline constexpr std::size_t nbFilsSalle = 20;

// Why a station folder cannot be worked on, in French ("Dossier introuvable", a path too long),
// or nothing when it is a folder.
std::optional<std::string> dossierInaccessible(const std::string& dossier);

// Writes the configuration (title and flags) to one station, exactly as a change of target to
// `dossier` followed by a write of the activation file: the activation file first, replaced
// whole, then the movies renamed. A failure comes back as the French text; nothing is renamed then.
// The catalogues are read for their pages' names only: the flags are the configuration's.
ResultatPoste appliquerAuPoste(const std::string& dossier, const Catalogues& cats,
                               const Configuration& configuration, SystemeFichiers& fs);

// What appliquerAuPoste would do, by the same plan, writing nothing and taking no lock.
ResultatPoste simulerAuPoste(const std::string& dossier, const Catalogues& cats,
                             const Configuration& configuration, SystemeFichiers& fs);

// Following the stations of a room while they are applied or checked.
template <class Resultat> struct SuiviPostes {
    // Called from the worker threads, before and after each station, with its index.
    std::function<void(std::size_t)> debut;
    std::function<void(std::size_t, const Resultat&)> fin;
    // Checked before each station starts; a station under way always runs to its end.
    const std::atomic<bool>* arret = nullptr;
};
using SuiviSalle = SuiviPostes<ResultatPoste>;

// Applies the configuration to every folder with at most `nbFils` stations at once; the
// stations are independent, so one failure never stops the others. Returns the outcome of
// each folder, in order. Every station reads the same catalogues, never copied.
std::vector<ResultatPoste> appliquerAuxPostes(const std::vector<std::string>& dossiers,
                                              const Catalogues& cats, const Configuration& configuration,
                                              const FabriqueSystemeFichiers& fabrique,
                                              std::size_t nbFils = nbFilsSalle, const SuiviSalle& suivi = {});

// The same simulated on every folder: nothing is written anywhere.
std::vector<ResultatPoste> simulerAuxPostes(const std::vector<std::string>& dossiers, const Catalogues& cats,
                                            const Configuration& configuration,
                                            const FabriqueSystemeFichiers& fabrique,
                                            std::size_t nbFils = nbFilsSalle);

// What a task that failed gives instead of its result: the French text of the failure.
using EchecTache = std::function<void(std::size_t, const std::string&)>;

// Runs `tache(i)` for i in [0, n) on at most `nbFils` threads; stops handing out indexes once
// `arret` is set. Used for applying and for checking. Nothing a task does can end the program:
// a task that throws (I/O, memory, anything) gives `echec(i, texte)` in French and the others go
// on; a thread that the system refuses to start leaves its share to the threads that did.
void executerEnParallele(std::size_t n, std::size_t nbFils, const std::atomic<bool>* arret,
                         const std::function<void(std::size_t)>& tache, const EchecTache& echec);

// The French text of the failure being handled (inside a catch block): an error of ours as it
// stands, a lack of memory, a system error by its French I/O text.
std::string texteEchecEnCours();
// Which kind of failure that is: a station unreachable or busy, or another.
CauseEchec causeEchecEnCours();

// The room's one loop over stations, for applying and for checking: `travail(i, fs)` gives station
// i's result on the pool, each station with its own file system from `fabrique`, followed by
// `suivi`; whatever a station's work throws becomes `echec(texte)`, its result.
template <class Resultat, class Travail, class Echec>
std::vector<Resultat> traiterPostes(std::size_t n, const FabriqueSystemeFichiers& fabrique,
                                    std::size_t nbFils, const SuiviPostes<Resultat>& suivi, Travail&& travail,
                                    Echec&& echec) {
    std::vector<Resultat> resultats(n);
    executerEnParallele(
        n, nbFils, suivi.arret,
        [&](std::size_t i) {
            if (suivi.debut) suivi.debut(i);
            auto fs = fabrique();
            resultats[i] = travail(i, *fs);
            if (suivi.fin) suivi.fin(i, resultats[i]);
        },
        [&](std::size_t i, const std::string& texte) {
            resultats[i] = echec(texte);
            if (suivi.fin) suivi.fin(i, resultats[i]);
        });
    return resultats;
}

// What a simulation found, after "simulation : ": "fichier d'activation modifié, 3 film(s) à
// renommer (a, b, c)", or "rien à changer".
std::string texteSimulation(const RapportActivation& prevu);

// "<nom> : configuration appliquée" (or "inchangée" when nothing had to be written), with what the
// renames left undone; "<nom> : simulation : ..." for a simulation; or the failure's French text.
std::string lignePoste(const std::string& nom, const ResultatPoste& resultat);
// The same line without "<nom> : ".
std::string texteResultatPoste(const ResultatPoste& resultat);
// The same in a few words, for the room window's state column: "Fait", "Échec : <raison>", ...
std::string etatPoste(const ResultatPoste& resultat);

// One line per station and a count of those done, for the user to copy or a script to read.
std::string resumeSalle(const std::vector<std::string>& noms, const std::vector<ResultatPoste>& resultats);

} // namespace brv
