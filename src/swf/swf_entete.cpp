#include "swf/swf_entete.hpp"

#include <algorithm>
#include <lzma.h>
#include <zlib.h>

namespace brv::flash {

namespace {

constexpr std::size_t kMorceau = 64 * 1024;

std::uint32_t lireU32(std::span<const std::uint8_t> o, std::size_t pos) {
    return static_cast<std::uint32_t>(o[pos]) | (static_cast<std::uint32_t>(o[pos + 1]) << 8) |
           (static_cast<std::uint32_t>(o[pos + 2]) << 16) | (static_cast<std::uint32_t>(o[pos + 3]) << 24);
}

// Inflates until the stream ends, the data runs out or fails, or the cap is reached.
bool inflerZlib(std::span<const std::uint8_t> entree, std::size_t plafond,
                std::vector<std::uint8_t>& sortie) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(entree.data());
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(entree.size(), 0x7FFFFFFFu));
    bool fin = false;
    while (sortie.size() < plafond) {
        const std::size_t avant = sortie.size();
        const std::size_t morceau = std::min(kMorceau, plafond - avant);
        sortie.resize(avant + morceau);
        z.next_out = sortie.data() + avant;
        z.avail_out = static_cast<uInt>(morceau);
        const int rc = inflate(&z, Z_NO_FLUSH);
        sortie.resize(avant + morceau - z.avail_out);
        if (rc == Z_STREAM_END) {
            fin = true;
            break;
        }
        if (rc != Z_OK || (z.avail_out != 0 && z.avail_in == 0)) break;
    }
    inflateEnd(&z);
    return fin;
}

// The LZMA data of a ZWS movie is a raw LZMA1 stream whose 5 property bytes sit in the file
// header; prefixing them with an unknown size gives the classic .lzma form liblzma reads.
bool decoderLzma(std::span<const std::uint8_t> proprietes, std::span<const std::uint8_t> donnees,
                 std::size_t plafond, std::vector<std::uint8_t>& sortie) {
    std::vector<std::uint8_t> entree(13 + donnees.size(), std::uint8_t{0xFF});
    std::copy(proprietes.begin(), proprietes.end(), entree.begin());
    std::copy(donnees.begin(), donnees.end(), entree.begin() + 13);

    lzma_stream s = LZMA_STREAM_INIT;
    // The dictionary size comes from the file; the memory limit refuses absurd ones.
    if (lzma_alone_decoder(&s, 256u * 1024u * 1024u) != LZMA_OK) return false;
    s.next_in = entree.data();
    s.avail_in = entree.size();
    bool fin = false;
    while (sortie.size() < plafond) {
        const std::size_t avant = sortie.size();
        const std::size_t morceau = std::min(kMorceau, plafond - avant);
        const std::size_t entreeAvant = s.avail_in;
        sortie.resize(avant + morceau);
        s.next_out = sortie.data() + avant;
        s.avail_out = morceau;
        // Flash writes these streams without an end marker: the data simply stops.
        const lzma_ret rc = lzma_code(&s, LZMA_FINISH);
        sortie.resize(avant + morceau - s.avail_out);
        if (rc == LZMA_STREAM_END) {
            fin = true;
            break;
        }
        if (rc != LZMA_OK || (sortie.size() == avant && s.avail_in == entreeAvant)) break;
    }
    lzma_end(&s);
    return fin;
}

} // namespace

std::optional<CorpsSwf> lireCorps(std::span<const std::uint8_t> fichier, std::size_t plafond) {
    if (fichier.size() < 8 || fichier[1] != 'W' || fichier[2] != 'S') return std::nullopt;
    CorpsSwf corps;
    corps.version = fichier[3];
    corps.longueurDeclaree = lireU32(fichier, 4);
    switch (fichier[0]) {
    case 'F': {
        corps.compression = Compression::aucune;
        const auto donnees = fichier.subspan(8);
        const std::size_t n = std::min(donnees.size(), plafond);
        corps.octets.assign(donnees.begin(), donnees.begin() + static_cast<std::ptrdiff_t>(n));
        corps.fluxComplet = n == donnees.size();
        return corps;
    }
    case 'C':
        corps.compression = Compression::zlib;
        corps.fluxComplet = inflerZlib(fichier.subspan(8), plafond, corps.octets);
        return corps;
    case 'Z':
        // After the header: the compressed length (not needed: the stream has its own end),
        // the 5 LZMA property bytes, then the data.
        if (fichier.size() < 17) return std::nullopt;
        corps.compression = Compression::lzma;
        corps.fluxComplet = decoderLzma(fichier.subspan(12, 5), fichier.subspan(17), plafond, corps.octets);
        return corps;
    default:
        return std::nullopt;
    }
}

} // namespace brv::flash
