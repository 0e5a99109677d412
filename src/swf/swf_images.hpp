#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brv::flash {

class LecteurBits;

// How the bytes of a bitmap are held: an encoded file that the painter decodes, or pixels the
// reader has already inflated.
enum class FormatImage { jpeg, png, gif, pixels };

// No bitmap side may exceed this, whatever its tag declares.
inline constexpr int kCoteImageMax = 8192;

struct ImageBitmap {
    std::uint16_t id = 0;
    FormatImage format = FormatImage::pixels;
    int largeur = 0, hauteur = 0;
    // The encoded file (JPEG with its tables joined, PNG or GIF).
    std::vector<std::uint8_t> octets;
    // DefineBitsJPEG3: one opacity byte per pixel, row after row; empty when absent.
    std::vector<std::uint8_t> alpha;
    // FormatImage::pixels: premultiplied 0xAARRGGBB, row after row.
    std::vector<std::uint32_t> pixels;
};

// Which of the bitmap tags a body comes from.
enum class BaliseImage { bits, jpeg2, jpeg3, jpeg4, sansPerte, sansPerte2 };

// Reads a bitmap tag. `tablesJpeg` are the movie's JPEGTables (DefineBits only). The pixels
// of every bitmap the movie holds come out of `pixelsRestants`, checked before any allocation.
// Throws DonneesInvalides on a damaged or oversized bitmap.
ImageBitmap lireImage(LecteurBits& l, BaliseImage balise, std::span<const std::uint8_t> tablesJpeg,
                      std::size_t& pixelsRestants);

// The size an encoded JPEG, PNG or GIF file declares, read from its header alone.
struct Dimensions {
    int largeur = 0, hauteur = 0;
};
bool lireDimensions(std::span<const std::uint8_t> fichier, FormatImage format, Dimensions& d);

// Inflates a zlib stream into at most `plafond` bytes; false when the stream is damaged.
bool inflerBorne(std::span<const std::uint8_t> source, std::size_t plafond,
                 std::vector<std::uint8_t>& sortie);

} // namespace brv::flash
