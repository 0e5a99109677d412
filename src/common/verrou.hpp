#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace brv {

// How long a second writer of an installation waits for the first one before it gives up.
inline constexpr std::chrono::milliseconds attenteVerrouParDefaut{2000};

// The text a writer gives up with, when another one holds the installation.
inline constexpr const char* textePosteOccupe = "poste occupé par une autre écriture";

// An advisory lock on an installation folder, held for the whole of one write of it (activation
// file and renames), so that two writers (two teachers, the room and the main window) never undo
// each other. It is the system's own lock on the open folder: it dies with the process that held
// it, so a writer that was killed never blocks the next one. Threads of one process exclude each
// other too.
class VerrouInstallation {
public:
    // Takes the lock, waiting up to `attente` while another writer holds it; then throws
    // textePosteOccupe as an ErreurOccupe. A folder that cannot be opened throws its French I/O
    // text as an ErreurInjoignable. A file system
    // that has no such locks is written without one, as before.
    // `pendantAttente` is called every few milliseconds while it waits, so that a window repaints.
    // A folder that is not there throws "Dossier introuvable".
    explicit VerrouInstallation(const std::filesystem::path& dossier,
                                std::chrono::milliseconds attente = attenteVerrouParDefaut,
                                const std::function<void()>& pendantAttente = {});
    ~VerrouInstallation();
    VerrouInstallation(const VerrouInstallation&) = delete;
    VerrouInstallation& operator=(const VerrouInstallation&) = delete;

private:
    std::intptr_t poignee_ = -1;
};

} // namespace brv
