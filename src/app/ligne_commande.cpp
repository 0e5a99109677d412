#include "app/ligne_commande.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "config/configuration.hpp"
#include "salle/application_salle.hpp"
#include "salle/verification.hpp"
#include "version.hpp"

#include <atomic>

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
    "  configurateur --help                            affiche cette aide\n"
    "  configurateur --version                         affiche la version\n"
    "Les catalogues conf.ini et confH.ini sont lus dans le dossier courant.\n"
    "Une ligne par poste ; code de sortie 0 si tous les postes ont réussi (et sont conformes\n"
    "pour --verifier sans --reparer), 1 sinon, 2 si la commande n'a pas pu s'exécuter.\n";

int usage(std::ostream& erreurs, const std::string& probleme) {
    erreurs << probleme << "\n" << aide;
    return echecCommande;
}

int appliquer(const std::string& cfg, const std::vector<std::string>& dossiers, std::ostream& sortie,
              std::ostream& erreurs) {
    Catalogues cats;
    std::string titre;
    try {
        chargerCatalogues(cats);
    } catch (const std::exception& e) {
        erreurs << "Catalogues illisibles : " << e.what() << "\n";
        return echecCommande;
    }
    try {
        lireConfiguration(cfg, cats, titre);
    } catch (const std::exception& e) {
        erreurs << "Imposible d'ouvrir le fichier " << cfg << " : " << e.what() << "\n";
        return echecCommande;
    }
    const auto resultats =
        appliquerAuxPostes(dossiers, cats, titre, [] { return std::make_unique<SystemeFichiersReel>(); });
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << lignePoste(dossiers[i], resultats[i]) << "\n";
        if (!resultats[i].reussi()) statut = echecPoste;
    }
    return statut;
}

int verifier(const std::vector<std::string>& dossiers, bool reparer, std::ostream& sortie,
             std::ostream& erreurs) {
    Catalogues cats;
    try {
        chargerCatalogues(cats);
    } catch (const std::exception& e) {
        erreurs << "Catalogues illisibles : " << e.what() << "\n";
        return echecCommande;
    }
    std::vector<std::string> lignes(dossiers.size());
    std::vector<char> reussi(dossiers.size(), 0);
    executerEnParallele(dossiers.size(), nbFilsSalle, nullptr, [&](std::size_t i) {
        SystemeFichiersReel fs;
        if (reparer) {
            const auto r = reparerInstallation(dossiers[i], cats, fs);
            lignes[i] = ligneReparation(r);
            reussi[i] = r.reussie();
        } else {
            const auto v = verifierInstallation(dossiers[i], cats, fs);
            lignes[i] = ligneVerification(v);
            reussi[i] = v.conforme();
        }
    });
    int statut = reussite;
    for (std::size_t i = 0; i < dossiers.size(); ++i) {
        sortie << dossiers[i] << " : " << lignes[i] << "\n";
        if (!reussi[i]) statut = echecPoste;
    }
    return statut;
}

} // namespace

bool estLigneCommande(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const auto& a = arguments[0];
    // Qt's own options take one dash: every "--" word is ours, an unknown one answered with the usage.
    return a.starts_with("--") || a == "-h";
}

int executerLigneCommande(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs) {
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
    bool reparer = false;
    std::vector<std::string> restants;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--reparer" && commande == "--verifier")
            reparer = true;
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
        return appliquer(cfg, restants, sortie, erreurs);
    }
    if (commande == "--verifier") {
        if (restants.empty()) return usage(erreurs, "--verifier attend au moins un dossier.");
        return verifier(restants, reparer, sortie, erreurs);
    }
    return usage(erreurs, "Commande inconnue : " + commande);
}

} // namespace brv
