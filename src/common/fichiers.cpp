// What files mean to the program on every platform; the system calls are in fichiers_posix.cpp
// and fichiers_windows.cpp, which CMake chooses between.
#include "common/fichiers.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers_systeme.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace brv {

// The numbers of std::errc are all in <cerrno> on every platform; the others (EHOSTDOWN, ESTALE,
// ESHUTDOWN, EDQUOT, ENOMEDIUM) are missing from mingw's and are used only where defined. Two
// names of one number (EAGAIN and EWOULDBLOCK, ENOTSUP and EOPNOTSUPP, EDEADLK and EDEADLOCK) are
// the same number on glibc and two on mingw, so the second is a case only where it differs.
std::string texteErreurES(int numero) {
    switch (numero) {
    case ENOENT:
        return "Fichier introuvable";
    case ENOTDIR:
        return "Chemin d'accès introuvable";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "Accès au fichier refusé";
    case EBUSY:
        return "Fichier ouvert par un autre programme";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Disque plein";
    case EMFILE:
    case ENFILE:
        return "Trop de fichiers ouverts";
    case ENAMETOOLONG:
        return "Chemin trop long pour le système de fichiers";
    case EEXIST:
        return "Un fichier de ce nom existe déjà";
    case ENOTEMPTY:
        return "Dossier non vide";
    case EXDEV:
        return "Déplacement impossible d'un disque à un autre";
    case numeroNomIncorrect:
        return "Nom de fichier ou de dossier incorrect";
    // A share or a FAT disk refuses a name with a character it cannot hold this way, and Windows'
    // C library says so of any failure it does not know.
    case EINVAL:
        return "Nom ou opération refusés par le système de fichiers";
    case EILSEQ:
        return "Caractère non accepté dans un nom de fichier";
    case ELOOP:
        return "Trop de liens symboliques dans le chemin";
    case EMLINK:
        return "Trop de liens vers ce fichier";
    case EFBIG:
        return "Fichier trop gros pour le système de fichiers";
    case EIO:
        return "Erreur de lecture ou d'écriture (disque ou réseau)";
    case ENXIO:
        return "Disque ou périphérique non disponible";
    case ENODEV:
        return "Disque ou périphérique introuvable";
#ifdef ENOMEDIUM
    case ENOMEDIUM:
        return "Aucun disque dans le lecteur";
#endif
    case EBADF:
        return "Accès au fichier interrompu";
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return "Momentanément indisponible : réessayez";
    case EINTR:
        return "Opération interrompue";
    case ECANCELED:
        return "Opération annulée";
    case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
    case ENOSYS:
        return "Opération non prise en charge par le système de fichiers";
    case ENOMEM:
        return "Mémoire insuffisante";
    case ENOBUFS:
        return "Ressources du système insuffisantes";
    case EDEADLK:
#if EDEADLOCK != EDEADLK
    case EDEADLOCK:
#endif
        return "Verrouillage du fichier refusé (blocage mutuel)";
    case ENOLCK:
        return "Verrouillage de fichier indisponible";
    // The link to a share, which the teacher knows as a station.
    case ENOTCONN:
        return "Connexion au poste perdue";
    case ECONNABORTED:
        return "Connexion au poste interrompue";
    case ECONNRESET:
        return "Connexion coupée par le poste";
#ifdef ESHUTDOWN
    case ESHUTDOWN:
        return "Connexion au poste fermée";
#endif
    case ECONNREFUSED:
        return "Le poste refuse la connexion";
#ifdef EHOSTDOWN
    case EHOSTDOWN:
        return "Poste éteint ou absent du réseau";
#endif
    case EHOSTUNREACH:
        return "Poste injoignable sur le réseau";
    case ENETDOWN:
        return "Réseau hors service";
    case ENETUNREACH:
        return "Réseau injoignable";
    case ENETRESET:
        return "Connexion au poste coupée par le réseau";
    case ETIMEDOUT:
        return "Le poste ne répond pas (délai dépassé)";
#ifdef ESTALE
    case ESTALE:
        return "Accès au dossier du poste périmé";
#endif
    default:
        return "Erreur d'entrée/sortie " + std::to_string(numero);
    }
}

bool erreurDeLiaison(int numero) {
    switch (numero) {
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ETIMEDOUT:
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
#ifdef ESHUTDOWN
    case ESHUTDOWN:
#endif
#ifdef ESTALE
    case ESTALE:
#endif
        return true;
    default:
        return false;
    }
}

// The shift turns bytes into whole Mo: 16777216 gives 16.
std::string texteTropGrand(const std::string& nom, std::size_t tailleMax) {
    return "Le fichier « " + nom + " » fait plus de " + std::to_string(tailleMax >> 20) +
           " Mo : il n'est pas lu";
}

// The opening does the whole check, throwing before there is a descriptor to close.
void verifierLisible(const std::filesystem::path& chemin) {
    fermerFichier(ouvrirEnLecture(chemin));
}

namespace {

// Reads at most `limite` + 1 bytes of a descriptor of ouvrirEnLecture, then closes it.
std::string lireDebutOuvert(int fd, std::size_t limite) {
    std::string octets;
    char tampon[65536];
    while (octets.size() <= limite) {
        const auto n = lireBloc(fd, tampon, std::min(sizeof tampon, limite + 1 - octets.size()));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int numero = errno;
            fermerFichier(fd);
            throw Erreur(texteErreurES(numero));
        }
        octets.append(tampon, static_cast<std::size_t>(n));
    }
    fermerFichier(fd);
    return octets;
}

} // namespace

std::string lireDebutFichier(const std::filesystem::path& chemin, std::size_t limite) {
    return lireDebutOuvert(ouvrirEnLecture(chemin), limite);
}

std::string lireDebutFichierPrive(const std::filesystem::path& chemin, std::size_t limite) {
    int fd = -1;
    try {
        fd = ouvrirEnLecture(chemin);
    } catch (const Erreur& e) {
        throw Erreur("le fichier « " + texteDe(chemin) + " » ne peut pas être lu : " + e.what());
    }
    // The descriptor's own file is judged: a rename between a look and the opening changes nothing.
    if (const auto raison = raisonFichierNonPrive(fd); !raison.empty()) {
        fermerFichier(fd);
        throw Erreur("le fichier « " + texteDe(chemin) + " » " + raison);
    }
    return lireDebutOuvert(fd, limite);
}

std::string lireFichier(const std::filesystem::path& chemin, std::size_t tailleMax) {
    // A file that says it is too large is refused before a byte of it is read.
    std::error_code ec;
    const auto taille = std::filesystem::file_size(chemin, ec);
    if (!ec && taille > tailleMax) throw Erreur(texteTropGrand(texteDe(chemin.filename()), tailleMax));
    std::string octets = lireDebutFichier(chemin, tailleMax);
    // Catches a file whose size could not be told or that grew since: the extra byte from
    // lireDebutFichier gives it away.
    if (octets.size() > tailleMax) throw Erreur(texteTropGrand(texteDe(chemin.filename()), tailleMax));
    return octets;
}

std::filesystem::path nomRemplacementComplet(const std::filesystem::path& chemin) {
    const auto dossier = chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
    return dossier / cheminSimple("." + texteDe(chemin.filename()) + ".~brv-complet");
}

bool terminerRemplacement(const std::filesystem::path& chemin) {
    using systeme::Presence;
    const auto complet = nomRemplacementComplet(chemin);
    if (systeme::presence(complet) != Presence::la) return false;
    const Presence cible = systeme::presence(chemin);
    if (cible == Presence::la) {
        // The old file was never touched: it stays in effect, and the unused copy goes.
        supprimerFichier(complet);
        return false;
    }
    // A share that cannot be looked at decides nothing: the copy waits.
    if (cible != Presence::absente) return false;
    if (const int numero = systeme::renommerPourRemplacer(complet, chemin); numero != 0)
        throw Erreur(texteErreurES(numero));
    systeme::synchroniserDossier(complet.parent_path());
    return true;
}

// Follows links; an error while looking counts as no file instead of throwing.
bool fichierExiste(const std::filesystem::path& chemin) {
    std::error_code ec;
    return std::filesystem::is_regular_file(chemin, ec);
}

// Looks at the link itself, so a dangling one counts as there, though fichierExiste says no.
bool cheminExiste(const std::filesystem::path& chemin) {
    std::error_code ec;
    return std::filesystem::symlink_status(chemin, ec).type() != std::filesystem::file_type::not_found && !ec;
}

} // namespace brv
