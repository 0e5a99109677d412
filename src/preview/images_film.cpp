/*
 * Decodes the bitmaps of a library once, at construction, into premultiplied ARGB32 images, then
 * serves them by id. Raw pixels are copied as they are, while encoded files go through Qt's
 * reader. A bitmap that fails a check or does not decode is left out of the map, so asking for it
 * gives null. Bordered copies are derived from the decoded images on first request and kept beside
 * them.
 */
#include "preview/images_film.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace brv {

namespace {

// A null result leaves the reader without a format name, so Qt works it out from the content.
const char* formatQt(flash::FormatImage f) {
    switch (f) {
    case flash::FormatImage::jpeg:
        return "jpeg";
    case flash::FormatImage::png:
        return "png";
    case flash::FormatImage::gif:
        return "gif";
    default:
        return nullptr;
    }
}

} // namespace

QImage ImagesFilm::decoder(const flash::ImageBitmap& im) {
    if (im.largeur <= 0 || im.hauteur <= 0) return {};
    if (im.format == flash::FormatImage::pixels) {
        // The row copies below read width times height pixels, so the count must match exactly.
        if (im.pixels.size() != static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur))
            return {};
        QImage q(im.largeur, im.hauteur, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < im.hauteur; ++y)
            std::memcpy(q.scanLine(y),
                        &im.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(im.largeur)],
                        static_cast<std::size_t>(im.largeur) * 4);
        return q;
    }
    // The bytes are borrowed, not copied: `im` has to outlive the buffer and reader, which both
    // end with this call.
    QByteArray octets = QByteArray::fromRawData(reinterpret_cast<const char*>(im.octets.data()),
                                                static_cast<qsizetype>(im.octets.size()));
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, formatQt(im.format));
    // The decoder allocates what the file's header says: it must be the size already counted.
    if (lecteur.size() != QSize(im.largeur, im.hauteur)) return {};
    QImage q;
    if (!lecteur.read(&q) || q.size() != QSize(im.largeur, im.hauteur)) return {};
    if (!im.alpha.empty()) {
        // The player takes the JPEG's colours as already multiplied by the opacity plane, as a
        // lossless bitmap with alpha holds its own; a colour above its opacity is kept to it.
        q = q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < q.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(q.scanLine(y));
            const std::uint8_t* a =
                &im.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(im.largeur)];
            for (int x = 0; x < q.width(); ++x) {
                const int o = a[x];
                // Premultiplied ARGB needs no channel above its alpha: with an opacity of 120, a
                // red of 200 becomes 120 and a red of 80 stays 80.
                ligne[x] = qRgba(std::min(qRed(ligne[x]), o), std::min(qGreen(ligne[x]), o),
                                 std::min(qBlue(ligne[x]), o), o);
            }
        }
    }
    return q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

ImagesFilm::ImagesFilm(const flash::Bibliotheque& caracteres) {
    caracteres.pourChaque<flash::ImageBitmap>([this](std::uint16_t id, const flash::ImageBitmap& im) {
        QImage q = decoder(im);
        if (!q.isNull()) images_.emplace(id, std::move(q));
    });
}

const QImage* ImagesFilm::image(std::uint16_t id) const {
    const auto it = images_.find(id);
    return it == images_.end() ? nullptr : &it->second;
}

// The pointer stays good as other borders are added, since an unordered_map does not move its
// elements when it grows.
const QImage* ImagesFilm::imageBordee(std::uint16_t id) const {
    if (const auto it = bordees_.find(id); it != bordees_.end()) return &it->second;
    const QImage* source = image(id);
    if (source == nullptr) return nullptr;
    const int l = source->width(), h = source->height();
    QImage bordee(l + 2, h + 2, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation is not remembered, so the next request tries again.
    if (bordee.isNull()) return nullptr;
    const QImage s = source->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h + 2; ++y) {
        // Clamping repeats the first and last rows: with h = 3, the five rows read 0, 0, 1, 2, 2.
        // The corners thus take the corner texels.
        const auto* de = reinterpret_cast<const QRgb*>(s.constScanLine(std::clamp(y - 1, 0, h - 1)));
        auto* vers = reinterpret_cast<QRgb*>(bordee.scanLine(y));
        vers[0] = de[0];
        std::copy(de, de + l, vers + 1);
        vers[l + 1] = de[l - 1];
    }
    return &bordees_.emplace(id, std::move(bordee)).first->second;
}

} // namespace brv
