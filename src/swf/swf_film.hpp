#pragma once

#include "swf/bibliotheque.hpp"
#include "swf/swf_chronologie.hpp"
#include "swf/swf_entete.hpp"
#include "swf/swf_types.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brv::flash {

// Bounds on what one movie may hold, so that hostile files stay cheap to read and to play.
struct Limites {
    std::size_t balises = 1'000'000;  // tags walked, sprites' included
    std::size_t commandes = 200'000;  // display-list commands kept
    std::size_t segments = 2'000'000; // shape edges kept
    std::size_t pixels = 16'777'216;  // bitmap pixels, all bitmaps together
};

struct Film {
    Compression compression = Compression::aucune;
    int version = 0;
    Rect scene;          // stage in twips
    double cadence = 12; // frames per second as the header gives it
    Couleur fond{255, 255, 255, 255};
    Chronologie racine;
    Bibliotheque caracteres;
    // The End tag was reached; a movie may lack it and still play.
    bool finAtteinte = false;

    std::size_t nbImages() const { return racine.images.size(); }
};

// Reads a whole movie file. Nothing when it is not an SWF movie, when the header cannot be
// read, or when the file stops in the middle of a tag. A damaged definition tag is dropped
// on its own; the movie keeps the rest.
std::optional<Film> lireFilm(std::span<const std::uint8_t> fichier, const Limites& limites = {});

} // namespace brv::flash
