// Any bytes as an import file: the reader either sets the main catalogue's flags and the title
// or throws its French text, leaving both as they were.
#include "common/erreur.hpp"
#include "config/import.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>

namespace {

// Names the seed uses, a name given twice, a name equal to a state line, and an empty one.
brv::Catalogue catalogue() {
    brv::Catalogue cat;
    for (const char* nom : {"Capteurs", "Vérins"}) {
        brv::chapitre ch;
        ch.nom = nom;
        for (const char* f : {"verin_se", "moteur", "capteurs\\pression", "moteur", " 0 ", "", "credits"}) {
            brv::page p;
            p.fichier = f;
            p.visible = 1;
            ch.pages.push_back(p);
        }
        cat.chapitres.push_back(ch);
    }
    return cat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "import.brv");
    static const brv::Catalogue modele = catalogue();
    brv::Catalogue cat = modele;
    std::string titre = "avant";
    try {
        brv::chargerImport(chemin, cat, titre);
    } catch (const brv::Erreur&) {
        // A failed read must leave the flags and the title alone.
        for (const auto& ch : cat.chapitres)
            for (const auto& p : ch.pages)
                if (p.active != 1) std::abort();
        if (titre != "avant") std::abort();
    }
    return 0;
}
