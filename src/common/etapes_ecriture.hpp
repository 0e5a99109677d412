#pragma once

#include <filesystem>
#include <functional>

namespace brv {

// The steps of a write that a file system may refuse. Each has its own rule: a share that will
// not copy permissions, sync or lock still takes the write, while a refused rename fails it.
enum class EtapeEcriture {
    droits,                // copying the old file's permissions onto the new one
    synchronisation,       // flushing the new file to the disk
    renommage,             // putting the new file in place of the old one
    verrou,                // locking the installation folder against a second writer
    synchronisationDossier // making the rename itself durable
};

// Runs one step's system call, which returns -1 and sets errno when it fails, unless a test made
// that step fail.
int executerEtape(EtapeEcriture etape, const std::function<int()>& appel);

// For tests: while one lives, the given step of every write fails with `numero`, as a share that
// refuses it would, without being called. One at a time, for the whole process.
class PanneSimulee {
public:
    PanneSimulee(EtapeEcriture etape, int numero);
    ~PanneSimulee();
    PanneSimulee(const PanneSimulee&) = delete;
    PanneSimulee& operator=(const PanneSimulee&) = delete;
};

// How a share's client carries out one rename of a replacement: 0, or the error number it gives.
using RenommageClient =
    std::function<int(const std::filesystem::path& de, const std::filesystem::path& vers)>;

// For tests: while one lives, every rename of a whole-file replacement (remplacerFichier,
// terminerRemplacement) goes through `renommage` instead of the system, as a client that deletes
// the old file before it renames, fails after the delete, or loses the link would carry it out.
// One at a time, for the whole process.
class ClientSimule {
public:
    explicit ClientSimule(RenommageClient renommage);
    ~ClientSimule();
    ClientSimule(const ClientSimule&) = delete;
    ClientSimule& operator=(const ClientSimule&) = delete;
};

// One rename of a replacement, as a step of the write: the test client's way while one lives,
// otherwise `systeme` (which returns -1 and sets errno when it fails). 0 or the error number.
int renommerEtape(const std::filesystem::path& de, const std::filesystem::path& vers,
                  const std::function<int()>& systeme);

// A sync that the file system does not offer: nothing written is lost by skipping it. Any other
// failure of a sync (an I/O error, a full disk) means the bytes may not be on the disk.
bool synchronisationNonOfferte(int numero);

// The error of a write whose temporary file could not be made in `dossier`: a folder that is not
// there names the path ("Chemin d'accès introuvable"), any other failure keeps its own number.
int numeroCreationTemporaire(const std::filesystem::path& dossier, int numero);

} // namespace brv
