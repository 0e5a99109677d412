// The installation lock of POSIX systems: flock on the open folder.
#include "common/verrou_systeme.hpp"

#include "common/erreur.hpp"
#include "common/fichiers.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brv::systeme {

std::intptr_t ouvrirVerrou(const std::filesystem::path& dossier) {
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int numero = errno;
        throw ErreurInjoignable(numero == ENOENT || numero == ENOTDIR ? "Dossier introuvable"
                                                                      : texteErreurES(numero));
    }
    return fd;
}

int essayerVerrou(std::intptr_t poignee) {
    return ::flock(static_cast<int>(poignee), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

void fermerVerrou(std::intptr_t poignee) {
    // Closing the folder releases the lock.
    ::close(static_cast<int>(poignee));
}

} // namespace brv::systeme
