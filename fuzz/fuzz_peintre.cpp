// Any bytes as a movie file, painted into a small image at both qualities after a few periods:
// no crash, no leak, and painting stays within its budget.
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_film.hpp"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    auto film = brv::flash::lireFilm(std::span<const std::uint8_t>(donnees, taille));
    if (!film) return 0;
    brv::flash::JoueurFilm joueur(std::move(*film));
    const brv::PeintreFilm peintre(joueur.film());
    brv::rendreImage(joueur, peintre, QSize(64, 48), brv::Qualite::haute);
    joueur.tic();
    joueur.tic();
    brv::rendreImage(joueur, peintre, QSize(64, 48), brv::Qualite::basse);
    return 0;
}
