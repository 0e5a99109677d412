/*
 * Turns an open file into lines through a fixed buffer. Lines are built byte by byte, and a
 * drained buffer is overwritten by the next block, so a refill must not happen while unread bytes
 * remain. The end is known only once a read returns zero bytes, which is why the end test, like
 * the byte fetch, may itself read from the disk.
 */
#include "common/lecteur_flux.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brv {

LecteurFlux::LecteurFlux(const std::string& chemin, std::size_t longueurMax, std::size_t tailleMax)
    : chemin_(chemin), longueurMax_(longueurMax), tailleMax_(tailleMax) {
    const auto nom = cheminFichier(chemin);
    fd_ = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw Erreur(texteErreurES(errno));
    struct stat info {};
    // A folder opens for reading here but not on the courseware's platform: refused alike.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd_);
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand first.
        throw Erreur(texteErreurES(EACCES));
    }
}

LecteurFlux::~LecteurFlux() {
    ::close(fd_);
}

void LecteurFlux::remplir() {
    for (;;) {
        const auto n = ::read(fd_, tampon_, sizeof tampon_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Erreur(texteErreurES(errno));
        debut_ = 0;
        fin_ = static_cast<std::size_t>(n);
        epuise_ = n == 0;
        lus_ += fin_;
        // Checked after the count grows: a file of exactly tailleMax_ bytes still passes.
        if (lus_ > tailleMax_) throw Erreur("Fichier trop volumineux : " + chemin_);
        return;
    }
}

int LecteurFlux::octetSuivant() {
    if (debut_ == fin_ && !epuise_) remplir();
    if (debut_ == fin_) return EOF;
    return static_cast<unsigned char>(tampon_[debut_++]);
}

bool LecteurFlux::fin() {
    if (debut_ == fin_ && !epuise_) remplir();
    return debut_ == fin_;
}

std::string LecteurFlux::lireOctets() {
    std::string ligne;
    for (;;) {
        const int c = octetSuivant();
        if (c == EOF || c == '\n') {
            if (c == '\n' && !ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.size() > longueurMax_) break;
            return ligne;
        }
        // One byte more than the limit is kept so that a CR before the LF still fits.
        if (ligne.size() > longueurMax_) break;
        // With a limit of 4, "abcd" CR LF reaches 5 bytes here and returns 4; "abcde" LF is
        // refused.
        ligne.push_back(static_cast<char>(c));
    }
    throw Erreur("Ligne trop longue dans le fichier " + chemin_);
}

std::string LecteurFlux::lire() {
    return decoderCp1252(lireOctets());
}

} // namespace brv
