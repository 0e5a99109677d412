#include "salle/postes.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "salle/meme_poste.hpp"

#include <algorithm>
#include <set>

namespace brv {
namespace {

std::string numero(std::size_t ligne) {
    return "Ligne " + std::to_string(ligne) + " du fichier des postes";
}

} // namespace

ListePostes lirePostes(std::string_view octets) {
    ListePostes liste;
    // The first remarks are quoted, the others only counted: a file of blank lines stays a short
    // message.
    std::size_t autres = 0;
    auto remarque = [&](std::string texte) {
        if (liste.remarques.size() < nbMaxRemarquesPostes)
            liste.remarques.push_back(std::move(texte));
        else
            ++autres;
    };
    if (octets.size() > tailleMaxFichierPostes) {
        octets = octets.substr(0, tailleMaxFichierPostes);
        // The cut may fall inside a line: that line is dropped with the rest.
        const auto fin = octets.rfind('\n');
        octets = fin == std::string_view::npos ? std::string_view() : octets.substr(0, fin + 1);
        remarque("Fichier des postes trop long : la fin est ignorée");
    }
    std::set<std::string> dossiers;
    std::size_t debut = 0, n = 0;
    while (debut < octets.size()) {
        ++n;
        auto fin = octets.find('\n', debut);
        if (fin == std::string_view::npos) fin = octets.size();
        auto ligne = octets.substr(debut, fin - debut);
        debut = fin + 1;
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        if (liste.postes.size() >= nbMaxPostes) {
            remarque(numero(n) + " et suivantes : plus de " + std::to_string(nbMaxPostes) +
                     " postes, ignorées");
            break;
        }
        if (ligne.size() > longueurMaxLignePoste) {
            remarque(numero(n) + " : trop longue, ignorée");
            continue;
        }
        // A stray CR or another control byte could not be written back as one line of a name and a folder.
        if (std::any_of(ligne.begin(), ligne.end(),
                        [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; })) {
            remarque(numero(n) + " : caractère de contrôle, ignorée");
            continue;
        }
        const std::string texte = decoderCp1252(ligne);
        if (texte.find_first_not_of(" \t") == std::string::npos) {
            remarque(numero(n) + " : vide, ignorée");
            continue;
        }
        const auto barre = texte.find('|');
        if (barre == std::string::npos) {
            remarque(numero(n) + " : il manque « | » entre le nom et le dossier, ignorée");
            continue;
        }
        Poste p{texte.substr(0, barre), texte.substr(barre + 1)};
        if (p.nom.empty() || p.dossier.empty()) {
            remarque(numero(n) + " : nom ou dossier vide, ignorée");
            continue;
        }
        // Two workers on one folder would rename the same movies at once.
        if (!dossiers.insert(clePoste(p.dossier)).second) {
            remarque(numero(n) + " : dossier déjà listé, ignorée");
            continue;
        }
        liste.postes.push_back(std::move(p));
    }
    if (autres > 0)
        liste.remarques.push_back("et " + std::to_string(autres) +
                                  (autres == 1 ? " autre ligne ignorée" : " autres lignes ignorées"));
    return liste;
}

ListePostes chargerPostes(const std::string& chemin) {
    if (!cheminExiste(cheminSimple(chemin))) return {};
    return lireFichierPostes(chemin);
}

ListePostes lireFichierPostes(const std::string& chemin) {
    const auto f = cheminSimple(chemin);
    try {
        return lirePostes(lireDebutFichier(f, tailleMaxFichierPostes));
    } catch (const Erreur& e) {
        // The window opens on this file: the message names it.
        throw Erreur("Le fichier des postes « " + texteDe(f) + " » ne peut pas être lu : " + e.what());
    }
}

std::string octetsPostes(const std::vector<Poste>& postes) {
    EcrivainLignes contenu;
    for (const auto& p : postes) {
        if (p.nom.empty() || p.nom.find_first_of("|\r\n") != std::string::npos)
            throw Erreur("Nom de poste incorrect : « " + p.nom + " »");
        if (p.dossier.empty() || p.dossier.find_first_of("\r\n") != std::string::npos)
            throw Erreur("Dossier de poste incorrect : « " + p.dossier + " »");
        contenu.ligne(p.nom + "|" + p.dossier);
    }
    return contenu.octets();
}

void enregistrerPostes(const std::string& chemin, const std::vector<Poste>& postes) {
    remplacerFichier(cheminSimple(chemin), octetsPostes(postes));
}

} // namespace brv
