#include "config/configuration.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <algorithm>
#include <cstdio>

#include <string_view>
#include <unordered_set>

namespace brv {

RapportActivation ecrireConfiguration(const std::string& chemin, const std::string& cheminCible,
                                      const Catalogues& cats, const std::string& titreConfig,
                                      SystemeFichiers& fs, const Progression& progression) {
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, true, fs, progression);
}

void lireConfiguration(const std::string& chemin, Catalogues& cats, std::string& titreConfig) {
    cats.pourChaquePage([](page& p) { p.active = 0; });
    auto configuration = lireConfiguration(chemin, cats);
    retablirDrapeaux(cats, configuration.drapeaux);
    titreConfig = std::move(configuration.titre);
}

Configuration lireConfiguration(const std::string& chemin, const Catalogues& cats) {
    auto liste = lireListePages(chemin);
    Configuration configuration{std::move(liste.titre), {}};
    // The set holds views of the lines, so liste must outlive it.
    const std::unordered_set<std::string_view> permises(liste.lignes.begin(), liste.lignes.end());
    cats.pourChaquePage(
        [&](const page& p) { configuration.drapeaux.push_back(permises.contains(p.fichier) ? 1 : 0); });
    return configuration;
}

namespace {

// Where the first byte that no text file holds stands in `octets` (NUL, a control character other
// than TAB, CR and LF, DEL), or npos. Decoding keeps every byte below 0x80 as it was, so a line
// read is looked at as its bytes are.
std::size_t octetNonTexte(std::string_view octets) {
    const auto o = std::find_if(octets.begin(), octets.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
    });
    return o == octets.end() ? std::string_view::npos : static_cast<std::size_t>(o - octets.begin());
}

std::string refusNonTexte(char octet, std::size_t ligne) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(octet)));
    return std::string("il contient des octets qu'aucun fichier texte ne contient (") + texte +
           " à la ligne " + std::to_string(ligne) + ") : un film ou une image n'est pas une configuration";
}

} // namespace

ExamenConfiguration examinerConfiguration(const std::string& chemin, const Catalogues& cats) {
    ExamenConfiguration examen;
    const auto fichier = cheminSimple(chemin);
    // The start of the file as bytes: a movie is told even when its first line would break the
    // line reader's bounds.
    const std::string debut = lireDebutFichier(fichier, longueurMaxLigne);
    if (plierCasse(texteDe(fichier.extension())) == ".bv4")
        examen.refus = "c'est un fichier d'activation (la liste des pages désactivées d'un poste), pas une "
                       "configuration";
    else if (debut.empty())
        examen.refus = "le fichier est vide, alors qu'une configuration a au moins sa ligne de titre";
    else if (const auto o = octetNonTexte(debut); o != std::string_view::npos)
        examen.refus =
            refusNonTexte(debut[o], 1 + static_cast<std::size_t>(std::count(
                                            debut.begin(), debut.begin() + static_cast<long>(o), '\n')));
    std::unordered_set<std::string_view> pages;
    cats.pourChaquePage([&](const page& p) { pages.insert(p.fichier); });
    std::size_t lignesPages = 0, nommees = 0;
    try {
        auto lecteur = LecteurLignes::ouvrir(chemin);
        for (std::size_t n = 1;; ++n) {
            const std::string ligne = lecteur.lire();
            if (const auto o = octetNonTexte(ligne); o != std::string_view::npos && examen.refus.empty())
                examen.refus = refusNonTexte(ligne[o], n);
            if (n > 1 && !ligne.empty()) {
                ++lignesPages;
                if (pages.contains(ligne)) ++nommees;
            }
            if (lecteur.fin()) break;
        }
    } catch (const Erreur&) {
        // A movie's lines may break the reader's bounds: what was already found says more.
        if (examen.refus.empty()) throw;
        return examen;
    }
    examen.aucunePageNommee = lignesPages > 0 && nommees == 0;
    if (examen.aucunePageNommee && examen.refus.empty())
        examen.refus = "aucune de ses " + std::to_string(lignesPages) +
                       " ligne(s) de pages ne nomme une page des catalogues";
    return examen;
}

std::string nomAvecExtensionCfg(const std::string& nom) {
    // Case counts: "a.cfg.bak" is kept, while "A.CFG" becomes "A.CFG.cfg".
    return nom.find(".cfg") == std::string::npos ? nom + ".cfg" : nom;
}

} // namespace brv
