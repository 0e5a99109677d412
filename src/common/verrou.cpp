#include "common/verrou.hpp"

#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace brv {

VerrouInstallation::VerrouInstallation(const std::filesystem::path& dossier,
                                       std::chrono::milliseconds attente,
                                       const std::function<void()>& pendantAttente) {
    const auto chemin = dossier.empty() ? std::filesystem::path(".") : dossier;
    fd_ = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        const int numero = errno;
        throw Erreur(numero == ENOENT || numero == ENOTDIR ? "Dossier introuvable" : texteErreurES(numero));
    }
    const auto limite = std::chrono::steady_clock::now() + attente;
    for (;;) {
        if (executerEtape(EtapeEcriture::verrou, [this] { return ::flock(fd_, LOCK_EX | LOCK_NB); }) == 0)
            return;
        const int numero = errno;
        if (numero == EINTR) continue;
        if (numero != EWOULDBLOCK) {
            // No lock on this file system (some shares): the write goes on unguarded, as it always did.
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= limite) {
            ::close(fd_);
            fd_ = -1;
            throw Erreur(textePosteOccupe);
        }
        if (pendantAttente) pendantAttente();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

VerrouInstallation::~VerrouInstallation() {
    // Closing the folder releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace brv
