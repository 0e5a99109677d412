#include "app/ligne_commande.hpp"

#include "app/console.hpp"
#include "common/chemins.hpp"
#include "common/dossier_installation.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "config/configuration.hpp"
#include "config/installation.hpp"
#include "salle/application_salle.hpp"
#include "salle/controle_salle.hpp"
#include "salle/meme_poste.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"
#include "version.hpp"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <set>

namespace brv {
namespace {

constexpr int reussite = 0, echecPoste = 1, echecCommande = 2;

const char* const aide =
    "Usage :\n"
    "  configurateur [--installation DOSSIER]          ouvre le configurateur\n"
    "  configurateur --appliquer FICHIER.cfg DOSSIER... [OPTIONS]\n"
    "      applique la configuration du fichier à chaque dossier d'installation : fichier\n"
    "      d'activation puis films renommés, plusieurs postes à la fois\n"
    "  configurateur --verifier DOSSIER... [--reparer] [OPTIONS]\n"
    "      compare, page par page, le fichier d'activation de chaque dossier avec les films\n"
    "      présents. Un désaccord est un film présent sous l'autre nom que celui que donne le\n"
    "      fichier d'activation (ou sous les deux noms) ; avec --reparer, les films sont renommés\n"
    "      comme le dit le fichier d'activation (rien n'est jamais supprimé). Les pages sans film,\n"
    "      le pack hydraulique non installé, les films qu'aucune page ne nomme et les lignes du\n"
    "      fichier d'activation qui ne nomment aucune page sont des remarques, listées après les\n"
    "      désaccords avec leur nombre : elles ne changent pas le code de sortie.\n"
    "      Un dossier nommé deux fois (avec ou sans séparateur final) n'est traité qu'une fois.\n"
    "  configurateur --help                            affiche cette aide\n"
    "  configurateur --version                         affiche la version\n"
    "Options, avant ou après la commande :\n"
    "  --installation DOSSIER (ou --installation=DOSSIER)\n"
    "      travaille dans ce dossier d'installation du didacticiel plutôt que dans le dossier\n"
    "      courant, pour cette fois : le dossier retenu par le programme (« Fichier » > « Choisir\n"
    "      le dossier du didacticiel... ») ne change pas\n"
    "  --mot-de-passe-stdin\n"
    "      --appliquer et --reparer écrivent : quand l'installation demande un mot de passe,\n"
    "      il est demandé au terminal sans écho, ou lu sur une ligne de l'entrée standard avec\n"
    "      cette option ; mot de passe absent ou faux : « Mot de passe incorrect », code 2,\n"
    "      rien n'est écrit. Une vérification sans --reparer n'écrit rien et ne le demande pas.\n"
    "  --reparer                                       avec --verifier seulement\n"
    "  --simuler\n"
    "      avec --appliquer ou --verifier --reparer : n'écrit rien, ne demande pas de mot de\n"
    "      passe, et dit pour chaque poste ce que la commande ferait : les films qu'elle\n"
    "      renommerait et si le fichier d'activation changerait ; code de sortie 0 quand chaque\n"
    "      poste a pu être examiné\n"
    "  --                                              la suite ne nomme que des dossiers\n"
    "Les catalogues conf.ini et confH.ini sont lus dans le dossier d'installation.\n"
    "Un poste qui suit déjà la configuration n'est pas écrit : « configuration inchangée ».\n"
    "Une ligne par poste ; code de sortie 0 si tous les postes ont réussi (et sont conformes\n"
    "pour --verifier sans --reparer : chaque film présent suit le fichier d'activation), 1 sinon,\n"
    "2 si la commande n'a pas pu s'exécuter.\n";

// A word of ours: every "--" word until a bare "--", and "-h". Qt's own options take one dash.
bool estOption(const std::string& mot) {
    return mot.starts_with("--") || mot == "-h";
}

// The same folder named twice (memePoste) is one station: two workers on one folder would undo
// each other. The first spelling stays.
std::vector<std::string> sansDoublons(const std::vector<std::string>& dossiers) {
    std::vector<std::string> uniques;
    std::set<std::string> vus;
    for (const auto& d : dossiers)
        if (vus.insert(clePoste(d)).second) uniques.push_back(d);
    return uniques;
}

// One line typed on the terminal without echo, or read from `entree`; nothing when there is
// neither a terminal nor the option, or no line. At most 4 KiB are kept: no password is longer.
std::optional<std::string> lireMotDePasseSaisi(bool depuisEntree, std::istream& entree,
                                               std::ostream& erreurs) {
    std::optional<SaisieMasquee> masque;
    if (!depuisEntree) {
        masque.emplace();
        if (!masque->terminal()) return std::nullopt;
        erreurs << "Mot de passe : " << std::flush;
    }
    std::string ligne;
    bool lue = false;
    for (char c; entree.get(c);) {
        lue = true;
        if (c == '\n') break;
        if (ligne.size() <= 4096) ligne += c;
    }
    if (masque) {
        masque.reset();
        erreurs << "\n";
    }
    if (!lue || ligne.size() > 4096) return std::nullopt;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // Typed on the terminal, the line is in its code page.
    return depuisEntree ? ligne : texteSaisi(ligne);
}

// The session's password gate, opened for a command that writes: at once when the installation
// switched it off, otherwise by the password typed or read.
bool ouvrirPorte(Session& session, bool depuisEntree, std::istream& entree, std::ostream& erreurs) {
    if (const Resultat lecture = session.lirePorte(); !lecture.reussi()) {
        erreurs << "Mot de passe illisible : " << lecture.echec << "\n";
        return false;
    }
    if (session.porteOuverte()) return true;
    const auto saisie = lireMotDePasseSaisi(depuisEntree, entree, erreurs);
    const Resultat r = session.ouvrirPorte(saisie.value_or(std::string()));
    if (saisie && r.reussi()) return true;
    erreurs << textes_session::motDePasseIncorrect << "\n";
    return false;
}

int usage(std::ostream& erreurs, const std::string& probleme) {
    erreurs << probleme << "\n" << aide;
    return echecCommande;
}

// The session of the installation folder, started; a folder that is not one is named, with its file.
bool demarrer(Session& session, std::ostream& erreurs) {
    if (!estInstallation(session.installation().dossier())) {
        erreurs << texteSansCatalogue(session.installation().dossier())
                << " Lancez la commande dans ce dossier, ou nommez-le avec --installation DOSSIER.\n";
        return false;
    }
    if (const Resultat r = session.demarrer(); !r.reussi()) {
        erreurs << "Catalogues illisibles : " << r.echec << "\n";
        return false;
    }
    return true;
}

int appliquer(Session& session, const std::string& cfg, const std::vector<std::string>& dossiers,
              bool simuler, std::ostream& sortie, std::ostream& erreurs) {
    // A simulation writes nothing: like a check, it needs no open gate.
    if (const Resultat refus = session.autoriserEcriture(); !simuler && !refus.reussi()) {
        erreurs << refus.echec << "\n";
        return echecCommande;
    }
    const auto lecture = session.lireConfigurationFichier(cfg);
    if (!lecture.reussi()) {
        erreurs << lecture.echec << " " << cfg << " : " << lecture.cause << "\n";
        return echecCommande;
    }
    const Configuration& configuration = *lecture.valeur;
    const auto fabrique = [] { return std::make_unique<SystemeFichiersReel>(); };
    const auto resultats = simuler
                               ? simulerAuxPostes(dossiers, session.catalogues(), configuration, fabrique)
                               : appliquerAuxPostes(dossiers, session.catalogues(), configuration, fabrique);
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << lignePoste(dossiers[i], resultats[i]) << "\n";
        // What a simulation finds is its answer, not a failure: only a station it could not look at is.
        if (simuler ? resultats[i].etat != ResultatPoste::Etat::Fait : !resultats[i].reussi())
            statut = echecPoste;
    }
    return statut;
}

int verifier(Session& session, const std::vector<std::string>& dossiers, bool reparer, bool simuler,
             std::ostream& sortie, std::ostream& erreurs) {
    if (const Resultat refus = session.autoriserEcriture(); reparer && !simuler && !refus.reussi()) {
        erreurs << refus.echec << "\n";
        return echecCommande;
    }
    const auto fabrique = [] { return std::make_unique<SystemeFichiersReel>(); };
    const auto resultats = simuler ? simulerReparations(dossiers, session.catalogues(), fabrique)
                                   : controlerPostes(dossiers, session.catalogues(), reparer, fabrique);
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << dossiers[i] << " : " << resultats[i].ligne << "\n";
        if (!resultats[i].reussi && !resultats[i].simulation) statut = echecPoste;
    }
    return statut;
}

} // namespace

std::optional<std::string> extraireInstallation(std::vector<std::string>& arguments) {
    std::optional<std::string> dossier;
    const std::string avecValeur = "--installation=";
    for (std::size_t i = 0; i < arguments.size();) {
        const auto debut = arguments.begin() + static_cast<std::ptrdiff_t>(i);
        if (arguments[i] == "--") break;
        if (arguments[i].starts_with(avecValeur)) {
            dossier = arguments[i].substr(avecValeur.size());
            if (dossier->empty()) throw Erreur("--installation attend un dossier");
            arguments.erase(debut);
            continue;
        }
        if (arguments[i] != "--installation") {
            ++i;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
            throw Erreur("--installation attend un dossier");
        dossier = arguments[i + 1];
        arguments.erase(debut, debut + 2);
    }
    return dossier;
}

int executerEnLigneDeCommande(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& installation, std::ostream& sortie,
                              std::ostream& erreurs) {
    // Named or not, the installation is a folder of its own: the arguments keep the meaning they
    // have where the command was typed.
    const Installation dossier(installation ? cheminSimple(*installation) : dossierDeDepart());
    return executerLigneCommande(dossier, arguments, sortie, erreurs, std::cin);
}

bool estLigneCommande(const std::vector<std::string>& arguments) {
    // Qt's own options take one dash: every "--" word is ours, wherever it stands, and an unknown
    // one is answered with the usage.
    return std::any_of(arguments.begin(), arguments.end(), estOption);
}

int executerLigneCommande(const Installation& installation, const std::vector<std::string>& arguments,
                          std::ostream& sortie, std::ostream& erreurs, std::istream& entree) {
    if (arguments.empty()) return usage(erreurs, "Aucune commande.");
    // Options and the command in any order, as GNU programs take them; a bare "--" ends them.
    std::string commande;
    bool reparer = false, motDePasseEntree = false, aideDemandee = false, versionDemandee = false;
    bool simuler = false;
    bool finOptions = false;
    std::vector<std::string> restants;
    for (const auto& a : arguments) {
        if (finOptions || !estOption(a)) {
            restants.push_back(a);
        } else if (a == "--") {
            finOptions = true;
        } else if (a == "--help" || a == "-h") {
            aideDemandee = true;
        } else if (a == "--version") {
            versionDemandee = true;
        } else if (a == "--appliquer" || a == "--verifier") {
            if (!commande.empty() && commande != a)
                return usage(erreurs, "Une seule commande à la fois : " + commande + " ou " + a + ".");
            commande = a;
        } else if (a == "--reparer") {
            reparer = true;
        } else if (a == "--simuler") {
            simuler = true;
        } else if (a == "--mot-de-passe-stdin") {
            motDePasseEntree = true;
        } else {
            return usage(erreurs, "Option inconnue : " + a);
        }
    }
    if (aideDemandee) {
        sortie << aide;
        return reussite;
    }
    if (versionDemandee) {
        sortie << "Configurateur du Brenaval " << versionProgramme << "\n";
        return reussite;
    }
    if (commande.empty()) return usage(erreurs, "Aucune commande : --appliquer ou --verifier.");
    if (reparer && commande != "--verifier") return usage(erreurs, "--reparer ne va qu'avec --verifier.");
    if (simuler && commande != "--appliquer" && !reparer)
        return usage(erreurs, "--simuler ne va qu'avec --appliquer ou --verifier --reparer.");
    if (commande == "--appliquer") {
        if (restants.size() < 2)
            return usage(erreurs, "--appliquer attend un fichier .cfg et au moins un dossier.");
        const std::string cfg = restants.front();
        restants.erase(restants.begin());
        Session session(installation);
        if ((!simuler && !ouvrirPorte(session, motDePasseEntree, entree, erreurs)) ||
            !demarrer(session, erreurs))
            return echecCommande;
        return appliquer(session, cfg, sansDoublons(restants), simuler, sortie, erreurs);
    }
    if (commande == "--verifier") {
        if (restants.empty()) return usage(erreurs, "--verifier attend au moins un dossier.");
        Session session(installation);
        // A check alone, or a simulated repair, writes nothing and asks for no password.
        if ((reparer && !simuler && !ouvrirPorte(session, motDePasseEntree, entree, erreurs)) ||
            !demarrer(session, erreurs))
            return echecCommande;
        return verifier(session, sansDoublons(restants), reparer, simuler, sortie, erreurs);
    }
    return usage(erreurs, "Commande inconnue : " + commande);
}

} // namespace brv
