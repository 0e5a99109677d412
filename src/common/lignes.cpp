#include "common/lignes.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"

#include <cerrno>
#include <cstdint>
#include <utility>

namespace brv {

LecteurLignes::LecteurLignes(std::string_view octets) : tampon_(octets) {}

LecteurLignes::LecteurLignes(int fd, std::string nom) : fd_(fd), finFichier_(false), nom_(std::move(nom)) {}

LecteurLignes::LecteurLignes(LecteurLignes&& autre) noexcept
    : tampon_(std::move(autre.tampon_)), debut_(autre.debut_), lus_(autre.lus_),
      fd_(std::exchange(autre.fd_, -1)), finFichier_(autre.finFichier_), nom_(std::move(autre.nom_)) {}

LecteurLignes& LecteurLignes::operator=(LecteurLignes&& autre) noexcept {
    if (this != &autre) {
        if (fd_ >= 0) fermerFichier(fd_);
        tampon_ = std::move(autre.tampon_);
        debut_ = autre.debut_;
        lus_ = autre.lus_;
        fd_ = std::exchange(autre.fd_, -1);
        finFichier_ = autre.finFichier_;
        nom_ = std::move(autre.nom_);
    }
    return *this;
}

LecteurLignes::~LecteurLignes() {
    if (fd_ >= 0) fermerFichier(fd_);
}

LecteurLignes LecteurLignes::ouvrir(const std::string& chemin) {
    const auto nom = texteDe(cheminSimple(chemin).filename());
    const int fd = ouvrirEnLecture(cheminSimple(chemin));
    LecteurLignes lecteur(fd, nom);
    const auto taille = tailleOuverte(fd);
    if (taille && *taille > tailleMaxTexte) throw Erreur(texteTropGrand(nom, tailleMaxTexte));
    // The first block tells whether the file is empty, so fin() is right before any read.
    lecteur.remplir();
    return lecteur;
}

void LecteurLignes::ligneTropLongue() const {
    throw Erreur("Le fichier « " + nom_ + " » a une ligne de plus de " +
                 std::to_string(longueurMaxLigne >> 10) + " Ko : il n'est pas lu");
}

bool LecteurLignes::remplir() {
    if (finFichier_) return false;
    // What was handed out already is dropped before the next block comes in.
    tampon_.erase(0, debut_);
    debut_ = 0;
    char bloc[8192];
    for (;;) {
        const auto n = lireBloc(fd_, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Erreur(texteErreurES(errno));
        if (n == 0) {
            finFichier_ = true;
            fermerFichier(fd_);
            fd_ = -1;
            return false;
        }
        lus_ += static_cast<std::size_t>(n);
        // A file that grows while it is read, or a device, is held to the same bound.
        if (lus_ > tailleMaxTexte) throw Erreur(texteTropGrand(nom_, tailleMaxTexte));
        tampon_.append(bloc, static_cast<std::size_t>(n));
        return true;
    }
}

std::string LecteurLignes::lire() {
    if (fin()) return {};
    std::size_t cherche = debut_;
    std::string_view ligne;
    for (;;) {
        const auto fin = tampon_.find('\n', cherche);
        if (fin != std::string::npos) {
            ligne = std::string_view(tampon_).substr(debut_, fin - debut_);
            if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
            debut_ = fin + 1;
            break;
        }
        if (!finFichier_ && tampon_.size() - debut_ > longueurMaxLigne) ligneTropLongue();
        cherche = tampon_.size() - debut_;
        if (!remplir()) {
            // The last line has no line end; a CR alone at the very end still ends it.
            ligne = std::string_view(tampon_).substr(debut_);
            if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
            debut_ = tampon_.size();
            break;
        }
        cherche += debut_;
    }
    if (!nom_.empty() && ligne.size() > longueurMaxLigne) ligneTropLongue();
    std::string texte = decoderCp1252(ligne);
    // Knowing whether this was the last line may take one more block.
    if (debut_ >= tampon_.size()) remplir();
    return texte;
}

void EcrivainLignes::ligne(std::string_view utf8) {
    texte(utf8);
    octets_ += "\r\n";
}

void EcrivainLignes::texte(std::string_view utf8) {
    octets_ += encoderCp1252(utf8);
}

} // namespace brv
