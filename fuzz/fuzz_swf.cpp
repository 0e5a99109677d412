// Any bytes as a movie file: the reader either refuses it or gives a movie that plays, jumps and
// answers property calls within the movie's budget.
#include "swf/joueur_film.hpp"
#include "swf/swf_film.hpp"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    auto film = brv::flash::lireFilm(std::span<const std::uint8_t>(donnees, taille));
    if (!film) return 0;
    brv::flash::JoueurFilm joueur(std::move(*film));
    for (int i = 0; i < 3; ++i)
        joueur.tic();
    joueur.allerA(joueur.nbImages() - 1);
    joueur.allerA(0);
    joueur.definirPropriete("EU", brv::flash::kProprieteVisible, "0");
    joueur.definirPropriete("_root.f", brv::flash::kProprieteAlpha, "50");
    return 0;
}
