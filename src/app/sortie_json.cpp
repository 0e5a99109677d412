#include "app/sortie_json.hpp"

#include "common/cp1252.hpp"
#include "common/enumeration.hpp"

#include <algorithm>
#include <cstdio>

namespace brv {
namespace {

std::string nomsJson(const NomsBornes& noms) {
    std::string t = "{\"nombre\": " + std::to_string(noms.nombre) + ", \"premiers\": [";
    for (std::size_t i = 0; i < noms.noms.size() && i < premiersNoms; ++i)
        t += (i ? ", " : "") + chaineJson(noms.noms[i]);
    return t + "]}";
}

} // namespace

std::string chaineJson(std::string_view texte) {
    std::string t = "\"";
    t.reserve(texte.size() + 2);
    for (std::size_t i = 0; i < texte.size();) {
        const auto c = static_cast<unsigned char>(texte[i]);
        const std::size_t n = longueurUtf8(texte.substr(i));
        if (n == 0) {
            t += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (n > 1) {
            t.append(texte.substr(i, n));
        } else if (c == '"' || c == '\\') {
            t += '\\';
            t += static_cast<char>(c);
        } else if (c == '\n') {
            t += "\\n";
        } else if (c == '\r') {
            t += "\\r";
        } else if (c == '\t') {
            t += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            t += code;
        } else {
            t += static_cast<char>(c);
        }
        i += n;
    }
    return t + "\"";
}

std::string objetJson(const BilanPoste& b) {
    return "{\"poste\": " + chaineJson(b.poste) + ", \"dossier\": " + chaineJson(b.dossier) +
           ", \"etat\": \"" + std::string(motEtat(b.etat)) + "\", \"renommes\": " + nomsJson(b.renommes) +
           ", \"activation_modifiee\": " + (b.activationModifiee ? "true" : "false") +
           ", \"desaccords\": " + std::to_string(b.desaccords) + ", \"remarques\": " + nomsJson(b.remarques) +
           ", \"message\": " + chaineJson(b.message) + "}";
}

std::string resumeJson(const std::vector<BilanPoste>& bilans, const std::vector<EtatBilan>& etats) {
    std::vector<EtatBilan> liste = etats;
    for (const auto& b : bilans)
        if (std::find(liste.begin(), liste.end(), b.etat) == liste.end()) liste.push_back(b.etat);
    std::string t = "{\"resume\": {";
    for (const auto e : liste) {
        const auto n =
            std::count_if(bilans.begin(), bilans.end(), [e](const BilanPoste& b) { return b.etat == e; });
        t += "\"" + std::string(motEtat(e)) + "\": " + std::to_string(n) + ", ";
    }
    return t + "\"total\": " + std::to_string(bilans.size()) + "}}";
}

} // namespace brv
