#include "config/rapport.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

namespace brv {
namespace {

void chapitres(EcrivainLignes& sortie, const Catalogue& cat) {
    for (const auto& ch : cat.chapitres) {
        bool entete = false;
        for (const auto& p : ch.pages) {
            if (!p.active || !p.visible) continue;
            if (!entete) {
                // The space ends the control word, so a name starting with a letter or a digit
                // is not taken into it and its own leading spaces still show.
                sortie.ligne("\\b " + echapperRtf(ch.nom) + "\\b0\\par");
                entete = true;
            }
            sortie.ligne("            " + echapperRtf(p.titre) + "\\par");
        }
    }
}

} // namespace

std::string echapperRtf(const std::string& texte) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string sortie;
    sortie.reserve(texte.size());
    for (const char c : encoderCp1252(texte)) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 0x80) {
            // Readers differ on bare 8-bit bytes (some drop them); the escaped byte is read alike by all.
            sortie += "\\'";
            sortie.push_back(hex[octet >> 4]);
            sortie.push_back(hex[octet & 0x0F]);
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') sortie.push_back('\\');
        sortie.push_back(c);
    }
    return sortie;
}

std::string texteRapport(const Catalogues& cats, const std::string& titreConfig) {
    EcrivainLignes sortie;
    sortie.ligne("{\\rtf1\\ansi\\ansicpg1252 Liste des pages actives pour la configuration : " +
                 echapperRtf(titreConfig) + "\\par");
    chapitres(sortie, cats.principal);
    if (cats.packHydrau) {
        const std::string etoiles(50, '*');
        sortie.ligne(etoiles + "\\par");
        sortie.ligne("*                Pack Hydraulique                *\\par");
        sortie.ligne(etoiles + "\\par");
        chapitres(sortie, cats.hydrau);
    }
    sortie.ligne("}");
    return sortie.octets();
}

void ecrireRapport(const std::string& chemin, const Catalogues& cats, const std::string& titreConfig) {
    remplacerFichier(cheminSimple(chemin), texteRapport(cats, titreConfig));
}

} // namespace brv
