#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brv {

// The French text for a system error number ("Fichier introuvable", "Accès au fichier refusé", ...).
std::string texteErreurES(int numero);
// A name the system refuses as a name (Windows' ERROR_INVALID_NAME), told apart from EINVAL, which
// Windows' C library gives for every failure it has no number for. No errno value is negative.
inline constexpr int numeroNomIncorrect = -1000;

// Whether a failure says the link to the folder's file system itself is lost (a share gone away or
// that stopped answering), rather than something about one file.
bool erreurDeLiaison(int numero);

// Opens a file for reading and closes it again, reading nothing; fails with the French I/O text.
void verifierLisible(const std::filesystem::path& chemin);

// Opens a regular file for reading and gives its descriptor, which the caller reads with lireBloc
// and closes with fermerFichier. A folder, a pipe or a device is refused as "Accès au fichier
// refusé": none of them is a file of ours, and a pipe could hold the window forever.
int ouvrirEnLecture(const std::filesystem::path& chemin);

// Reads up to `taille` bytes from a descriptor of ouvrirEnLecture: the count, 0 at the end, or
// -1 with errno set.
long long lireBloc(int fd, char* tampon, std::size_t taille);
void fermerFichier(int fd);
// The size of an open file, when the system tells it.
std::optional<std::uint64_t> tailleOuverte(int fd);

// "Le fichier « <nom> » fait plus de <n> Mo : il n'est pas lu".
std::string texteTropGrand(const std::string& nom, std::size_t tailleMax);

// Reads at most `limite` + 1 bytes from the start of a regular file (so that the caller can tell
// a longer one), through the same opening as every reader: a pipe or a device is refused and
// can never hold the caller. Fails with the French I/O text.
std::string lireDebutFichier(const std::filesystem::path& chemin, std::size_t limite);

// The same from a file that holds a secret, which only its owner may read: on POSIX a regular file
// of the effective user that grants its group and others nothing, otherwise refused with the
// French reason naming it, before a byte is read.
std::string lireDebutFichierPrive(const std::filesystem::path& chemin, std::size_t limite);
// Why the file open as `fd` (from ouvrirEnLecture) may be read by others than its owner, in
// French; empty when it may not. Each platform's own rule: fichiers_posix.cpp, fichiers_windows.cpp.
std::string raisonFichierNonPrive(int fd);

// Reads a whole file as raw bytes; fails with the French I/O text, or with texteTropGrand when
// the file holds more than `tailleMax` bytes.
std::string lireFichier(const std::filesystem::path& chemin, std::size_t tailleMax = std::size_t{16} << 20);

// Replaces a whole file so that every cut, kill or refusing share leaves the old file or the new
// one whole. The bytes go to a temporary file in the same folder, which is flushed, synced, then
// renamed to a name that says it is complete (nomRemplacementComplet) before the old file is
// touched; that name is then renamed over the target. A share that carries out this last rename as
// "delete the old file, then rename" may stop between the two: the complete new file is then kept
// under its name, never deleted, and terminerRemplacement puts it in place later. On failure the
// French I/O text is thrown; the old file stays whole, or, once the share has deleted it, the new
// one waits complete beside it. What a share may not support and loses nothing (copying the old
// file's permissions, a sync it does not offer, syncing the folder) is tried once and passed over.
// A replacement cut half-way is first finished or cleared, as terminerRemplacement does.
void remplacerFichier(const std::filesystem::path& chemin, const std::string& octets);

// The name under which a replacement of `chemin` keeps its complete new file until it is in place.
std::filesystem::path nomRemplacementComplet(const std::filesystem::path& chemin);

// Finishes a replacement of `chemin` that was cut after its new file was complete: when `chemin`
// is not there and the complete new file is, the new file takes its name (true). A complete file
// left beside a `chemin` that is there belongs to a replacement that never touched the old file:
// it is removed, and the old file stays in effect. Throws the French I/O text when the new file
// cannot take its name; it is then kept. Callers hold whatever lock guards `chemin`'s writers.
bool terminerRemplacement(const std::filesystem::path& chemin);

// Creates a file that must not exist yet, with its bytes, in one step the server itself decides
// (a lock other machines see): 0, EEXIST when the name is taken, or another error number.
int creerFichierExclusif(const std::filesystem::path& chemin, const std::string& octets);

// Creates a folder that must not exist yet: 0, EEXIST when the name is taken, or another error
// number. Unlike a file's exclusive creation, no client of a share can turn it into an overwrite.
int creerDossierExclusif(const std::filesystem::path& chemin);
// Removes an empty folder: 0 or the error number.
int supprimerDossierVide(const std::filesystem::path& chemin);

// Rewrites a file of ours in place (a lock's news): 0 or the error number.
int reecrireFichier(const std::filesystem::path& chemin, const std::string& octets);

// Removes a file: 0, or the error number (ENOENT when it is not there).
int supprimerFichier(const std::filesystem::path& chemin);

// What a name in a folder stands for, as far as renaming movies cares.
enum class Nature {
    absente,  // nothing under that name
    fichier,  // a regular file: a movie that may be renamed
    autre,    // a folder or anything else that is not a movie
    inconnue, // the folder does not let us look
};
Nature natureDe(const std::filesystem::path& chemin);

// A plain rename that never replaces an existing target, as the courseware's platform renames:
// 0 when it happened, otherwise the system error number that stopped it (EEXIST for a target
// that is there).
int renommerSansRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers);

// Whether two names lead to the same entry of the same file system (a name folded in case on a
// file system that ignores case): nothing when the first cannot be looked at, false when the
// second is absent or another entry.
std::optional<bool> memeEntree(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the platform's own names ignore letter case (Windows), so that a path's two spellings
// in case name one place; a share mounted elsewhere is told by memeEntree instead.
bool nomsSansCasse();

// What tells a changed file from an unchanged one without reading it.
struct EtatFichier {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t taille = 0;
    std::chrono::system_clock::time_point modification;
    // The last change of the file or of its attributes, whichever the system keeps.
    std::chrono::system_clock::time_point changement;
    bool operator==(const EtatFichier&) const = default;
};
std::optional<EtatFichier> etatFichier(const std::filesystem::path& chemin);

// A regular file is there.
bool fichierExiste(const std::filesystem::path& chemin);
// Anything is there under that name, readable or not.
bool cheminExiste(const std::filesystem::path& chemin);

} // namespace brv
