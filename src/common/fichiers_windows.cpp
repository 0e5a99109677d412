// The file system calls of Windows: wide (UTF-16) names throughout, a whole file replaced by a
// rename over it after FlushFileBuffers. Errors become the error numbers the rest of the program
// speaks, so that texteErreurES gives them their French texts.
#include "common/fichiers.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers_systeme.hpp"
#include "common/systeme_windows.hpp"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <random>

namespace brv {
namespace {

[[noreturn]] void echec(int numero) {
    throw Erreur(texteErreurES(numero));
}

// Runs a Windows call as one step of a write: its failure reaches executerEtape as errno.
int appelWindows(BOOL resultat) {
    if (resultat) return 0;
    errno = numeroDeWindows(::GetLastError());
    return -1;
}

// Our temporary files are named after their target with a mark no user file would carry.
std::wstring prefixeTemporaire(const std::filesystem::path& chemin) {
    return L"." + chemin.filename().wstring() + L".~brv";
}

// A write that was killed leaves its temporary file behind; the next write of the same file
// removes them. A writer keeps its temporary file open without letting anyone delete it, so only
// a file no live writer holds can be removed; failures here change nothing.
void supprimerTemporairesAbandonnes(const std::filesystem::path& dossier, const std::wstring& prefixe) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::wstring nom = it->path().filename().wstring();
        if (nom.size() == prefixe.size() + 6 && nom.starts_with(prefixe)) ::DeleteFileW(it->path().c_str());
    }
}

// A fresh temporary file beside the target, opened for writing and shared with no one.
HANDLE creerTemporaire(const std::filesystem::path& dossier, const std::wstring& prefixe,
                       std::filesystem::path& chemin) {
    static thread_local std::mt19937 alea{std::random_device{}()};
    const wchar_t* const chiffres = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (int essai = 0; essai < 100; ++essai) {
        std::wstring nom = prefixe;
        for (int i = 0; i < 6; ++i)
            nom += chiffres[alea() % 36];
        chemin = dossier / nom;
        const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

int toutEcrire(HANDLE h, const std::string& octets) {
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const auto morceau = static_cast<DWORD>(std::min<std::size_t>(octets.size() - fait, 1 << 20));
        DWORD ecrits = 0;
        if (!::WriteFile(h, octets.data() + fait, morceau, &ecrits, nullptr))
            return numeroDeWindows(::GetLastError());
        fait += ecrits;
    }
    return 0;
}

} // namespace

int numeroDeWindows(unsigned long erreur) {
    switch (erreur) {
    // A file in a folder that is not there is as missing as the file itself, as POSIX says; so is
    // a share that its station, which answered, does not have.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_LOGON_FAILURE:
    case ERROR_SESSION_CREDENTIAL_CONFLICT:
        return EACCES;
    // Held by another program: a file being deleted stays until the program that holds it closes it.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_DELETE_PENDING:
    case ERROR_PATH_BUSY:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_BAD_NET_RESP: // the server cannot carry out that request
        return ENOTSUP;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NETNAME:
        return numeroNomIncorrect;
    case ERROR_NO_UNICODE_TRANSLATION:
        return EILSEQ;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_OPERATION_ABORTED:
    case ERROR_CANCELLED:
        return ECANCELED;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_NONPAGED_SYSTEM_RESOURCES:
        return ENOBUFS;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_POSSIBLE_DEADLOCK:
        return EDEADLK;
    case ERROR_SHARING_BUFFER_EXCEEDED:
        return ENOLCK;
    case ERROR_NETWORK_BUSY:
    case ERROR_BUSY:
        return EAGAIN;
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NET_WRITE_FAULT:
        return EIO;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
        return ENXIO;
    case ERROR_BAD_DEVICE:
    case ERROR_DEVICE_NOT_CONNECTED:
        return ENODEV;
    // The link to a share: a station gone away, out of reach or silent. A network resource "no
    // longer available" was there: its link is lost.
    case ERROR_NETNAME_DELETED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_CONNECTION_INVALID:
    case ERROR_NOT_CONNECTED:
        return ENOTCONN;
    case ERROR_UNEXP_NET_ERR:
    case ERROR_CONNECTION_ABORTED:
    case ERROR_VC_DISCONNECTED:
        return ECONNABORTED;
    case ERROR_GRACEFUL_DISCONNECT:
        return ECONNRESET;
    case ERROR_CONNECTION_REFUSED:
    case ERROR_PORT_UNREACHABLE:
    case ERROR_REQ_NOT_ACCEP:
    case ERROR_SHARING_PAUSED:
        return ECONNREFUSED;
    // A network path not found names a station that does not answer, unlike a share name.
    case ERROR_BAD_NETPATH:
    case ERROR_REM_NOT_LIST:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_NO_NET_OR_BAD_PATH:
        return EHOSTUNREACH;
    case ERROR_NO_NETWORK:
    case ERROR_NETWORK_NOT_AVAILABLE:
        return ENETDOWN;
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_PROTOCOL_UNREACHABLE:
        return ENETUNREACH;
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
        return ETIMEDOUT;
    default:
        // Any other: its own number, past the C library's, in the text "Erreur d'entrée/sortie".
        return static_cast<int>(erreur) + 10000;
    }
}

int ouvrirEnLecture(const std::filesystem::path& chemin) {
    // Others may read, write or replace the file while we read it, as the platform's own programs
    // open files. A folder cannot be opened this way: "Accès au fichier refusé", as POSIX says.
    const HANDLE h =
        ::CreateFileW(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) echec(numeroDeWindows(::GetLastError()));
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        echec(EACCES);
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        echec(EMFILE);
    }
    return fd;
}

std::string raisonFichierNonPrive(int) {
    // Accepted: a file's rights here are an ACL inherited from its folder, which a user's profile
    // already keeps to that user, and reading an ACL well (groups, deny entries, inheritance) is not
    // a simple check we could trust; a wrong refusal would only push the password to the console.
    return {};
}

long long lireBloc(int fd, char* tampon, std::size_t taille) {
    // ReadFile rather than _read: the C library turns a share's failures into EINVAL.
    DWORD lus = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), tampon,
                    static_cast<DWORD>(std::min<std::size_t>(taille, 1 << 30)), &lus, nullptr)) {
        const DWORD erreur = ::GetLastError();
        if (erreur == ERROR_HANDLE_EOF || erreur == ERROR_BROKEN_PIPE) return 0;
        errno = numeroDeWindows(erreur);
        return -1;
    }
    return lus;
}

void fermerFichier(int fd) {
    ::_close(fd);
}

std::optional<std::uint64_t> tailleOuverte(int fd) {
    LARGE_INTEGER taille{};
    if (!::GetFileSizeEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &taille)) return std::nullopt;
    return static_cast<std::uint64_t>(taille.QuadPart);
}

namespace {

std::filesystem::path dossierDe(const std::filesystem::path& chemin) {
    return chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(L".");
}

} // namespace

namespace systeme {

int renommerPourRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    return renommerEtape(de, vers, [&] {
        return appelWindows(
            ::MoveFileExW(de.c_str(), vers.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    });
}

Presence presence(const std::filesystem::path& chemin) {
    if (::GetFileAttributesW(chemin.c_str()) != INVALID_FILE_ATTRIBUTES) return Presence::la;
    const DWORD erreur = ::GetLastError();
    return erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND ? Presence::absente
                                                                            : Presence::inconnue;
}

void synchroniserDossier(const std::filesystem::path&) {
    // MOVEFILE_WRITE_THROUGH already made each rename durable.
}

} // namespace systeme

void remplacerFichier(const std::filesystem::path& chemin, const std::string& octets) {
    terminerRemplacement(chemin);
    const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
    const bool existait = attributs != INVALID_FILE_ATTRIBUTES;
    if (existait && (attributs & FILE_ATTRIBUTE_DIRECTORY)) echec(EISDIR);
    // A read-only file stays read-only, as an in-place rewrite would find it.
    if (existait && (attributs & FILE_ATTRIBUTE_READONLY)) echec(EACCES);

    const auto dossier = dossierDe(chemin);
    const std::wstring prefixe = prefixeTemporaire(chemin);
    supprimerTemporairesAbandonnes(dossier, prefixe);
    std::filesystem::path temporaire;
    const HANDLE h = creerTemporaire(dossier, prefixe, temporaire);
    if (h == INVALID_HANDLE_VALUE)
        echec(numeroCreationTemporaire(dossier, numeroDeWindows(::GetLastError())));
    int numero = toutEcrire(h, octets);
    if (numero == 0 &&
        executerEtape(EtapeEcriture::synchronisation, [&] { return appelWindows(::FlushFileBuffers(h)); }) !=
            0 &&
        !synchronisationNonOfferte(errno))
        numero = errno;
    if (!::CloseHandle(h) && numero == 0) numero = numeroDeWindows(::GetLastError());
    // A file another program holds open without leave to delete it cannot be replaced: said so
    // before anything moves. ReplaceFileW is not used: under Wine it empties such a file.
    if (numero == 0 && existait) {
        const HANDLE cible =
            ::CreateFileW(chemin.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (cible == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION) numero = EBUSY;
        if (cible != INVALID_HANDLE_VALUE) ::CloseHandle(cible);
    }
    // Complete, under a name that says so, before the old file is touched: a share that refuses
    // even this rename keeps its old file and says why.
    const auto complet = nomRemplacementComplet(chemin);
    if (numero == 0) numero = systeme::renommerPourRemplacer(temporaire, complet);
    if (numero != 0) {
        ::DeleteFileW(temporaire.c_str());
        echec(numero);
    }
    // The rename over the old file: one step on a local disk; a share's client may delete the old
    // file first, and the complete copy is then all there is: kept unless the old file is there.
    numero = systeme::renommerPourRemplacer(complet, chemin);
    if (numero != 0) {
        if (systeme::presence(chemin) == systeme::Presence::la) ::DeleteFileW(complet.c_str());
        echec(numero);
    }
    // The old file's hidden and system marks are copied as a courtesy, as POSIX copies permissions.
    const DWORD marques = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (existait && (attributs & marques))
        executerEtape(EtapeEcriture::droits, [&] {
            return appelWindows(::SetFileAttributesW(chemin.c_str(), attributs & marques));
        });
}

namespace {

// Opens with `disposition` and writes the bytes: 0 or the error number.
int ouvrirEtEcrire(const std::filesystem::path& chemin, DWORD disposition, const std::string& octets) {
    const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                   nullptr, disposition, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return numeroDeWindows(::GetLastError());
    int numero = toutEcrire(h, octets);
    if (!::CloseHandle(h) && numero == 0) numero = numeroDeWindows(::GetLastError());
    return numero;
}

} // namespace

int creerFichierExclusif(const std::filesystem::path& chemin, const std::string& octets) {
    // CREATE_NEW is decided by the server of a share: two machines cannot both create the name.
    return ouvrirEtEcrire(chemin, CREATE_NEW, octets);
}

int creerDossierExclusif(const std::filesystem::path& chemin) {
    if (!::CreateDirectoryW(chemin.c_str(), nullptr)) return numeroDeWindows(::GetLastError());
    // Hidden, as the program's other files in a courseware folder; a share that refuses keeps it shown.
    ::SetFileAttributesW(chemin.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return 0;
}

int supprimerDossierVide(const std::filesystem::path& chemin) {
    return ::RemoveDirectoryW(chemin.c_str()) ? 0 : numeroDeWindows(::GetLastError());
}

int reecrireFichier(const std::filesystem::path& chemin, const std::string& octets) {
    return ouvrirEtEcrire(chemin, TRUNCATE_EXISTING, octets);
}

int supprimerFichier(const std::filesystem::path& chemin) {
    return ::DeleteFileW(chemin.c_str()) ? 0 : numeroDeWindows(::GetLastError());
}

Nature natureDe(const std::filesystem::path& chemin) {
    const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        const int numero = numeroDeWindows(::GetLastError());
        return numero == ENOENT || numero == ENOTDIR ? Nature::absente : Nature::inconnue;
    }
    return attributs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE) ? Nature::autre : Nature::fichier;
}

int renommerSansRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused, as the courseware's own
    // renames are.
    return ::MoveFileExW(de.c_str(), vers.c_str(), 0) ? 0 : numeroDeWindows(::GetLastError());
}

namespace {

// The entry itself (a link is not followed), as its volume and index.
std::optional<BY_HANDLE_FILE_INFORMATION> identite(const std::filesystem::path& chemin) {
    const HANDLE h = ::CreateFileW(
        chemin.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool lu = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!lu) return std::nullopt;
    return info;
}

std::chrono::system_clock::time_point instant(LARGE_INTEGER t) {
    // FILETIME counts 100 ns from 1601; the system clock counts from 1970.
    const long long depuis1970 = t.QuadPart - 116444736000000000LL;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(depuis1970 * 100)));
}

} // namespace

bool nomsSansCasse() {
    return true;
}

std::optional<bool> memeEntree(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto infoA = identite(a);
    if (!infoA) return std::nullopt;
    const auto infoB = identite(b);
    if (!infoB) return false;
    return infoA->dwVolumeSerialNumber == infoB->dwVolumeSerialNumber &&
           infoA->nFileIndexHigh == infoB->nFileIndexHigh && infoA->nFileIndexLow == infoB->nFileIndexLow;
}

std::optional<EtatFichier> etatFichier(const std::filesystem::path& chemin) {
    const HANDLE h = ::CreateFileW(chemin.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO base{};
    const bool lu = ::GetFileInformationByHandle(h, &info) &&
                    ::GetFileInformationByHandleEx(h, FileBasicInfo, &base, sizeof base);
    ::CloseHandle(h);
    if (!lu) return std::nullopt;
    return EtatFichier{info.dwVolumeSerialNumber,
                       (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                       (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
                       instant(base.LastWriteTime), instant(base.ChangeTime)};
}

} // namespace brv
