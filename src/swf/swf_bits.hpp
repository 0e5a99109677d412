#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace brv::flash {

// Raised when a record runs past the bytes it was given or holds a value that cannot be read
// further; the caller decides what survives.
class DonneesInvalides : public std::runtime_error {
public:
    explicit DonneesInvalides(const char* quoi = "données SWF tronquées") : std::runtime_error(quoi) {}
};

// Reads the little-endian bytes and the big-endian bit fields of an SWF body. Every read is
// checked against the end of the span, so no length field can make it read outside.
class LecteurBits {
public:
    explicit LecteurBits(std::span<const std::uint8_t> octets) : octets_(octets) {}

    std::size_t position() const { return pos_; }
    std::size_t restant() const { return octets_.size() - pos_; }
    bool fini() const { return pos_ >= octets_.size(); }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    float fixe8() { return static_cast<float>(s16()) / 256.0f; }
    float fixe16() { return static_cast<float>(static_cast<std::int32_t>(u32())) / 65536.0f; }

    // Unsigned and signed bit fields of up to 32 bits; the bit cursor starts at a byte boundary.
    std::uint32_t ub(unsigned nbBits);
    std::int32_t sb(unsigned nbBits);
    // Signed 16.16 fixed-point value read as a bit field (matrix scales and rotations).
    double fb(unsigned nbBits) { return static_cast<double>(sb(nbBits)) / 65536.0; }
    // Drops the rest of the current byte so that the next byte read starts cleanly.
    void aligner() { bit_ = 0; }

    // A zero-terminated string; the bytes are kept as they are.
    std::string chaine();
    // A sub-reader over the next n bytes, which are skipped here.
    LecteurBits sousLecteur(std::size_t n);
    void sauter(std::size_t n);
    std::span<const std::uint8_t> reste() const { return octets_.subspan(pos_); }

private:
    void exiger(std::size_t n) const {
        if (n > restant()) throw DonneesInvalides();
    }

    std::span<const std::uint8_t> octets_;
    std::size_t pos_ = 0;
    // Bits still unread in octets_[pos_ - 1] when a bit field stopped inside a byte.
    unsigned bit_ = 0;
    std::uint8_t octetCourant_ = 0;
};

} // namespace brv::flash
