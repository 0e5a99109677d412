// The file system calls of Debian and every POSIX system.
#include "common/fichiers.hpp"

#include "common/chemins.hpp"

#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers_systeme.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace brv {
namespace {

[[noreturn]] void echec(int numero) {
    throw Erreur(texteErreurES(numero));
}

// Writes every byte, retrying short writes; returns 0 or the error number.
int toutEcrire(int fd, const std::string& octets) {
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const auto n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        fait += static_cast<std::size_t>(n);
    }
    return 0;
}

// Our temporary files are named after their target with a mark no user file would carry.
std::string prefixeTemporaire(const std::string& nom) {
    // Built by appends: GCC 12 reports a false -Wrestrict on a chain of "+" here in Release builds.
    std::string prefixe(".");
    prefixe.append(nom).append(".~brv");
    return prefixe;
}

// A write that was killed leaves its temporary file behind; the next write of the same file
// removes them, so they never pile up. A writer holds a lock on its temporary file for as long as
// it writes it, and the lock dies with the writer: a file whose lock can be taken belongs to no
// live writer, and only such a file is removed. Failures here change nothing and are not worth a
// word.
void supprimerTemporairesAbandonnes(const std::filesystem::path& dossier, const std::string& prefixe) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nom = texteDe(it->path().filename());
        std::error_code type;
        if (nom.size() != prefixe.size() + 6 || !nom.starts_with(prefixe) || !it->is_regular_file(type))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

// A fresh temporary file for `modele` (".<name>.~brvXXXXXX"), locked as ours. Another writer's
// clean-up may remove it between its creation and the lock: it is then made again.
int creerTemporaire(std::string& modele) {
    const std::string gabarit = modele;
    for (;;) {
        modele = gabarit;
        const int fd = ::mkstemp(modele.data());
        if (fd < 0) return fd;
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &info) == 0 && info.st_nlink > 0)) return fd;
        ::close(fd);
    }
}

mode_t modeParDefaut() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

int ouvrirEnLecture(const std::filesystem::path& chemin) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) echec(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A folder opens for reading here but not on the courseware's platform: refused alike.
        ::close(fd);
        echec(EACCES);
    }
    const int drapeaux = ::fcntl(fd, F_GETFL);
    if (drapeaux >= 0) ::fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    return fd;
}

namespace {

std::filesystem::path dossierDe(const std::filesystem::path& chemin) {
    return chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
}

} // namespace

namespace systeme {

void synchroniserDossier(const std::filesystem::path& dossier) {
    const int dfd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        executerEtape(EtapeEcriture::synchronisationDossier, [&] { return ::fsync(dfd); });
        ::close(dfd);
    }
}

int renommerPourRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    return renommerEtape(de, vers, [&] { return ::rename(de.c_str(), vers.c_str()); });
}

Presence presence(const std::filesystem::path& chemin) {
    struct stat info {};
    if (::lstat(chemin.c_str(), &info) == 0) return Presence::la;
    return errno == ENOENT || errno == ENOTDIR ? Presence::absente : Presence::inconnue;
}

} // namespace systeme

void remplacerFichier(const std::filesystem::path& chemin, const std::string& octets) {
    terminerRemplacement(chemin);
    struct stat ancien {};
    const bool existait = ::stat(chemin.c_str(), &ancien) == 0;
    if (existait && S_ISDIR(ancien.st_mode)) echec(EISDIR);
    // A read-only file stays read-only, as an in-place rewrite would find it.
    if (existait && ::access(chemin.c_str(), W_OK) != 0) echec(errno);

    const auto dossier = dossierDe(chemin);
    const std::string prefixe = prefixeTemporaire(texteDe(chemin.filename()));
    supprimerTemporairesAbandonnes(dossier, prefixe);
    std::string modele = (dossier / (prefixe + "XXXXXX")).string();
    const int fd = creerTemporaire(modele);
    if (fd < 0) echec(numeroCreationTemporaire(dossier, errno));
    int numero = toutEcrire(fd, octets);
    // The old file's permissions are copied as a courtesy: shares mounted by the desktop, or over
    // CIFS by another user than the files' owner, refuse chmod while they take the write itself.
    const mode_t mode = existait ? (ancien.st_mode & 07777) : modeParDefaut();
    if (numero == 0) executerEtape(EtapeEcriture::droits, [&] { return ::fchmod(fd, mode); });
    if (numero == 0 && executerEtape(EtapeEcriture::synchronisation, [&] { return ::fsync(fd); }) != 0 &&
        !synchronisationNonOfferte(errno))
        numero = errno;
    if (::close(fd) != 0 && numero == 0) numero = errno;
    // Complete, under a name that says so, before the old file is touched: a share that refuses
    // even this rename keeps its old file and says why.
    const auto complet = nomRemplacementComplet(chemin);
    if (numero == 0) numero = systeme::renommerPourRemplacer(modele, complet);
    if (numero != 0) {
        ::unlink(modele.c_str());
        echec(numero);
    }
    numero = systeme::renommerPourRemplacer(complet, chemin);
    if (numero != 0) {
        // Some clients delete the old file before they rename: the complete copy is then all that
        // is left, and is kept for terminerRemplacement. It goes only when the old file is there.
        if (systeme::presence(chemin) == systeme::Presence::la) ::unlink(complet.c_str());
        echec(numero);
    }
    systeme::synchroniserDossier(dossier);
}

std::string raisonFichierNonPrive(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "ne se laisse pas examiner : " + texteErreurES(errno);
    if (!S_ISREG(info.st_mode)) return "n'est pas un fichier ordinaire";
    if (info.st_uid != ::geteuid()) return "appartient à un autre utilisateur que celui de la commande";
    if ((info.st_mode & 077) != 0) {
        char droits[8];
        std::snprintf(droits, sizeof droits, "%03o", static_cast<unsigned>(info.st_mode & 0777));
        return std::string("laisse des droits à son groupe ou aux autres utilisateurs (droits ") + droits +
               ") : il ne doit être lisible que par son propriétaire (chmod 600)";
    }
    return {};
}

long long lireBloc(int fd, char* tampon, std::size_t taille) {
    return ::read(fd, tampon, taille);
}

void fermerFichier(int fd) {
    ::close(fd);
}

std::optional<std::uint64_t> tailleOuverte(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

namespace {

// Opens with `drapeaux` and writes the bytes: 0 or the error number.
int ouvrirEtEcrire(const std::filesystem::path& chemin, int drapeaux, const std::string& octets) {
    const int fd = ::open(chemin.c_str(), drapeaux | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int numero = toutEcrire(fd, octets);
    if (::close(fd) != 0 && numero == 0) numero = errno;
    return numero;
}

} // namespace

int creerFichierExclusif(const std::filesystem::path& chemin, const std::string& octets) {
    return ouvrirEtEcrire(chemin, O_CREAT | O_EXCL, octets);
}

int creerDossierExclusif(const std::filesystem::path& chemin) {
    return ::mkdir(chemin.c_str(), 0755) == 0 ? 0 : errno;
}

int supprimerDossierVide(const std::filesystem::path& chemin) {
    return ::rmdir(chemin.c_str()) == 0 ? 0 : errno;
}

int reecrireFichier(const std::filesystem::path& chemin, const std::string& octets) {
    return ouvrirEtEcrire(chemin, O_TRUNC | O_NOFOLLOW, octets);
}

int supprimerFichier(const std::filesystem::path& chemin) {
    return ::unlink(chemin.c_str()) == 0 ? 0 : errno;
}

Nature natureDe(const std::filesystem::path& chemin) {
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0) {
        const int numero = errno;
        // A dangling link is a name that holds no movie, and renaming it would help nobody.
        if (::lstat(chemin.c_str(), &info) == 0) return Nature::autre;
        return numero == ENOENT || numero == ENOTDIR ? Nature::absente : Nature::inconnue;
    }
    return S_ISREG(info.st_mode) ? Nature::fichier : Nature::autre;
}

int renommerSansRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, vers.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // Some shares do not know the flag: check, then rename.
    struct stat info {};
    if (::lstat(vers.c_str(), &info) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return std::rename(de.c_str(), vers.c_str()) == 0 ? 0 : errno;
}

bool nomsSansCasse() {
    return false;
}

std::optional<bool> memeEntree(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat infoA {
    }, infoB{};
    if (::lstat(a.c_str(), &infoA) != 0) return std::nullopt;
    if (::lstat(b.c_str(), &infoB) != 0) return false;
    return infoA.st_ino == infoB.st_ino && infoA.st_dev == infoB.st_dev;
}

std::optional<EtatFichier> etatFichier(const std::filesystem::path& chemin) {
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0) return std::nullopt;
    const auto instant = [](const timespec& t) {
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
    };
    return EtatFichier{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                       static_cast<std::uint64_t>(info.st_size), instant(info.st_mtim),
                       instant(info.st_ctim)};
}

} // namespace brv
