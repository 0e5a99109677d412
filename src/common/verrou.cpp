#include "common/verrou.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers.hpp"
#include "common/identite.hpp"
#include "common/limite_silence.hpp"
#include "common/noms_installation.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <thread>

namespace brv {
namespace {

constexpr std::size_t tailleMaxVerrou = 4096;
constexpr std::string_view enTete = "Configurateur du Brenaval : écriture en cours";

// The locks this process holds, by their token: a lock file naming this process with another
// token was left by a write of ours that could not remove it (a share that went away).
std::mutex mutexTenus;
std::set<std::string> jetonsTenus;

bool jetonTenu(const std::string& jeton) {
    const std::lock_guard garde(mutexTenus);
    return jetonsTenus.contains(jeton);
}

std::string nouveauJeton() {
    static std::atomic<unsigned> compteur{0};
    thread_local std::mt19937_64 alea{std::random_device{}() ^
                                      std::hash<std::thread::id>{}(std::this_thread::get_id())};
    char texte[40];
    std::snprintf(texte, sizeof texte, "%016llx%04x", static_cast<unsigned long long>(alea()),
                  compteur.fetch_add(1) & 0xffffu);
    return texte;
}

// One line of the file: no line break from a host or user name may split it.
std::string surUneLigne(std::string texte) {
    std::replace_if(
        texte.begin(), texte.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return texte;
}

std::string texteHeure(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto secondes = floor<seconds>(instant);
    const auto jour = floor<days>(secondes);
    const year_month_day date{jour};
    const hh_mm_ss heure{secondes - jour};
    char texte[32];
    std::snprintf(texte, sizeof texte, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
                  static_cast<int>(heure.seconds().count()));
    return texte;
}

bool lireHeure(std::string_view texte, std::chrono::system_clock::time_point& instant) {
    int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    const std::string t(texte.substr(0, 32));
    if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &a, &mo, &j, &h, &mi, &s, &z) != 7 || z != 'Z')
        return false;
    using namespace std::chrono;
    const year_month_day date{year{a}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(j)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return false;
    instant = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    return true;
}

bool lireNombre(std::string_view texte, long long& n) {
    if (texte.empty() || texte.size() > 18) return false;
    n = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

DetenteurVerrou moi(const std::string& jeton) {
    DetenteurVerrou d;
    d.hote = surUneLigne(nomHote());
    d.utilisateur = surUneLigne(nomUtilisateur());
    d.programme = "Configurateur du Brenaval";
    d.plateforme = nomPlateforme();
    d.processus = numeroProcessus();
    d.jeton = jeton;
    d.heure = std::chrono::system_clock::now();
    d.lisible = true;
    return d;
}

// Reads the lock file at `chemin`: its text, or nothing when it is not there any more (released).
// A file that cannot be read gives an empty text, judged by its age alone.
std::optional<std::string> lireVerrou(const std::filesystem::path& chemin) {
    return sousLimite([chemin]() -> std::optional<std::string> {
        try {
            return lireDebutFichier(chemin, tailleMaxVerrou);
        } catch (const Erreur&) {
            if (!cheminExiste(chemin)) return std::nullopt;
            return std::string();
        }
    });
}

// Whether the holder is gone: a process of this machine and platform that has ended (or a lock of
// this process that no write of it holds), or no news for ageVerrouAbandonne.
bool abandonne(const DetenteurVerrou& d, const std::filesystem::path& chemin) {
    if (d.lisible && d.hote == surUneLigne(nomHote()) && d.plateforme == nomPlateforme()) {
        if (!processusVivant(d.processus)) return true;
        if (d.processus == numeroProcessus() && !jetonTenu(d.jeton)) return true;
    }
    auto heure = d.heure;
    if (!d.lisible) {
        // The naming file's own time when it is there, the folder's otherwise.
        const auto etat = sousLimite([chemin] {
            auto e = etatFichier(chemin / cheminSimple(nomEcrivainVerrou));
            return e ? e : etatFichier(chemin);
        });
        if (!etat) return false;
        heure = etat->modification;
    }
    return std::chrono::system_clock::now() - heure > ageVerrouAbandonne;
}

// Takes an abandoned lock out of the way, once: it is moved aside under a name of ours, which only
// one taker can do, and removed if it is still the file that was judged; a fresh lock moved aside
// by mistake is put back.
bool ecarter(const std::filesystem::path& chemin, const std::string& lu) {
    const auto ecarte =
        chemin.parent_path() / cheminSimple(texteDe(chemin.filename()) + ".repris-" + nouveauJeton());
    if (sousLimite([chemin, ecarte] { return renommerSansRemplacer(chemin, ecarte); }) != 0) return false;
    if (lireVerrou(ecarte / cheminSimple(nomEcrivainVerrou)).value_or(std::string()) != lu) {
        sousLimite([chemin, ecarte] { return renommerSansRemplacer(ecarte, chemin); });
        return false;
    }
    sousLimite([ecarte] {
        supprimerFichier(ecarte / cheminSimple(nomEcrivainVerrou));
        return supprimerDossierVide(ecarte);
    });
    return true;
}

[[noreturn]] void injoignable(int numero) {
    throw ErreurInjoignable(numero == ENOENT || numero == ENOTDIR ? "Dossier introuvable"
                                                                  : texteErreurES(numero));
}

} // namespace

std::string texteDetenteur(const DetenteurVerrou& d) {
    std::string t(enTete);
    t += "\r\nhote=" + surUneLigne(d.hote) + "\r\nutilisateur=" + surUneLigne(d.utilisateur) +
         "\r\nprogramme=" + surUneLigne(d.programme) + "\r\nplateforme=" + surUneLigne(d.plateforme) +
         "\r\nprocessus=" + std::to_string(d.processus) + "\r\njeton=" + surUneLigne(d.jeton) +
         "\r\nheure=" + texteHeure(d.heure) + "\r\n";
    return t;
}

DetenteurVerrou lireDetenteur(const std::string& texte) {
    DetenteurVerrou d;
    bool processus = false, heure = false;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        auto fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string_view ligne(texte.data() + debut, fin - debut);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        debut = fin + 1;
        const auto egal = ligne.find('=');
        if (egal == std::string_view::npos) continue;
        const auto cle = ligne.substr(0, egal);
        const auto valeur = ligne.substr(egal + 1);
        if (cle == "hote")
            d.hote = valeur;
        else if (cle == "utilisateur")
            d.utilisateur = valeur;
        else if (cle == "programme")
            d.programme = valeur;
        else if (cle == "plateforme")
            d.plateforme = valeur;
        else if (cle == "jeton")
            d.jeton = valeur;
        else if (cle == "processus")
            processus = lireNombre(valeur, d.processus);
        else if (cle == "heure")
            heure = lireHeure(valeur, d.heure);
    }
    d.lisible = processus && heure && !d.hote.empty();
    return d;
}

std::string decrireDetenteur(const DetenteurVerrou& d) {
    if (!d.lisible) return "écrivain inconnu";
    return "hôte « " + d.hote + " », utilisateur « " + d.utilisateur + " », depuis " + heureLocale(d.heure);
}

VerrouInstallation::VerrouInstallation(const std::filesystem::path& dossier,
                                       std::chrono::milliseconds attente,
                                       const std::function<void()>& pendantAttente) {
    const auto racine = dossier.empty() ? std::filesystem::path(".") : dossier;
    switch (sousLimite([racine] { return natureDe(racine); })) {
    case Nature::autre:
        break;
    case Nature::absente:
    case Nature::fichier:
        injoignable(ENOENT);
    case Nature::inconnue: {
        std::error_code ec;
        (void)std::filesystem::status(racine, ec);
        injoignable(ec ? ec.value() : EIO);
    }
    }
    chemin_ = racine / cheminSimple(nomFichierVerrou);
    const std::string jeton = nouveauJeton();
    texte_ = texteDetenteur(moi(jeton));
    const auto limite = std::chrono::steady_clock::now() + attente;
    for (;;) {
        int numero = 0;
        if (executerEtape(EtapeEcriture::verrou, [&] {
                numero = sousLimite([c = chemin_, t = texte_] {
                    const int n = creerDossierExclusif(c);
                    // The folder is the lock; the file in it only names its holder.
                    if (n == 0) creerFichierExclusif(c / cheminSimple(nomEcrivainVerrou), t);
                    return n;
                });
                errno = numero;
                return numero == 0 ? 0 : -1;
            }) != 0)
            numero = errno;
        if (numero == 0) {
            tenu_ = true;
            nouvelles_ = std::chrono::steady_clock::now();
            const std::lock_guard garde(mutexTenus);
            jetonsTenus.insert(jeton);
            return;
        }
        if (numero == EINTR) continue;
        // A share may refuse the creation of a name another client holds open with another error
        // than EEXIST (a sharing violation): a lock file that is there is held, whatever the error.
        if (numero != EEXIST && !sousLimite([c = chemin_] { return cheminExiste(c); })) {
            if (numero == ENOENT || numero == ENOTDIR || erreurDeLiaison(numero)) injoignable(numero);
            if (const Nature n = sousLimite([racine] { return natureDe(racine); }); n != Nature::autre)
                injoignable(n == Nature::inconnue ? EIO : ENOENT);
            // A folder that takes no new file: the write goes on unguarded and says why it fails.
            if (numero == EACCES || numero == EPERM || numero == EROFS || numero == ENOSPC ||
                numero == ENOLCK || synchronisationNonOfferte(numero) ||
                std::chrono::steady_clock::now() >= limite)
                return;
            // Anything else may pass: tried again while the wait lasts.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        auto lu = lireVerrou(chemin_ / cheminSimple(nomEcrivainVerrou));
        if (!lu) {
            if (!sousLimite([c = chemin_] { return cheminExiste(c); })) continue; // released meanwhile
            lu = std::string(); // created, its holder not named yet
        }
        const DetenteurVerrou detenteur = lireDetenteur(*lu);
        if (abandonne(detenteur, chemin_) && ecarter(chemin_, *lu)) {
            avis_ =
                "écriture interrompue reprise : son verrou (" + decrireDetenteur(detenteur) + ") a été levé";
            continue;
        }
        if (std::chrono::steady_clock::now() >= limite)
            throw ErreurOccupe(std::string(textePosteOccupe) + " (" + decrireDetenteur(detenteur) + ")");
        // Each look costs round trips on a share: a few a second, while the window repaints.
        for (int i = 0; i < 5 && std::chrono::steady_clock::now() < limite; ++i) {
            if (pendantAttente) pendantAttente();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

void VerrouInstallation::entretenir() {
    if (!tenu_) return;
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - nouvelles_ < nouvellesVerrou) return;
    nouvelles_ = maintenant;
    DetenteurVerrou d = lireDetenteur(texte_);
    d.heure = std::chrono::system_clock::now();
    texte_ = texteDetenteur(d);
    // A lock that cannot be refreshed still holds until ageVerrouAbandonne: nothing to tell.
    sousLimite([c = chemin_ / cheminSimple(nomEcrivainVerrou), t = texte_] { return reecrireFichier(c, t); });
}

VerrouInstallation::~VerrouInstallation() {
    if (!tenu_) return;
    // Not removed (a share gone): the next writer of this process or machine sees it was ours.
    try {
        sousLimite([c = chemin_] {
            supprimerFichier(c / cheminSimple(nomEcrivainVerrou));
            return supprimerDossierVide(c);
        });
    } catch (const Erreur&) {
        // A station given up for its silence keeps the file: the next writer here sees it was ours.
    }
    const std::lock_guard garde(mutexTenus);
    jetonsTenus.erase(lireDetenteur(texte_).jeton);
}

} // namespace brv
