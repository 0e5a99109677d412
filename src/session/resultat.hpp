#pragma once

#include "activation/rapport.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brv {

// What a command of the session changed, told to every window that follows the session.
enum Changement : unsigned {
    aucunChangement = 0,
    configurationChangee = 1u << 0, // title or flags
    cibleChangee = 1u << 1,
    favorisChanges = 1u << 2,
    titreSaisi = 1u << 3,     // a title typed for a save not made yet: not what the target holds
    normeChangee = 1u << 4,   // the drawing standard or its change permission
    scenarioChange = 1u << 5, // the scenario being edited: its name or its steps
    porteChangee = 1u << 6,   // the password gate opened
};

// The outcome of one command: either it succeeded and says what changed (and what its last write
// left undone), or it failed with the French text to show and changed nothing, unless
// `changements` says otherwise (a write that was done before a later step failed).
struct Resultat {
    unsigned changements = aucunChangement;
    std::optional<RapportActivation> rapport; // the command's last write of the target
    std::string echec;                        // empty on success
    // The failure is the fixed message of a file that could not be opened (or of a scenario that
    // could not be written), shown as it stands in an "Erreur" box rather than in the general error box.
    bool echecOuverture = false;
    std::string cause; // what the system said, behind such a fixed message
    // The failure is a fixed warning about what the user asked (an empty scenario saved, a full
    // one added to), shown in an "Avertissement" box: no file was at fault.
    bool avertissement = false;
    // Reading the target's activation file failed: the window asks whether to write a whole one.
    bool activationIllisible = false;
    // An undo or a redo found the target's activation file no longer holding what the step left
    // there (another program or station wrote it since): nothing was done; the window asks, then
    // calls again with `forcer`.
    bool modifieeDepuis = false;
    std::string chemin; // a file the command wrote for the user to open (the report)
    // What a successful command had to tell once besides (a replacement cut earlier, finished).
    std::vector<std::string> avis;

    bool reussi() const { return echec.empty(); }
};

// The outcome of a command that gives back a value: the value exactly when it succeeded.
template <class T> struct ResultatAvec : Resultat { std::optional<T> valeur; };

} // namespace brv
