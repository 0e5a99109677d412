#include "access/favoris.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <exception>

namespace brv {

bool estAffecte(const favori& f) {
    return f.chemin != favoriNonAffecte;
}

void marquerNonAffecte(favori& f) {
    f.titre = favoriNonAffecte;
    f.chemin = favoriNonAffecte;
}

void chargerFavoris(const std::string& nomFichier, Favoris& favoris) {
    try {
        auto lecteur = LecteurLignes::ouvrir(nomFichier);
        for (auto& f : favoris) {
            f.titre = lecteur.lire();
            f.chemin = lecteur.lire();
        }
    } catch (const std::exception&) {
        // No list yet, or one that cannot be read: the slots stay as they are.
    }
}

std::string refusCheminFavori(const std::string& chemin) {
    if (chemin.find_first_of("\r\n") != std::string::npos)
        return "Le chemin « " + chemin +
               " » contient un retour à la ligne : il ne peut pas être enregistré "
               "dans la liste des favoris.";
    if (!representableCp1252(chemin))
        return "Le chemin « " + chemin +
               " » contient des caractères que la liste des favoris ne peut pas enregistrer.";
    return {};
}

void enregistrerFavoris(const std::string& nomFichier, const Favoris& favoris) {
    EcrivainLignes sortie;
    for (std::size_t i = 0; i < favoris.size(); ++i) {
        for (const std::string* texte : {&favoris[i].titre, &favoris[i].chemin}) {
            // A line end inside a text would shift every later slot of the file.
            if (texte->find_first_of("\r\n") != std::string::npos || !representableCp1252(*texte))
                throw Erreur(
                    "Le favori " + std::to_string(i + 1) +
                    " ne peut pas être enregistré : son titre ou son chemin ne tient pas sur une ligne "
                    "du fichier des favoris");
            sortie.ligne(*texte);
        }
    }
    remplacerFichier(cheminSimple(nomFichier), sortie.octets());
}

void afficherFavori(favori& f, const Installation& installation) {
    // The markers of an empty slot name no file, and a pipe or device would never end a read.
    const std::string chemin = installation.resoudre(f.chemin);
    if (f.chemin == favoriNonAffecte || f.chemin == "vide" || f.chemin.empty() ||
        !fichierExiste(cheminSimple(chemin))) {
        marquerNonAffecte(f);
        return;
    }
    try {
        f.titre = LecteurLignes::ouvrir(chemin).lire();
    } catch (const std::exception&) {
        marquerNonAffecte(f);
    }
}

std::string bulleFavori(std::size_t i, const favori& f) {
    return "favori " + std::to_string(i + 1) + ":" + f.titre;
}

} // namespace brv
