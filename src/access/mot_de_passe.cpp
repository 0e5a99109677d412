#include "access/mot_de_passe.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <sodium.h>

namespace brv {
namespace {

void initialiserSodium() {
    if (sodium_init() < 0) throw Erreur("Initialisation de la bibliothèque de chiffrement impossible");
}

std::string premiereLigne(const std::string& nom) {
    return LecteurLignes::ouvrir(nom).lire();
}

} // namespace

std::string lireMotDePasse(const std::string& nomFichier, const std::string& nomParDefaut) {
    if (cheminExiste(cheminFichier(nomFichier))) return premiereLigne(nomFichier);
    if (!fichierExiste(cheminFichier(nomParDefaut)))
        throw Erreur("Le réglage du mot de passe par défaut « " + nomParDefaut + " » est introuvable");
    return premiereLigne(nomParDefaut);
}

void ecrireMotDePasse(const std::string& nomFichier, const std::string& ligne) {
    EcrivainLignes contenu;
    contenu.ligne(ligne);
    remplacerFichier(cheminFichier(nomFichier), contenu.octets());
}

std::string empreinteMotDePasse(const std::string& saisie) {
    initialiserSodium();
    char record[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(record, saisie.data(), saisie.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Erreur("Mémoire insuffisante pour protéger le mot de passe");
    }
    return record;
}

bool estEmpreinte(const std::string& ligne) {
    return ligne.starts_with("$argon2id$") || ligne.starts_with("$argon2i$");
}

bool verifierMotDePasse(const std::string& saisie, const std::string& motDePasse) {
    if (!estEmpreinte(motDePasse)) return saisie == motDePasse;
    initialiserSodium();
    return crypto_pwhash_str_verify(motDePasse.c_str(), saisie.data(), saisie.size()) == 0;
}

} // namespace brv
