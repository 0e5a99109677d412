/*
 * Reads bitmap tags into an ImageBitmap that holds either an encoded file or ready pixels.
 * lireImage sends lossless tags to lireSansPerte, which inflates and unpacks them, and the others
 * to lireJpeg, which joins the file, reads its size from the header and inflates a separate
 * opacity plane. Both charge the declared size to the caller's pixel budget before they inflate
 * anything, so a small tag cannot ask for a huge buffer.
 */
#include "swf/swf_images.hpp"

#include "swf/swf_bits.hpp"

#include <zlib.h>

#include <algorithm>

namespace brv::flash {

namespace {

std::uint16_t grosBoutiste16(std::span<const std::uint8_t> o, std::size_t i) {
    return static_cast<std::uint16_t>((o[i] << 8) | o[i + 1]);
}

bool commencePar(std::span<const std::uint8_t> o, std::initializer_list<std::uint8_t> debut) {
    return o.size() >= debut.size() && std::equal(debut.begin(), debut.end(), o.begin());
}

// Whatever matches neither signature counts as JPEG; lireDimensions refuses it later if it has no
// frame header.
FormatImage formatDe(std::span<const std::uint8_t> o) {
    if (commencePar(o, {0x89, 'P', 'N', 'G'})) return FormatImage::png;
    if (commencePar(o, {'G', 'I', 'F', '8'})) return FormatImage::gif;
    return FormatImage::jpeg;
}

// Old encoders wrote an end-of-image and start-of-image pair before the real start; decoders
// stop at the first end-of-image, so it goes.
std::span<const std::uint8_t> sansFauxDebut(std::span<const std::uint8_t> o) {
    while (commencePar(o, {0xFF, 0xD9, 0xFF, 0xD8}))
        o = o.subspan(4);
    return o;
}

// DefineBits keeps its tables apart: the tables without their end marker, then the image
// without its start marker, make one ordinary JPEG file.
std::vector<std::uint8_t> joindreTables(std::span<const std::uint8_t> tables,
                                        std::span<const std::uint8_t> image) {
    tables = sansFauxDebut(tables);
    image = sansFauxDebut(image);
    if (tables.size() < 4) return {image.begin(), image.end()};
    std::vector<std::uint8_t> fichier(tables.begin(), tables.end());
    if (fichier.size() >= 2 && fichier[fichier.size() - 2] == 0xFF && fichier.back() == 0xD9)
        fichier.resize(fichier.size() - 2);
    if (commencePar(image, {0xFF, 0xD8})) image = image.subspan(2);
    fichier.insert(fichier.end(), image.begin(), image.end());
    return fichier;
}

void verifierTaille(int largeur, int hauteur, std::size_t& pixelsRestants) {
    if (largeur <= 0 || hauteur <= 0 || largeur > kCoteImageMax || hauteur > kCoteImageMax)
        throw DonneesInvalides("image de taille impossible");
    // With both sides at most 8192 the product stays within 67108864. An image refused after this
    // point has still spent its share of the budget.
    const std::size_t n = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
    if (n > pixelsRestants) throw DonneesInvalides("images trop grandes pour le film");
    pixelsRestants -= n;
}

// The parts must lie in 0..255, since the shifts do not mask them. With a = 128, a red of 200
// comes out as 128.
std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    // Premultiplied data whose colour exceeds its opacity would overflow when composed.
    r = std::min(r, a);
    g = std::min(g, a);
    b = std::min(b, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::size_t ligneAlignee(std::size_t octets) {
    return (octets + 3) & ~static_cast<std::size_t>(3);
}

ImageBitmap lireSansPerte(LecteurBits& l, bool avecAlpha, std::size_t& pixelsRestants) {
    ImageBitmap im;
    im.id = l.u16();
    const std::uint8_t format = l.u8();
    im.largeur = l.u16();
    im.hauteur = l.u16();
    if (format != 3 && format != 4 && format != 5) throw DonneesInvalides("format d'image inconnu");
    if (format == 4 && avecAlpha) throw DonneesInvalides("format d'image inconnu");
    // The byte holds the count less one, so 255 means 256 colours, which just fills the palette
    // below.
    const std::size_t nbPalette = format == 3 ? static_cast<std::size_t>(l.u8()) + 1 : 0;
    verifierTaille(im.largeur, im.hauteur, pixelsRestants);
    const auto w = static_cast<std::size_t>(im.largeur), h = static_cast<std::size_t>(im.hauteur);
    const std::size_t octetsPalette = nbPalette * (avecAlpha ? 4 : 3);
    // Rows are padded to 4 bytes: for w = 5 they take 8, 12 or 20 bytes in formats 3, 4 and 5.
    // Palette and rows share one stream, hence the sum below.
    const std::size_t pas = format == 3 ? ligneAlignee(w) : format == 4 ? ligneAlignee(2 * w) : 4 * w;
    const std::size_t attendu = octetsPalette + pas * h;
    std::vector<std::uint8_t> donnees;
    // The loops below index without checks, so a stream that gives too few bytes must stop here;
    // inflerBorne alone returns true for one that merely ends early.
    if (!inflerBorne(l.reste(), attendu, donnees) || donnees.size() < attendu)
        throw DonneesInvalides("image sans perte tronquée");

    im.format = FormatImage::pixels;
    im.pixels.resize(w * h);
    std::vector<std::uint32_t> palette(256, 0);
    for (std::size_t i = 0; i < nbPalette; ++i) {
        // Palette entries put the opacity last, while the 4-byte pixels of format 5 put it first.
        const std::uint8_t* c = &donnees[i * (avecAlpha ? 4 : 3)];
        palette[i] = argb(avecAlpha ? c[3] : 255, c[0], c[1], c[2]);
    }
    const std::uint8_t* base = donnees.data() + octetsPalette;
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* ligne = base + y * pas;
        std::uint32_t* sortie = &im.pixels[y * w];
        for (std::size_t x = 0; x < w; ++x) {
            if (format == 3) {
                // An index past the table draws nothing rather than reading past it.
                sortie[x] = palette[ligne[x]];
            } else if (format == 4) {
                const unsigned v = (ligne[2 * x] << 8) | ligne[2 * x + 1];
                // Repeats the top bits at the bottom so that the full range is reached: 31 gives
                // 248 | 7 = 255, and 16 gives 128 | 4 = 132.
                const auto cinq = [](unsigned c) { return (c << 3) | (c >> 2); };
                sortie[x] = argb(255, cinq((v >> 10) & 31), cinq((v >> 5) & 31), cinq(v & 31));
            } else {
                const std::uint8_t* p = ligne + 4 * x;
                sortie[x] = argb(avecAlpha ? p[0] : 255, p[1], p[2], p[3]);
            }
        }
    }
    return im;
}

ImageBitmap lireJpeg(LecteurBits& l, BaliseImage balise, std::span<const std::uint8_t> tablesJpeg,
                     std::size_t& pixelsRestants) {
    ImageBitmap im;
    im.id = l.u16();
    std::size_t longueur = l.restant();
    if (balise == BaliseImage::jpeg3 || balise == BaliseImage::jpeg4) {
        // The length covers the picture, and the opacity plane follows it. For the other tags the
        // picture takes the whole body and leaves nothing over.
        longueur = l.u32();
        if (balise == BaliseImage::jpeg4) l.u16(); // deblocking filter strength
        if (longueur > l.restant()) throw DonneesInvalides();
    }
    const auto donnees = l.reste().first(longueur);
    l.sauter(longueur);
    const auto alphaZ = l.reste();
    const auto corrige = sansFauxDebut(donnees);
    im.format = formatDe(corrige);
    if (balise == BaliseImage::bits)
        im.octets = joindreTables(tablesJpeg, donnees);
    else if (im.format == FormatImage::jpeg)
        im.octets = joindreTables({}, donnees);
    else
        im.octets.assign(corrige.begin(), corrige.end());
    Dimensions d;
    if (!lireDimensions(im.octets, im.format, d)) throw DonneesInvalides("image illisible");
    im.largeur = d.largeur;
    im.hauteur = d.hauteur;
    verifierTaille(im.largeur, im.hauteur, pixelsRestants);
    if (im.format == FormatImage::jpeg && !alphaZ.empty()) {
        const std::size_t n = static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur);
        // A damaged opacity plane is dropped: the picture stays, opaque.
        if (!inflerBorne(alphaZ, n, im.alpha) || im.alpha.size() != n) im.alpha.clear();
    }
    return im;
}

} // namespace

ImageBitmap lireImage(LecteurBits& l, BaliseImage balise, std::span<const std::uint8_t> tablesJpeg,
                      std::size_t& pixelsRestants) {
    if (balise == BaliseImage::sansPerte || balise == BaliseImage::sansPerte2)
        return lireSansPerte(l, balise == BaliseImage::sansPerte2, pixelsRestants);
    return lireJpeg(l, balise, tablesJpeg, pixelsRestants);
}

// `d` is written just before a true return, so it keeps its value on failure. Zero sides pass here
// and are turned away by verifierTaille.
bool lireDimensions(std::span<const std::uint8_t> o, FormatImage format, Dimensions& d) {
    if (format == FormatImage::png) {
        // An 8-byte signature and a 4-byte length come first, so the chunk name is at 12, the
        // width at 16 and the height at 20.
        if (o.size() < 24 || !std::equal(o.begin() + 12, o.begin() + 16, "IHDR")) return false;
        const auto u32 = [&](std::size_t i) {
            return (std::uint32_t{o[i]} << 24) | (std::uint32_t{o[i + 1]} << 16) |
                   (std::uint32_t{o[i + 2]} << 8) | o[i + 3];
        };
        // Compared while unsigned: a value of 0x80000000 or more would turn negative as an int.
        if (u32(16) > static_cast<std::uint32_t>(kCoteImageMax) ||
            u32(20) > static_cast<std::uint32_t>(kCoteImageMax))
            return false;
        d = {static_cast<int>(u32(16)), static_cast<int>(u32(20))};
        return true;
    }
    if (format == FormatImage::gif) {
        if (o.size() < 10) return false;
        d = {o[6] | (o[7] << 8), o[8] | (o[9] << 8)};
        return true;
    }
    if (format != FormatImage::jpeg) return false;
    // Walks the markers up to the frame header, which holds the size.
    std::size_t i = 0;
    while (i + 4 <= o.size()) {
        if (o[i] != 0xFF) {
            ++i;
            continue;
        }
        const std::uint8_t m = o[i + 1];
        if (m == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7) || m == 0x00) {
            i += 2;
            continue;
        }
        const std::size_t longueur = grosBoutiste16(o, i + 2);
        // C4, C8 and CC lie in the range but are not frame headers.
        const bool trame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (trame) {
            // After the marker, the length and one precision byte come the height at 5 and the
            // width at 7, so 9 bytes are needed.
            if (i + 9 > o.size()) return false;
            d = {grosBoutiste16(o, i + 7), grosBoutiste16(o, i + 5)};
            return true;
        }
        if (m == 0xDA) return false; // image data before any frame header
        // The length counts its own two bytes but not the marker: FF E0 00 10 moves on by 18.
        i += 2 + longueur;
    }
    return false;
}

// A stream that ends early gives true with a shorter `sortie`, so callers compare its size with
// what they need.
bool inflerBorne(std::span<const std::uint8_t> source, std::size_t plafond,
                 std::vector<std::uint8_t>& sortie) {
    sortie.assign(plafond, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(source.data());
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(source.size(), UINT32_MAX));
    z.next_out = sortie.data();
    z.avail_out = static_cast<uInt>(plafond);
    // A zero cap skips inflate, since an empty vector may give it a null output pointer, which
    // zlib refuses.
    const int rc = plafond == 0 ? Z_STREAM_END : inflate(&z, Z_FINISH);
    const std::size_t produit = plafond - z.avail_out;
    inflateEnd(&z);
    sortie.resize(produit);
    // A stream longer than the cap still gives the bytes wanted.
    return rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR;
}

} // namespace brv::flash
