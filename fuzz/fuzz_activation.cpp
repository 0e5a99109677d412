// Any bytes as an activation file: the flags follow its lines or stay all enabled. The line
// reader must also split the file exactly as it splits the same bytes held in memory.
#include "activation/activation.hpp"
#include "common/erreur.hpp"
#include "common/lignes.hpp"
#include "support_fuzz.hpp"

#include <string_view>

namespace {

brv::Catalogues catalogues() {
    brv::Catalogues c;
    auto page = [](const char* fichier) {
        brv::page p;
        p.fichier = fichier;
        return p;
    };
    c.principal.chapitres = {{"Capteurs", 2, {page("capteurs\\inductif"), page("grafcet")}}};
    c.principal.nbChapitres = 1;
    c.hydrau.chapitres = {{"Pompes", 1, {page("pompe")}}};
    c.hydrau.nbChapitres = 1;
    c.packHydrau = true;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "configuration.bv4");
    const auto cats = catalogues();
    try {
        const auto lue = brv::lireActivation(chemin, cats);
        if (lue.drapeaux.size() != 3) __builtin_trap();
    } catch (const brv::Erreur&) {
    }

    brv::LecteurLignes fichier = brv::LecteurLignes::ouvrir(chemin);
    brv::LecteurLignes memoire(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    do {
        if (fichier.lire() != memoire.lire() || fichier.fin() != memoire.fin()) __builtin_trap();
    } while (!memoire.fin());
    return 0;
}
