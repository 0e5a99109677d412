#pragma once

#include "swf/bibliotheque.hpp"

#include <QImage>
#include <cstdint>
#include <unordered_map>

namespace brv {

// The bitmaps of one movie, decoded once when the movie is loaded: JPEG, PNG and GIF by Qt's
// image readers, after their declared size has been checked against the one the engine read.
class ImagesFilm {
public:
    explicit ImagesFilm(const flash::Bibliotheque& caracteres);

    // Premultiplied ARGB, or null when the movie lacks it or it could not be decoded.
    const QImage* image(std::uint16_t id) const;

    // The same with a border of one texel repeating its edge, made when first asked: a bitmap
    // drawn once is read, as on the player's hardware, clamped to its edge, so that a pixel
    // whose centre falls just outside takes the edge's colour rather than the far side's.
    const QImage* imageBordee(std::uint16_t id) const;

    static QImage decoder(const flash::ImageBitmap& im);

private:
    std::unordered_map<std::uint16_t, QImage> images_;
    mutable std::unordered_map<std::uint16_t, QImage> bordees_;
};

} // namespace brv
