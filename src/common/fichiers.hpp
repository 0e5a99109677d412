#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace brv {

// The French text for a system error number ("Fichier introuvable", "Accès au fichier refusé", ...).
std::string texteErreurES(int numero);

// Opens a file for reading and closes it again, reading nothing; fails with the French I/O text.
void verifierLisible(const std::filesystem::path& chemin);

// Opens a regular file for reading and gives its descriptor, which the caller closes. A folder,
// a pipe or a device is refused as "Accès au fichier refusé": none of them is a file of ours,
// and a pipe could hold the window forever.
int ouvrirEnLecture(const std::filesystem::path& chemin);

// "Le fichier « <nom> » fait plus de <n> Mo : il n'est pas lu".
std::string texteTropGrand(const std::string& nom, std::size_t tailleMax);

// Reads at most `limite` + 1 bytes from the start of a regular file (so that the caller can tell
// a longer one), through the same opening as every reader: a pipe or a device is refused and
// can never hold the caller. Fails with the French I/O text.
std::string lireDebutFichier(const std::filesystem::path& chemin, std::size_t limite);

// Reads a whole file as raw bytes; fails with the French I/O text, or with texteTropGrand when
// the file holds more than `tailleMax` bytes.
std::string lireFichier(const std::filesystem::path& chemin, std::size_t tailleMax = std::size_t{16} << 20);

// Replaces a whole file so that it is never left half-written: the bytes go to a temporary
// file in the same folder, which is flushed, synced and renamed over the target. On failure
// the temporary file is removed, the old file stays whole and the French I/O text is thrown.
// What a share may not support and loses nothing (copying the old file's permissions, a sync it
// does not offer, syncing the folder) is tried once and passed over.
void remplacerFichier(const std::filesystem::path& chemin, const std::string& octets);

// A regular file is there.
bool fichierExiste(const std::filesystem::path& chemin);
// Anything is there under that name, readable or not.
bool cheminExiste(const std::filesystem::path& chemin);

} // namespace brv
