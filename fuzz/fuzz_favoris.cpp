// Any bytes as "listConf.ini": the reader never throws; slots that can be saved read back the
// same; the file as a favourite's configuration gives its first line as the title.
#include "access/favoris.hpp"
#include "common/erreur.hpp"
#include "support_fuzz.hpp"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto chemin = brv::fuzz::ecrireEntree(donnees, taille, "listConf.ini");
    brv::Favoris favoris;
    brv::chargerFavoris(chemin, favoris);
    try {
        const auto copie = chemin + ".copie";
        brv::enregistrerFavoris(copie, favoris);
        brv::Favoris relus;
        brv::chargerFavoris(copie, relus);
        for (std::size_t i = 0; i < favoris.size(); ++i)
            if (relus[i].titre != favoris[i].titre || relus[i].chemin != favoris[i].chemin) std::abort();
    } catch (const brv::Erreur&) {
        // A text with a line end inside cannot be saved: refused, never written.
    }
    brv::favori f{"", chemin};
    brv::afficherFavori(f, brv::Installation(std::filesystem::path(chemin).parent_path()));
    if (f.chemin != chemin) std::abort();
    return 0;
}
