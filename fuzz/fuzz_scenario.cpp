// Any bytes as a scenario file: the reader either gives steps or refuses, within its bounds.
#include "scenario/fichier_scenario.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>
#include <sstream>

namespace {

// One page in each catalogue, so that the steps read from a file look their titles up in both.
brv::Catalogues catalogues() {
    brv::Catalogues c;
    brv::page p;
    p.titre = "Capteur inductif";
    p.fichier = "capteurs\\inductif";
    c.principal.chapitres = {{"Capteurs", 1, {p}}};
    c.principal.nbChapitres = 1;
    p.titre = "Pompe";
    p.fichier = "pompe";
    c.hydrau.chapitres = {{"Pompes", 1, {p}}};
    c.hydrau.nbChapitres = 1;
    c.packHydrau = true;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    brv::LecteurLignes entree(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    const auto visus = brv::lireVisus(entree);
    // The same bytes opened as the editor opens a scenario file: read exactly when they parse.
    static const brv::Catalogues cats = catalogues();
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "visite.txt");
    brv::Scenario s;
    s.nomScenario = "visite";
    const bool lu = brv::lireScenario(s, chemin.substr(0, chemin.size() - 10), cats);
    if (lu != visus.has_value() || (lu && s.visus.size() != visus->size())) std::abort();
    if (!visus) return 0;
    // What was read writes back to a file that reads the same, when that file keeps within the
    // reader's bounds (a line without prefix or extension grows when written back).
    const std::string contenu = brv::contenuScenario(*visus);
    if (contenu.size() > brv::tailleMaxFichierScenario) return 0;
    for (const auto& v : *visus)
        if (v.fichier.size() + 32 > brv::longueurMaxLigneScenario) return 0;
    brv::LecteurLignes relu(contenu);
    const auto encore = brv::lireVisus(relu);
    if (!encore || encore->size() != visus->size()) std::abort();
    for (std::size_t i = 0; i < visus->size(); ++i)
        if ((*encore)[i].numPage != (*visus)[i].numPage) std::abort();
    return 0;
}
