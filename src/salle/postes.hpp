#pragma once

#include "common/noms_installation.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// The stations of a room, kept in nomFichierPostes in the working directory: one station a line,
// its display name then "|" then its courseware folder ("Poste 01|/mnt/salle/poste01/brenaval").

struct Poste {
    std::string nom;
    std::string dossier; // as the folder chooser gives it: no trailing separator
};

// What a read gives: the stations in file order, and one French remark per line that was
// skipped (blank, no "|", empty name or folder, folder already listed as memePoste tells, too
// long), the first nbMaxRemarquesPostes of them, then a count of the others.
struct ListePostes {
    std::vector<Poste> postes;
    std::vector<std::string> remarques;
};

// A hand-edited file costs bounded work: lines past this length, stations past this count and
// bytes past this size are skipped with one remark each.
inline constexpr std::size_t longueurMaxLignePoste = 4096;
inline constexpr std::size_t nbMaxPostes = 1000;
inline constexpr std::size_t tailleMaxFichierPostes = 1 << 20;
// Remarks quoted one by one; past them, one more line counts the rest.
inline constexpr std::size_t nbMaxRemarquesPostes = 8;

// Reads the file's raw Windows-1252 bytes.
ListePostes lirePostes(std::string_view octets);

// Reads the stations file; a file that does not exist is an empty room. Other I/O failures
// throw the French text, naming the file; a pipe or a device is refused like every file, never
// waited on.
ListePostes chargerPostes(const std::string& chemin);
// The same for a file that must be there: a missing one fails too, with the same French text.
ListePostes lireFichierPostes(const std::string& chemin);

// The file's bytes for these stations, CR LF after every line. Throws a French text when a
// name holds "|" or a line break, or a character Windows-1252 cannot hold.
std::string octetsPostes(const std::vector<Poste>& postes);

// Replaces the stations file whole.
void enregistrerPostes(const std::string& chemin, const std::vector<Poste>& postes);

} // namespace brv
