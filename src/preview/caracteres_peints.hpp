#pragma once

#include "preview/chemins_forme.hpp"
#include "preview/images_film.hpp"
#include "preview/texte_film.hpp"
#include "swf/swf_film.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace brv {

// A movie's characters made ready for painting: shapes turned into paths when the movie is
// loaded, morph shapes at each ratio when first drawn there, bitmaps decoded, texts laid out.
class CaracteresPeints {
public:
    explicit CaracteresPeints(const flash::Film& film);

    const FormeDessinable* forme(std::uint16_t id) const {
        const auto it = formes_.find(id);
        return it == formes_.end() ? nullptr : &it->second;
    }
    // A morph shape's paths at one ratio, built when first drawn there. What it gives stays valid
    // until finImage: a paint holds the shapes it gathers (a mask's, until the mask is drawn).
    // Nothing once a single paint has built morphesParImageMax stages: such a frame is not drawn
    // whole, its memory bounded.
    const FormeDessinable* morphe(std::uint16_t id, std::uint16_t ratio) const;
    // Between two paints: the stages of a morph that plays through many ratios go, so that they
    // never fill memory.
    void finImage() const;

    static constexpr std::size_t morphesGardes = 256;
    static constexpr std::size_t morphesParImageMax = 16384;
    const ImagesFilm& images() const { return images_; }
    const TextesFilm& textes() const { return textes_; }

private:
    const flash::Film& film_;
    std::unordered_map<std::uint16_t, FormeDessinable> formes_;
    ImagesFilm images_;
    TextesFilm textes_;
    mutable std::unordered_map<std::uint32_t, FormeDessinable> morphes_;
};

} // namespace brv
