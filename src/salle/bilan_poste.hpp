#pragma once

#include "salle/application_salle.hpp"
#include "salle/controle_salle.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// What became of one station, in one word a script can act on.
enum class EtatBilan {
    appliquee,   // the configuration is on the station
    inchangee,   // it already was: nothing written
    partielle,   // activation file written, some movies kept the wrong name
    conforme,    // every movie present follows the activation file (after a repair too)
    desaccords,  // some do not, after the command
    injoignable, // the folder is not there or cannot be opened
    occupee,     // another writer held the station
    echec,       // reached, yet the command failed there (activation file unreadable, a write refused)
};

// "appliquee", "partielle", ...: the word of the JSON output, without accents.
std::string_view motEtat(EtatBilan etat);

// The words an apply gives, and those a check or a repair gives, in the order a summary lists them.
const std::vector<EtatBilan>& etatsApplication();
const std::vector<EtatBilan>& etatsControle();

// One station's outcome on the command line, whatever the command: what its JSON object and its
// exit status are made of.
struct BilanPoste {
    std::string poste;   // as given on the command line
    std::string dossier; // the folder it names, absolute
    EtatBilan etat = EtatBilan::echec;
    NomsBornes renommes;             // movies renamed by the command
    bool activationModifiee = false; // the activation file was written
    std::size_t desaccords = 0;      // movies whose name still disagrees with the activation file
    NomsBornes remarques;            // pages with no movie, movies no page names, lines no page names
    std::string message;             // the French line people read, without "<poste> : "
};

// Station `poste` (as named: a folder, or a room file's display name) of folder `dossier`.
BilanPoste bilanApplication(const std::string& poste, const std::string& dossier,
                            const ResultatPoste& resultat);
// A check, or with `reparer` a repair: then the state is the one the repair left.
BilanPoste bilanControle(const std::string& poste, const std::string& dossier, const ControlePoste& controle);

// The exit statuses of the command line.
inline constexpr int sortieReussie = 0;     // every station in the asked state
inline constexpr int sortiePartielle = 1;   // a station written in part, still disagreeing, or failed
inline constexpr int sortieRefusee = 2;     // nothing done: usage, password, configuration file
inline constexpr int sortieInjoignable = 3; // a station unreachable or busy, none left in part

// The status of a command over these stations: 1 wins over 3, which wins over 0.
int codeSortie(const std::vector<BilanPoste>& bilans);

} // namespace brv
