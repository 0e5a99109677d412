// Any bytes as a catalogue file: the loader either fills the catalogue or throws its French text.
#include "catalogue/catalogue.hpp"
#include "common/erreur.hpp"
#include "support_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "conf.ini");
    brv::Catalogue cat;
    try {
        brv::chargerCatalogue(chemin, cat);
    } catch (const brv::Erreur&) {
    }
    return 0;
}
