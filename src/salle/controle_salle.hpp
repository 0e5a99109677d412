#pragma once

#include "activation/systeme_fichiers.hpp"
#include "catalogue/catalogue.hpp"
#include "salle/application_salle.hpp"
#include "salle/verification.hpp"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace brv {

// The outcome of checking, or checking and repairing, one station: what the room's window and
// the command line both show.
struct ControlePoste {
    bool traite = false;     // false: stopped before it started
    bool reussi = false;     // agrees with its activation file; after a repair, every rename done
    bool aRenommer = false;  // movies whose name the activation file would change are still there
    std::string ligne;       // the station's French line: agreement, disagreements, repair, failure
    std::string court;       // a few words for the room window's state column
    bool simulation = false; // a repair only looked at: nothing was renamed
    // The facts behind the line, for a script.
    CauseEchec cause = CauseEchec::autre; // when nothing could be checked: why
    bool verifie = false;                 // the activation file was read and compared
    std::size_t desaccords = 0;           // left after the command (a repair's too)
    // The movies the repair renamed (or would rename, in a simulation), by their page's fichier.
    NomsBornes renommes;
    Remarques remarques; // after the command
};

// Checks one station (and repairs it when asked). Whatever goes wrong comes back as the
// station's own failure, in French.
ControlePoste controlerPoste(const std::string& dossier, const Catalogues& cats, bool reparer,
                             SystemeFichiers& fs);

// What repairing one station would rename, found by the repair's own plan: renames nothing and
// takes no lock.
ControlePoste simulerReparationPoste(const std::string& dossier, const Catalogues& cats, SystemeFichiers& fs);

using SuiviControle = SuiviPostes<ControlePoste>;

// Checks (and repairs) every folder with at most `nbFils` at once. All of them read the same
// catalogues, which are never copied, so checking many stations costs about what one does.
std::vector<ControlePoste> controlerPostes(const std::vector<std::string>& dossiers, const Catalogues& cats,
                                           bool reparer, const FabriqueSystemeFichiers& fabrique,
                                           std::size_t nbFils = nbFilsSalle, const SuiviControle& suivi = {});

// The same simulated on every folder.
std::vector<ControlePoste> simulerReparations(const std::vector<std::string>& dossiers,
                                              const Catalogues& cats, const FabriqueSystemeFichiers& fabrique,
                                              std::size_t nbFils = nbFilsSalle);

} // namespace brv
