#include "app/ligne_commande.hpp"

#include "app/console.hpp"
#include "app/sortie_json.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/dossier_installation.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/limite_silence.hpp"
#include "common/noms_installation.hpp"
#include "common/verrou.hpp"
#include "config/configuration.hpp"
#include "config/installation.hpp"
#include "salle/application_salle.hpp"
#include "salle/bilan_poste.hpp"
#include "salle/controle_salle.hpp"
#include "salle/meme_poste.hpp"
#include "salle/postes.hpp"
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

constexpr int reussite = sortieReussie, echecCommande = sortieRefusee;

const char* const aide =
    "Usage :\n"
    "  configurateur [--installation DOSSIER]          ouvre le configurateur\n"
    "  configurateur --appliquer FICHIER.cfg DOSSIER... [OPTIONS]\n"
    "      applique la configuration du fichier à chaque dossier d'installation : fichier\n"
    "      d'activation puis films renommés, plusieurs postes à la fois. Un fichier qui n'est pas\n"
    "      une configuration (film, image, fichier vide, fichier d'activation .bv4, lignes qui ne\n"
    "      nomment aucune page des catalogues) est refusé avant toute écriture, code 2 ; une\n"
    "      ligne de titre seule est une configuration sans page.\n"
    "  configurateur --verifier DOSSIER... [--reparer] [OPTIONS]\n"
    "      compare, page par page, le fichier d'activation de chaque dossier avec les films\n"
    "      présents. Un désaccord est un film présent sous l'autre nom que celui que donne le\n"
    "      fichier d'activation (ou sous les deux noms) ; avec --reparer, les films sont renommés\n"
    "      comme le dit le fichier d'activation (rien n'est jamais supprimé). Les pages sans film,\n"
    "      le pack hydraulique non installé, les films qu'aucune page ne nomme et les lignes du\n"
    "      fichier d'activation qui ne nomment aucune page sont des remarques, listées après les\n"
    "      désaccords avec leur nombre : elles ne changent pas le code de sortie.\n"
    "      Un dossier nommé deux fois (avec ou sans séparateur final, sur la ligne de commande ou\n"
    "      dans un fichier --postes) n'est traité qu'une fois.\n"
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
    "      cette option (en UTF-8, ou en Windows-1252 quand la ligne n'est pas de l'UTF-8) ;\n"
    "      mot de passe absent ou faux : « Mot de passe incorrect », code 2, rien n'est écrit.\n"
    "      Une vérification sans --reparer n'écrit rien et ne le demande pas.\n"
    "  --mot-de-passe-fichier FICHIER (ou --mot-de-passe-fichier=FICHIER)\n"
    "      le mot de passe est la première ligne de ce fichier (4 Kio au plus, lue comme avec\n"
    "      --mot-de-passe-stdin), qui ne doit être lisible que par son propriétaire : un\n"
    "      fichier ordinaire de l'utilisateur de la commande, sans droit pour son groupe ni pour\n"
    "      les autres (chmod 600) ; sinon, la raison, code 2, rien n'est écrit\n"
    "  --postes FICHIER (ou --postes=FICHIER)\n"
    "      ajoute aux dossiers donnés les postes d'un fichier de salle, au format de postes.ini\n"
    "      (« nom|dossier » par ligne) ; la ligne de chaque poste porte son nom. Les lignes\n"
    "      ignorées du fichier sont dites sur la sortie d'erreur ; fichier absent ou illisible :\n"
    "      code 2, rien n'est fait. L'option peut être répétée.\n"
    "  --reparer                                       avec --verifier seulement\n"
    "  --simuler\n"
    "      avec --appliquer ou --verifier --reparer : n'écrit rien, ne demande pas de mot de\n"
    "      passe, et dit pour chaque poste ce que la commande ferait : les films qu'elle\n"
    "      renommerait et si le fichier d'activation changerait ; code de sortie 0 quand chaque\n"
    "      poste a pu être examiné\n"
    "  --                                              la suite ne nomme que des dossiers\n"
    "  --json\n"
    "      pour les scripts : un objet JSON par ligne et par poste, en UTF-8 quelle que soit la\n"
    "      console, avec les clés poste, dossier, etat, renommes, activation_modifiee,\n"
    "      desaccords, remarques (nombre et premiers noms) et message, puis une dernière ligne\n"
    "      {\"resume\": ...} qui compte les postes par état. etat vaut appliquee, inchangee,\n"
    "      partielle, injoignable, occupee ou echec pour --appliquer ; conforme, desaccords,\n"
    "      injoignable, occupee ou echec pour --verifier (après la réparation avec --reparer).\n"
    "      Une commande refusée (code 2) n'écrit rien sur la sortie standard : la raison est\n"
    "      sur la sortie d'erreur, en français.\n"
    "Les catalogues conf.ini et confH.ini sont lus dans le dossier d'installation.\n"
    "Un poste qui suit déjà la configuration n'est pas écrit : « configuration inchangée ».\n"
    "Une ligne par poste, au plus 5 noms par liste puis « et N autres ». Code de sortie :\n"
    "  0  chaque poste est dans l'état demandé : configuration appliquée ou déjà en place,\n"
    "     installation conforme, ou réparée sans désaccord restant ;\n"
    "  1  un poste au moins est écrit en partie (des films n'ont pas pu être renommés, ou le\n"
    "     poste est devenu injoignable pendant l'écriture : --reparer terminera), est encore en\n"
    "     désaccord après la commande (--reparer compris), ou a échoué une fois atteint ;\n"
    "  2  rien n'a été fait : usage, mot de passe, fichier de configuration illisible ou qui\n"
    "     n'en est pas un, dossier d'installation sans catalogues ;\n"
    "  3  un poste au moins n'a pas pu être atteint (dossier introuvable ou inaccessible) ou\n"
    "     était occupé par une autre écriture, et aucun n'est dans le cas 1.\n";

// What the help says of silent stations and of the writers' lock, from the values the program uses.
std::string aideEcrivains() {
    return "Un poste qui ne répond plus pendant " + std::to_string(delaiSilenceParDefaut.count()) +
           " s est abandonné : « poste injoignable ».\n"
           "Un seul écrivain par poste, toutes machines confondues : le dossier " +
           std::string(nomFichierVerrou) +
           "\ndu poste nomme celui qui écrit ; laissé par une écriture interrompue, il est repris\n"
           "aussitôt sur la même machine, après " +
           std::to_string(ageVerrouAbandonne.count()) + " min sans nouvelles ailleurs.\n";
}

// A word of ours: every "--" word until a bare "--", and "-h". Qt's own options take one dash.
bool estOption(const std::string& mot) {
    // A bare "--" counts as an option too, so the parser must test for it. A word such as "-x"
    // does not, and ends up among the file and folder names.
    return mot.starts_with("--") || mot == "-h";
}

// A station the command works on: a folder named on the command line goes by that name, a station
// of a room file by its display name.
struct Cible {
    std::string nom, dossier;
};

// The same folder named twice (memePoste) is one station: two workers on one folder would undo
// each other. The first one named stays.
std::vector<Cible> sansDoublons(const std::vector<Cible>& cibles) {
    std::vector<Cible> uniques;
    std::set<std::string> vus;
    for (const auto& c : cibles)
        if (vus.insert(clePoste(c.dossier)).second) uniques.push_back(c);
    return uniques;
}

std::vector<std::string> dossiersDe(const std::vector<Cible>& cibles) {
    std::vector<std::string> dossiers;
    for (const auto& c : cibles)
        dossiers.push_back(c.dossier);
    return dossiers;
}

// The folders named, then the stations of each room file (the format of the room's list); the
// file's remarks go to `erreurs`. A file that is not there or cannot be read fails with its reason.
std::vector<Cible> ciblesDemandees(const std::vector<std::string>& dossiers,
                                   const std::vector<std::string>& fichiersPostes, std::ostream& erreurs) {
    std::vector<Cible> cibles;
    for (const auto& d : dossiers)
        cibles.push_back({d, d});
    for (const auto& f : fichiersPostes) {
        // The room window starts on an empty room when its file is missing; a command names one.
        const ListePostes liste = lireFichierPostes(f);
        for (const auto& r : liste.remarques)
            erreurs << f << " : " << r << "\n";
        for (const auto& p : liste.postes)
            cibles.push_back({p.nom, p.dossier});
    }
    return cibles;
}

constexpr std::size_t longueurMaxMotDePasse = 4096;

// Where the password of a command that writes comes from.
struct SourceMotDePasse {
    bool entree = false;                // one line of the standard input
    std::optional<std::string> fichier; // the first line of a file, read before anything else
};

// The first line of a file only its owner may read, decoded as a line typed would be. Throws the
// French reason.
std::string lireMotDePasseFichier(const std::string& fichier) {
    const std::string octets = lireDebutFichierPrive(cheminSimple(fichier), longueurMaxMotDePasse + 2);
    const auto ligne = std::string_view(octets).substr(0, octets.find('\n'));
    if (ligne.size() > longueurMaxMotDePasse + (ligne.ends_with('\r') ? 1 : 0))
        throw Erreur("la première ligne du fichier « " + fichier + " » dépasse " +
                     std::to_string(longueurMaxMotDePasse) + " octets");
    return decoderLigneSaisie(ligne);
}

// One line typed on the terminal without echo, or read from `entree` (UTF-8 when it is, otherwise
// Windows-1252); nothing when there is neither a terminal nor the option, or no line. At most
// 4 KiB are kept: no password is longer.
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
        if (ligne.size() <= longueurMaxMotDePasse) ligne += c;
    }
    if (masque) {
        masque.reset();
        erreurs << "\n";
    }
    if (!lue || ligne.size() > longueurMaxMotDePasse) return std::nullopt;
    if (depuisEntree) return decoderLigneSaisie(ligne);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // Typed on the terminal, the line is in its code page.
    return texteSaisi(ligne);
}

// The session's password gate, opened for a command that writes: at once when the installation
// switched it off, otherwise by the password typed or read (`lu`, from a file).
bool ouvrirPorte(Session& session, const SourceMotDePasse& source, const std::optional<std::string>& lu,
                 std::istream& entree, std::ostream& erreurs) {
    if (const Resultat lecture = session.lirePorte(); !lecture.reussi()) {
        erreurs << "Mot de passe illisible : " << lecture.echec << "\n";
        return false;
    }
    if (session.porteOuverte()) return true;
    const auto saisie = lu ? lu : lireMotDePasseSaisi(source.entree, entree, erreurs);
    const Resultat r = session.ouvrirPorte(saisie.value_or(std::string()));
    if (saisie && r.reussi()) return true;
    erreurs << textes_session::motDePasseIncorrect << "\n";
    return false;
}

int usage(std::ostream& erreurs, const std::string& probleme) {
    erreurs << probleme << "\n" << aide << aideEcrivains();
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

// One line per station, for people or with --json for scripts, then the summary of the latter;
// the exit status says what a script needs to act on.
int rendreCompte(const std::vector<BilanPoste>& bilans, const std::vector<EtatBilan>& etats, bool json,
                 std::ostream& sortie) {
    for (const auto& b : bilans)
        sortie << (json ? objetJson(b) : b.poste + " : " + b.message) << "\n";
    if (json) sortie << resumeJson(bilans, etats) << "\n";
    sortie << std::flush;
    return codeSortie(bilans);
}

int appliquer(Session& session, const std::string& cfg, const std::vector<Cible>& cibles, bool json,
              bool simuler, std::ostream& sortie, std::ostream& erreurs) {
    // A simulation writes nothing: like a check, it needs no open gate.
    if (const Resultat refus = session.autoriserEcriture(); !simuler && !refus.reussi()) {
        erreurs << refus.echec << "\n";
        return echecCommande;
    }
    // A movie or an activation file given by mistake is refused before any station is written.
    const auto lecture = session.lireConfigurationVerifiee(cfg);
    if (!lecture.reussi()) {
        erreurs << lecture.echec << " " << cfg << " : " << lecture.cause << "\n";
        return echecCommande;
    }
    const Configuration& configuration = *lecture.valeur;
    const auto fabrique = [] { return std::make_unique<SystemeFichiersReel>(); };
    const auto dossiers = dossiersDe(cibles);
    const auto resultats = simuler
                               ? simulerAuxPostes(dossiers, session.catalogues(), configuration, fabrique)
                               : appliquerAuxPostes(dossiers, session.catalogues(), configuration, fabrique);
    std::vector<BilanPoste> bilans;
    for (std::size_t i = 0; i < cibles.size(); ++i)
        bilans.push_back(bilanApplication(cibles[i].nom, cibles[i].dossier, resultats[i]));
    return rendreCompte(bilans, etatsApplication(), json, sortie);
}

int verifier(Session& session, const std::vector<Cible>& cibles, bool reparer, bool json, bool simuler,
             std::ostream& sortie, std::ostream& erreurs) {
    if (const Resultat refus = session.autoriserEcriture(); reparer && !simuler && !refus.reussi()) {
        erreurs << refus.echec << "\n";
        return echecCommande;
    }
    const auto fabrique = [] { return std::make_unique<SystemeFichiersReel>(); };
    const auto dossiers = dossiersDe(cibles);
    const auto resultats = simuler ? simulerReparations(dossiers, session.catalogues(), fabrique)
                                   : controlerPostes(dossiers, session.catalogues(), reparer, fabrique);
    std::vector<BilanPoste> bilans;
    for (std::size_t i = 0; i < cibles.size(); ++i)
        bilans.push_back(bilanControle(cibles[i].nom, cibles[i].dossier, resultats[i]));
    return rendreCompte(bilans, etatsControle(), json, sortie);
}

} // namespace

// Edits the list in place: {"--installation", "D", "--verifier", "P"} returns "D" and leaves
// {"--verifier", "P"}. When the option is repeated, the last folder wins.
std::optional<std::string> extraireInstallation(std::vector<std::string>& arguments) {
    std::optional<std::string> dossier;
    const std::string avecValeur = "--installation=";
    for (std::size_t i = 0; i < arguments.size();) {
        // Computed again on each turn because erasing invalidates iterators. After an erase the
        // index stays put, since the next word has moved into its place.
        const auto debut = arguments.begin() + static_cast<std::ptrdiff_t>(i);
        // Words after a bare "--" name folders, even one spelled "--installation". The "--" itself
        // stays for the later parser.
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
        // A following "--" word is taken as a sign that the folder was forgotten; a folder whose
        // name starts that way can still be given as --installation=NAME.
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

bool demandeJson(const std::vector<std::string>& arguments) {
    const auto fin = std::find(arguments.begin(), arguments.end(), "--");
    return std::find(arguments.begin(), fin, "--json") != fin;
}

// A bare "--" is enough to choose the command line, which then answers that no command was given.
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
    bool reparer = false, aideDemandee = false, versionDemandee = false;
    bool json = false, simuler = false;
    bool finOptions = false;
    SourceMotDePasse source;
    std::vector<std::string> restants, fichiersPostes;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Whether `a` is `option`, as "--postes FICHIER" or "--postes=FICHIER": `valeur` is then
        // the file, or empty when none follows.
        std::string valeur;
        auto avecValeur = [&](const std::string& option) {
            if (a.starts_with(option + "="))
                valeur = a.substr(option.size() + 1);
            else if (a == option && i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                valeur = arguments[++i];
            return a == option || a.starts_with(option + "=");
        };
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
            source.entree = true;
        } else if (a == "--json") {
            json = true;
        } else if (avecValeur("--postes")) {
            if (valeur.empty()) return usage(erreurs, "--postes attend un fichier.");
            fichiersPostes.push_back(valeur);
        } else if (avecValeur("--mot-de-passe-fichier")) {
            if (valeur.empty()) return usage(erreurs, "--mot-de-passe-fichier attend un fichier.");
            if (source.fichier && *source.fichier != valeur)
                return usage(erreurs, "Un seul fichier de mot de passe à la fois.");
            source.fichier = valeur;
        } else {
            return usage(erreurs, "Option inconnue : " + a);
        }
    }
    if (aideDemandee) {
        sortie << aide << aideEcrivains();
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
    if (source.entree && source.fichier)
        return usage(erreurs, "--mot-de-passe-stdin ou --mot-de-passe-fichier, pas les deux.");
    if (commande != "--appliquer" && commande != "--verifier")
        return usage(erreurs, "Commande inconnue : " + commande);
    std::string cfg;
    if (commande == "--appliquer" && !restants.empty()) {
        cfg = restants.front();
        restants.erase(restants.begin());
    }
    std::vector<Cible> cibles;
    std::optional<std::string> motDePasseLu;
    try {
        cibles = sansDoublons(ciblesDemandees(restants, fichiersPostes, erreurs));
        // A file that is not kept secret is refused whether or not the gate then asks for it.
        if (source.fichier && (commande == "--appliquer" || reparer) && !simuler) {
            try {
                motDePasseLu = lireMotDePasseFichier(*source.fichier);
            } catch (const Erreur& e) {
                erreurs << "Mot de passe refusé : " << e.what() << "\n";
                return echecCommande;
            }
        }
    } catch (const Erreur& e) {
        erreurs << e.what() << "\n";
        return echecCommande;
    }
    const char* sansPoste = commande == "--appliquer"
                                ? "--appliquer attend un fichier .cfg et au moins un dossier."
                                : "--verifier attend au moins un dossier.";
    if (cfg.empty() && commande == "--appliquer") return usage(erreurs, sansPoste);
    if (cibles.empty())
        return usage(erreurs, fichiersPostes.empty()
                                  ? sansPoste
                                  : "Aucun poste : ni dossier ni poste dans le fichier des postes.");
    Session session(installation);
    // A check alone, or a simulation, writes nothing and asks for no password.
    const bool ecrit = (commande == "--appliquer" || reparer) && !simuler;
    if ((ecrit && !ouvrirPorte(session, source, motDePasseLu, entree, erreurs)) ||
        !demarrer(session, erreurs))
        return echecCommande;
    if (commande == "--appliquer") return appliquer(session, cfg, cibles, json, simuler, sortie, erreurs);
    return verifier(session, cibles, reparer, json, simuler, sortie, erreurs);
}

} // namespace brv
