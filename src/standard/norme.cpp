#include "standard/norme.hpp"

#include "common/chemins.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <algorithm>
#include <exception>

namespace brv {
namespace {

// Bytes of the UTF-8 character that starts with `octet` (texts in memory are decoded
// Windows-1252, so every character is whole).
std::size_t longueurCaractere(unsigned char octet) {
    if (octet < 0xC0) return 1;
    if (octet < 0xE0) return 2;
    if (octet < 0xF0) return 3;
    return 4;
}

// The variables line: the names before "=" play no part; the first "=" gives two characters
// of `norme`, every later one a character of `changement`.
void lireVariables(const std::string& ligne, ValeursNorme& valeurs) {
    bool premier = true;
    std::size_t i = 0;
    while (i < ligne.size()) {
        if (ligne[i] != '=') {
            ++i; // "=" never occurs inside a multi-byte character
            continue;
        }
        ++i;
        std::size_t fin = i;
        for (int n = premier ? 2 : 1; n > 0 && fin < ligne.size(); --n)
            fin += longueurCaractere(static_cast<unsigned char>(ligne[fin]));
        fin = std::min(fin, ligne.size());
        (premier ? valeurs.norme : valeurs.changement) = ligne.substr(i, fin - i);
        premier = false;
        i = fin;
    }
}

} // namespace

void lireNorme(const std::string& chemin, ValeursNorme& valeurs) {
    try {
        auto lecteur = LecteurLignes::ouvrir(chemin);
        std::string ligne = lecteur.lire();
        while (!ligne.empty() && ligne.front() == '[')
            ligne = lecteur.lire();
        ValeursNorme lues = valeurs;
        lireVariables(ligne, lues);
        valeurs = std::move(lues);
    } catch (const std::exception&) {
        // A missing or unreadable file leaves the values as they were, without a word.
    }
}

std::string contenuNorme(const ValeursNorme& valeurs) {
    EcrivainLignes sortie;
    sortie.ligne("[mettre norme à eu pour europe ou us pour nema pour choisir la norme par défaut]");
    sortie.ligne(
        "[mettre change à 1 pour autoriser le changement de norme ou 0 pour interdire le changement]");
    sortie.texte("&norme=" + valeurs.norme + "&change=" + valeurs.changement);
    return sortie.octets();
}

void ecrireNorme(const std::string& chemin, const ValeursNorme& valeurs) {
    remplacerFichier(cheminSimple(chemin), contenuNorme(valeurs));
}

} // namespace brv
