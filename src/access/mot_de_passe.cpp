#include "access/mot_de_passe.hpp"
#include "access/mot_de_passe_defaut.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <sodium.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brv {
namespace {

void initialiserSodium() {
    if (sodium_init() < 0) throw Erreur("Initialisation de la bibliothèque de chiffrement impossible");
}

// A record's cost as it states it: memory in KiB, passes, lanes.
struct Cout {
    bool argon2id = true;
    std::uint64_t memoire = 0, passes = 0, voies = 0;
};

// Reads "<cle>=<digits>" at the front of `s`, at most nine digits, no sign.
bool nombre(std::string_view& s, std::string_view cle, std::uint64_t& valeur) {
    if (!s.starts_with(cle) || s.size() <= cle.size() || s[cle.size()] != '=') return false;
    s.remove_prefix(cle.size() + 1);
    std::size_t n = 0;
    valeur = 0;
    while (n < s.size() && n < 10 && s[n] >= '0' && s[n] <= '9')
        valeur = valeur * 10 + static_cast<std::uint64_t>(s[n++] - '0');
    if (n == 0 || n > 9) return false;
    s.remove_prefix(n);
    return true;
}

// Unpadded base64, as the record's salt and hash are written.
bool base64(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
    return true;
}

// The cost of a line that has the full form of an Argon2 record, or nothing for any other line.
std::optional<Cout> coutDe(std::string_view s) {
    Cout cout;
    if (s.starts_with("$argon2id$")) {
        s.remove_prefix(10);
    } else if (s.starts_with("$argon2i$")) {
        cout.argon2id = false;
        s.remove_prefix(9);
    } else {
        return std::nullopt;
    }
    std::uint64_t version = 0;
    if (!nombre(s, "v", version) || version != 19 || !s.starts_with("$")) return std::nullopt;
    s.remove_prefix(1);
    if (!nombre(s, "m", cout.memoire) || !s.starts_with(",")) return std::nullopt;
    s.remove_prefix(1);
    if (!nombre(s, "t", cout.passes) || !s.starts_with(",")) return std::nullopt;
    s.remove_prefix(1);
    if (!nombre(s, "p", cout.voies) || !s.starts_with("$")) return std::nullopt;
    s.remove_prefix(1);
    const auto separation = s.find('$');
    if (separation == std::string_view::npos || !base64(s.substr(0, separation)) ||
        !base64(s.substr(separation + 1)))
        return std::nullopt;
    return cout;
}

// What a check may cost: up to the library's "moderate" limits, above every record we write.
bool coutAdmis(const Cout& c) {
    const std::uint64_t memoireMax =
        (c.argon2id ? crypto_pwhash_argon2id_MEMLIMIT_MODERATE : crypto_pwhash_argon2i_MEMLIMIT_MODERATE) /
        1024;
    const std::uint64_t passesMax =
        c.argon2id ? crypto_pwhash_argon2id_OPSLIMIT_MODERATE : crypto_pwhash_argon2i_OPSLIMIT_MODERATE;
    return c.voies == 1 && c.passes >= 1 && c.passes <= passesMax && c.memoire >= 8 &&
           c.memoire <= memoireMax;
}

std::string premiereLigne(const std::string& nom) {
    std::string ligne = LecteurLignes::ouvrir(nom).lire();
    if (auto cout = coutDe(ligne); cout && !coutAdmis(*cout)) {
        throw Erreur("Le mot de passe de « " + nom +
                     " » est protégé par des réglages trop coûteux : le fichier n'est pas lu");
    }
    return ligne;
}

} // namespace

std::string lireMotDePasse(const std::string& nomFichier, const std::string& nomParDefaut) {
    if (!motDePasseParDefautEnVigueur(nomFichier)) return premiereLigne(nomFichier);
    if (cheminExiste(cheminSimple(nomParDefaut))) return premiereLigne(nomParDefaut);
    // Every installation has a default password, even one that never had our setting file.
    return motDePasseParDefautConstruit;
}

bool motDePasseParDefautEnVigueur(const std::string& nomFichier) {
    return !cheminExiste(cheminSimple(nomFichier));
}

void ecrireMotDePasse(const std::string& nomFichier, const std::string& ligne) {
    EcrivainLignes contenu;
    contenu.ligne(ligne);
    remplacerFichier(cheminSimple(nomFichier), contenu.octets());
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
    return coutDe(ligne).has_value();
}

bool verifierMotDePasse(const std::string& saisie, const std::string& motDePasse) {
    const auto cout = coutDe(motDePasse);
    if (!cout) return saisie == motDePasse;
    // A record that asks for more than we allow never opens the gate, whatever is typed.
    if (!coutAdmis(*cout)) return false;
    initialiserSodium();
    return crypto_pwhash_str_verify(motDePasse.c_str(), saisie.data(), saisie.size()) == 0;
}

} // namespace brv
