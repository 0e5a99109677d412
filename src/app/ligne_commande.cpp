#include "app/ligne_commande.hpp"

#include "access/mot_de_passe.hpp"
#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "config/configuration.hpp"
#include "config/installation.hpp"
#include "salle/application_salle.hpp"
#include "salle/controle_salle.hpp"
#include "session/session.hpp"
#include "version.hpp"

#include <atomic>
#include <iostream>
#include <set>
#include <termios.h>
#include <unistd.h>

namespace brv {
namespace {

constexpr int reussite = 0, echecPoste = 1, echecCommande = 2;

const char* const aide =
    "Usage :\n"
    "  configurateur                                   ouvre le configurateur\n"
    "  configurateur --appliquer FICHIER.cfg DOSSIER...\n"
    "      applique la configuration du fichier à chaque dossier d'installation : fichier\n"
    "      d'activation puis films renommés, plusieurs postes à la fois\n"
    "  configurateur --verifier DOSSIER... [--reparer]\n"
    "      compare, page par page, le fichier d'activation de chaque dossier avec les films\n"
    "      présents ; avec --reparer, renomme les films comme le dit le fichier d'activation\n"
    "      (ne supprime jamais rien)\n"
    "      un dossier nommé deux fois (avec ou sans séparateur final) n'est traité qu'une fois\n"
    "  --mot-de-passe-stdin\n"
    "      --appliquer et --reparer écrivent : quand l'installation demande un mot de passe,\n"
    "      il est demandé au terminal sans écho, ou lu sur une ligne de l'entrée standard avec\n"
    "      cette option ; mot de passe absent ou faux : « Mot de passe incorrect », code 2,\n"
    "      rien n'est écrit. Une vérification sans --reparer n'écrit rien et ne le demande pas.\n"
    "  configurateur --help                            affiche cette aide\n"
    "  configurateur --version                         affiche la version\n"
    "  --installation DOSSIER (avant ou après la commande)\n"
    "      travaille dans ce dossier d'installation du didacticiel plutôt que dans le dossier courant\n"
    "Les catalogues conf.ini et confH.ini sont lus dans le dossier d'installation.\n"
    "Une ligne par poste ; code de sortie 0 si tous les postes ont réussi (et sont conformes\n"
    "pour --verifier sans --reparer), 1 sinon, 2 si la commande n'a pas pu s'exécuter.\n";

// The same folder named twice (with or without a final separator, or through another path to
// it) is one station: two workers on one folder would undo each other. The first spelling stays.
std::vector<std::string> sansDoublons(const std::vector<std::string>& dossiers) {
    std::vector<std::string> uniques;
    std::set<std::filesystem::path> vus;
    for (const auto& d : dossiers) {
        std::error_code ec;
        auto cle = std::filesystem::weakly_canonical(cheminSimple(d), ec);
        if (ec) cle = cheminSimple(d).lexically_normal();
        if (cle.has_relative_path() && !cle.has_filename()) cle = cle.parent_path();
        if (vus.insert(cle).second) uniques.push_back(d);
    }
    return uniques;
}

// One line typed on the terminal without echo, or read from `entree`; nothing when there is
// neither a terminal nor the option, or no line. At most 4 KiB are kept: no password is longer.
std::optional<std::string> lireMotDePasseSaisi(bool depuisEntree, std::istream& entree,
                                               std::ostream& erreurs) {
    const bool terminal = !depuisEntree && ::isatty(STDIN_FILENO) == 1;
    if (!depuisEntree && !terminal) return std::nullopt;
    termios avant{};
    if (terminal) {
        erreurs << "Mot de passe : " << std::flush;
        if (::tcgetattr(STDIN_FILENO, &avant) == 0) {
            termios sansEcho = avant;
            sansEcho.c_lflag &= static_cast<tcflag_t>(~ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho);
        }
    }
    std::string ligne;
    bool lue = false;
    for (char c; entree.get(c);) {
        lue = true;
        if (c == '\n') break;
        if (ligne.size() <= 4096) ligne += c;
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
        erreurs << "\n";
    }
    if (!lue || ligne.size() > 4096) return std::nullopt;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    return ligne;
}

// The installation's password gate, kept by every command that writes exactly as the windows
// keep it: the same password line (the installation's file, or its default), the same check.
bool porteOuverte(bool depuisEntree, std::istream& entree, std::ostream& erreurs) {
    std::string ligne;
    try {
        ligne = lireMotDePasse(fichierMotDePasse, fichierMotDePasseParDefaut);
    } catch (const std::exception& e) {
        erreurs << "Mot de passe illisible : " << e.what() << "\n";
        return false;
    }
    if (ligne == gateDesactivee) return true;
    const auto saisie = lireMotDePasseSaisi(depuisEntree, entree, erreurs);
    if (saisie && verifierMotDePasse(*saisie, ligne)) return true;
    erreurs << "Mot de passe incorrect\n";
    return false;
}

int usage(std::ostream& erreurs, const std::string& probleme) {
    erreurs << probleme << "\n" << aide;
    return echecCommande;
}

// The session of the installation folder, started; a folder that is not one is named, with its file.
bool demarrer(Session& session, std::ostream& erreurs) {
    if (!estInstallation(std::filesystem::current_path())) {
        erreurs << texteSansCatalogue(std::filesystem::current_path())
                << " Lancez la commande dans ce dossier, ou nommez-le avec --installation DOSSIER.\n";
        return false;
    }
    if (const Resultat r = session.demarrer(); !r.reussi()) {
        erreurs << "Catalogues illisibles : " << r.echec << "\n";
        return false;
    }
    return true;
}

int appliquer(const std::string& cfg, const std::vector<std::string>& dossiers, std::ostream& sortie,
              std::ostream& erreurs) {
    Session session;
    if (!demarrer(session, erreurs)) return echecCommande;
    Configuration configuration;
    if (const Resultat r = session.lireConfigurationFichier(cfg, configuration); !r.reussi()) {
        erreurs << r.echec << " " << cfg << " : " << r.cause << "\n";
        return echecCommande;
    }
    const auto resultats = appliquerAuxPostes(dossiers, session.catalogues(), configuration,
                                              [] { return std::make_unique<SystemeFichiersReel>(); });
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << lignePoste(dossiers[i], resultats[i]) << "\n";
        if (!resultats[i].reussi()) statut = echecPoste;
    }
    return statut;
}

int verifier(const std::vector<std::string>& dossiers, bool reparer, std::ostream& sortie,
             std::ostream& erreurs) {
    Session session;
    if (!demarrer(session, erreurs)) return echecCommande;
    const auto resultats = controlerPostes(dossiers, session.catalogues(), reparer,
                                           [] { return std::make_unique<SystemeFichiersReel>(); });
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << dossiers[i] << " : " << resultats[i].ligne << "\n";
        if (!resultats[i].reussi) statut = echecPoste;
    }
    return statut;
}

} // namespace

std::optional<std::string> extraireInstallation(std::vector<std::string>& arguments) {
    std::optional<std::string> dossier;
    for (std::size_t i = 0; i < arguments.size();) {
        if (arguments[i] != "--installation") {
            ++i;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
            throw Erreur("--installation attend un dossier");
        dossier = arguments[i + 1];
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return dossier;
}

int executerEnLigneDeCommande(std::vector<std::string> arguments,
                              const std::optional<std::string>& installation, std::ostream& sortie,
                              std::ostream& erreurs) {
    if (installation) {
        for (auto& a : arguments)
            if (!a.starts_with("-")) a = texteDe(std::filesystem::absolute(cheminSimple(a)));
        try {
            entrerDansInstallation(std::filesystem::absolute(cheminSimple(*installation)));
        } catch (const std::exception& e) {
            erreurs << e.what() << "\n";
            return echecCommande;
        }
    }
    return executerLigneCommande(arguments, sortie, erreurs);
}

bool estLigneCommande(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const auto& a = arguments[0];
    // Qt's own options take one dash: every "--" word is ours, an unknown one answered with the usage.
    return a.starts_with("--") || a == "-h";
}

int executerLigneCommande(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs) {
    return executerLigneCommande(arguments, sortie, erreurs, std::cin);
}

int executerLigneCommande(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs, std::istream& entree) {
    if (arguments.empty()) return usage(erreurs, "Aucune commande.");
    const auto& commande = arguments[0];
    if (commande == "--help" || commande == "-h") {
        sortie << aide;
        return reussite;
    }
    if (commande == "--version") {
        sortie << "Configurateur du Brenaval " << versionProgramme << "\n";
        return reussite;
    }
    bool reparer = false, motDePasseEntree = false;
    std::vector<std::string> restants;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--reparer" && commande == "--verifier")
            reparer = true;
        else if (arguments[i] == "--mot-de-passe-stdin")
            motDePasseEntree = true;
        else if (arguments[i].starts_with("--"))
            return usage(erreurs, "Option inconnue : " + arguments[i]);
        else
            restants.push_back(arguments[i]);
    }
    if (commande == "--appliquer") {
        if (restants.size() < 2)
            return usage(erreurs, "--appliquer attend un fichier .cfg et au moins un dossier.");
        const std::string cfg = restants.front();
        restants.erase(restants.begin());
        if (!porteOuverte(motDePasseEntree, entree, erreurs)) return echecCommande;
        return appliquer(cfg, sansDoublons(restants), sortie, erreurs);
    }
    if (commande == "--verifier") {
        if (restants.empty()) return usage(erreurs, "--verifier attend au moins un dossier.");
        if (reparer && !porteOuverte(motDePasseEntree, entree, erreurs)) return echecCommande;
        return verifier(sansDoublons(restants), reparer, sortie, erreurs);
    }
    return usage(erreurs, "Commande inconnue : " + commande);
}

} // namespace brv
