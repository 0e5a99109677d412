// Any bytes as a configuration file: the loader either sets the flags or throws its French text.
#include "common/erreur.hpp"
#include "config/configuration.hpp"
#include "support_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "entree.cfg");
    brv::Catalogues cats;
    brv::page p;
    p.fichier = "capteurs\\inductif";
    cats.principal.chapitres = {{"Capteurs", 1, {p}}};
    cats.principal.nbChapitres = 1;
    // With the pack present, as on most stations, so that its pages are read too.
    brv::page h;
    h.fichier = "pompe";
    cats.hydrau.chapitres = {{"Pompes", 1, {h}}};
    cats.hydrau.nbChapitres = 1;
    cats.packHydrau = true;
    std::string titre;
    try {
        brv::lireConfiguration(chemin, cats, titre);
    } catch (const brv::Erreur&) {
    }
    return 0;
}
