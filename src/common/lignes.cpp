#include "common/lignes.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/fichiers.hpp"

namespace brv {

LecteurLignes::LecteurLignes(std::string_view octets) {
    std::size_t debut = 0;
    while (debut < octets.size()) {
        auto fin = octets.find('\n', debut);
        const bool derniere = fin == std::string_view::npos;
        if (derniere) fin = octets.size();
        auto ligne = octets.substr(debut, fin - debut);
        if (!derniere && !ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        lignes_.push_back(decoderCp1252(ligne));
        debut = fin + 1;
    }
}

LecteurLignes LecteurLignes::ouvrir(const std::string& chemin) {
    return LecteurLignes(lireFichier(cheminFichier(chemin)));
}

std::string LecteurLignes::lire() {
    if (fin()) return {};
    return lignes_[position_++];
}

void EcrivainLignes::ligne(std::string_view utf8) {
    texte(utf8);
    octets_ += "\r\n";
}

void EcrivainLignes::texte(std::string_view utf8) {
    octets_ += encoderCp1252(utf8);
}

} // namespace brv
