// What files mean to the program on every platform; the system calls are in fichiers_posix.cpp
// and fichiers_windows.cpp, which CMake chooses between.
#include "common/fichiers.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace brv {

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

std::string texteTropGrand(const std::string& nom, std::size_t tailleMax) {
    return "Le fichier « " + nom + " » fait plus de " + std::to_string(tailleMax >> 20) +
           " Mo : il n'est pas lu";
}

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
    if (octets.size() > tailleMax) throw Erreur(texteTropGrand(texteDe(chemin.filename()), tailleMax));
    return octets;
}

bool fichierExiste(const std::filesystem::path& chemin) {
    std::error_code ec;
    return std::filesystem::is_regular_file(chemin, ec);
}

bool cheminExiste(const std::filesystem::path& chemin) {
    std::error_code ec;
    return std::filesystem::symlink_status(chemin, ec).type() != std::filesystem::file_type::not_found && !ec;
}

} // namespace brv
