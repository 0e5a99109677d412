#include "scenario/fichier_scenario.hpp"

#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/entier.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <algorithm>
#include <string_view>

namespace brv {
namespace {

// The next line, within the scenario's own line bound; false past a bound.
bool lireLigne(LecteurLignes& lignes, std::string& ligne) {
    try {
        ligne = lignes.lire();
    } catch (const Erreur&) {
        return false;
    }
    // A line over the bound has already been put in `ligne`; callers must drop it when this gives
    // false.
    return ligne.size() <= longueurMaxLigneScenario;
}

// The number between a line's first "=" and its last "#", when it fits 16 bits.
std::optional<std::uint16_t> nombreDeLigne(const std::string& ligne) {
    const auto egal = ligne.find('=');
    const auto diese = ligne.rfind('#');
    // A "#" before the "=" would make the length below wrap around to a huge value.
    if (egal == std::string::npos || diese == std::string::npos || diese < egal) return std::nullopt;
    try {
        const auto n = versEntier(ligne.substr(egal + 1, diese - egal - 1));
        // Checked before the cast, which would quietly turn 65537 into 1. Zero is accepted, so a
        // count of 0 reads as a scenario without steps.
        if (n < 0 || n > static_cast<std::int32_t>(nbVisusMax)) return std::nullopt;
        return static_cast<std::uint16_t>(n);
    } catch (const Erreur&) {
        return std::nullopt;
    }
}

// The movie of a step line: after the first "=", without a closing ".swf#" in any letter case,
// "/" back to "\".
std::string fichierDeLigne(const std::string& ligne) {
    // "&scen1=unite/ex1.SWF#" gives "unite\ex1". This does not fail: a line without "=" is taken
    // whole, and one without the closing ".swf#" keeps its end as it is.
    const auto egal = ligne.find('=');
    std::string fichier = egal == std::string::npos ? ligne : ligne.substr(egal + 1);
    constexpr std::string_view fin = ".swf#";
    if (fichier.size() >= fin.size() &&
        plierCasse(std::string_view(fichier).substr(fichier.size() - fin.size())) == fin)
        fichier.resize(fichier.size() - fin.size());
    std::replace(fichier.begin(), fichier.end(), '/', '\\');
    return fichier;
}

} // namespace

std::string cheminScenario(const std::string& cheminCible, const std::string& nom) {
    return cheminCible + nom + ".txt";
}

bool nomScenarioAcceptable(const std::string& nom) {
    if (nom.empty() || !representableCp1252(nom)) return false;
    return std::none_of(nom.begin(), nom.end(), [](char c) {
        // Where char is signed, the bytes of an accented letter are negative and would pass for
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

std::string contenuScenario(const std::vector<visu>& visus) {
    EcrivainLignes e;
    e.ligne("[scenario]");
    e.ligne("&nbre=" + std::to_string(visus.size()) + "#");
    for (std::size_t p = 0; p < visus.size(); ++p) {
        // Steps are numbered from 1 in the file: the first one, movie "unite\ex1" and page 3,
        // gives "&scen1=unite/ex1.swf#" then "&pag1=3#".
        const auto i = std::to_string(p + 1);
        std::string fichier = visus[p].fichier;
        std::replace(fichier.begin(), fichier.end(), '\\', '/');
        e.ligne("&scen" + i + "=" + nomFilm(fichier, 1) + "#");
        e.ligne("&pag" + i + "=" + std::to_string(visus[p].numPage) + "#");
    }
    return e.octets();
}

std::optional<std::vector<visu>> lireVisus(LecteurLignes& lignes) {
    std::vector<visu> visus;
    std::string ligne;
    // A further block replaces the steps of the one before, as long as the end is not reached.
    do {
        if (!lireLigne(lignes, ligne)) return std::nullopt; // the header, not examined
        if (!lireLigne(lignes, ligne)) return std::nullopt;
        const auto n = nombreDeLigne(ligne);
        if (!n) return std::nullopt;
        std::vector<visu> bloc;
        // Lines are paired by position alone: the names and numbers before the "=" are not
        // compared with `i`.
        for (std::uint16_t i = 0; i < *n; ++i) {
            visu v;
            if (!lireLigne(lignes, ligne)) return std::nullopt;
            v.fichier = fichierDeLigne(ligne);
            if (!lireLigne(lignes, ligne)) return std::nullopt;
            const auto numero = nombreDeLigne(ligne);
            if (!numero) return std::nullopt;
            v.numPage = *numero;
            bloc.push_back(std::move(v));
        }
        // Reached once the whole block is read. While the end is not reached, what follows must be
        // a full block too: if it is not, the steps already read are lost with it.
        visus = std::move(bloc);
    } while (!lignes.fin());
    return visus;
}

EcritureScenario ecrireScenario(Scenario& s, const std::string& cheminCible) {
    if (s.visus.empty()) {
        s.nomScenario = nomScenarioNouveau;
        return {ResultatEcriture::ScenarioVide, {}};
    }
    try {
        if (!nomScenarioAcceptable(s.nomScenario)) throw Erreur("Nom de fichier incorrect");
        remplacerFichier(cheminSimple(cheminScenario(cheminCible, s.nomScenario)), contenuScenario(s.visus));
        return {};
    } catch (const Erreur& e) {
        s.nomScenario = nomScenarioNouveau;
        return {ResultatEcriture::Echec, e.what()};
    } catch (...) {
        // Not a file's failure (memory): the caller names it; the name is forgotten all the same.
        s.nomScenario = nomScenarioNouveau;
        throw;
    }
}

bool lireScenario(Scenario& s, const std::string& cheminCible, const Catalogues& cats) {
    if (!nomScenarioAcceptable(s.nomScenario)) return false;
    // The program's one bounded opening: a pipe or a device under that name is refused at once.
    std::optional<LecteurLignes> lignes;
    try {
        lignes.emplace(LecteurLignes::ouvrir(cheminScenario(cheminCible, s.nomScenario)));
    } catch (const Erreur&) {
        return false;
    }
    auto visus = lireVisus(*lignes);
    if (!visus) return false;
    titrerVisus(*visus, cats);
    // The one change made to `s`, after the last step that can give up.
    s.visus = std::move(*visus);
    return true;
}

std::string filmVisu(const std::string& cheminCible, const std::string& fichier) {
    const auto swf = cheminFichier(cheminCible, nomFilm(fichier, 1));
    // The .swf name wins when both exist. When neither does, the .swf path is still returned, so a
    // result does not prove that the movie is there.
    if (fichierExiste(swf)) return texteDe(swf);
    const auto swx = cheminFichier(cheminCible, nomFilm(fichier, 0));
    return texteDe(fichierExiste(swx) ? swx : swf);
}

} // namespace brv
