#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brv::flash {

// No movie body grows past this once decompressed, whatever its header claims.
inline constexpr std::size_t kPlafondCorps = 64u * 1024u * 1024u;

enum class Compression { aucune, zlib, lzma };

// The movie body that follows the 8-byte file header, decompressed: it starts with the stage
// rectangle.
struct CorpsSwf {
    Compression compression = Compression::aucune;
    std::uint8_t version = 0;
    // FileLength of the header: a hint only, files in use get it wrong both ways.
    std::uint32_t longueurDeclaree = 0;
    std::vector<std::uint8_t> octets;
    // False when the compressed stream stopped early (cut file, damaged data or the size cap).
    bool fluxComplet = true;
};

// Checks the signature (FWS, CWS or ZWS) and decompresses; nothing when the file is not an SWF
// movie at all. A damaged compressed stream gives the bytes decoded before the damage.
std::optional<CorpsSwf> lireCorps(std::span<const std::uint8_t> fichier, std::size_t plafond = kPlafondCorps);

} // namespace brv::flash
