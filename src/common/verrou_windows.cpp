// The installation lock of Windows: LockFileEx on a hidden file of the folder, since a folder
// itself takes no lock there. The lock is the handle's: it dies with the process that held it.
#include "common/verrou_systeme.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "common/systeme_windows.hpp"

#include <windows.h>

#include <cerrno>

namespace brv::systeme {

std::intptr_t ouvrirVerrou(const std::filesystem::path& dossier) {
    const DWORD attributs = ::GetFileAttributesW(dossier.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES || !(attributs & FILE_ATTRIBUTE_DIRECTORY)) {
        const int numero = attributs == INVALID_FILE_ATTRIBUTES ? numeroDeWindows(::GetLastError()) : ENOTDIR;
        throw ErreurInjoignable(numero == ENOENT || numero == ENOTDIR ? "Dossier introuvable"
                                                                      : texteErreurES(numero));
    }
    const auto chemin = dossier / cheminSimple(nomFichierVerrou);
    const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    // A folder we may not create the file in is written without a lock, as a share without locks;
    // the write itself says whether the folder takes it.
    if (h == INVALID_HANDLE_VALUE) return -1;
    return reinterpret_cast<std::intptr_t>(h);
}

int essayerVerrou(std::intptr_t poignee) {
    OVERLAPPED zone{};
    if (::LockFileEx(reinterpret_cast<HANDLE>(poignee), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                     0, 1, 0, &zone))
        return 0;
    const DWORD erreur = ::GetLastError();
    return erreur == ERROR_LOCK_VIOLATION || erreur == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                        : numeroDeWindows(erreur);
}

void fermerVerrou(std::intptr_t poignee) {
    // Closing the handle releases the lock.
    ::CloseHandle(reinterpret_cast<HANDLE>(poignee));
}

} // namespace brv::systeme
