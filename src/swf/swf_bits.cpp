/*
 * Implements the reading cursor: pos_ counts whole bytes consumed and bit_ the unread low bits of
 * the byte last loaded. The fixed-size byte reads drop a partial byte, check the length, then
 * advance, so a failed one leaves pos_ unchanged. Bit fields keep the partial byte between calls
 * and pack together until a byte read or aligner() ends the run.
 */
#include "swf/swf_bits.hpp"

#include <algorithm>

namespace brv::flash {

std::uint8_t LecteurBits::u8() {
    aligner();
    exiger(1);
    return octets_[pos_++];
}

std::uint16_t LecteurBits::u16() {
    aligner();
    exiger(2);
    const std::uint16_t v = static_cast<std::uint16_t>(octets_[pos_] | (octets_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t LecteurBits::u32() {
    aligner();
    exiger(4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | octets_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return v;
}

std::uint32_t LecteurBits::ub(unsigned nbBits) {
    if (nbBits > 32) throw DonneesInvalides();
    // Whole runs of the current byte at a time: shapes are read a few bits at a time.
    std::uint64_t v = 0;
    for (unsigned reste = nbBits; reste > 0;) {
        if (bit_ == 0) {
            exiger(1);
            octetCourant_ = octets_[pos_++];
            bit_ = 8;
        }
        const unsigned n = std::min(reste, bit_);
        bit_ -= n;
        // Takes high bits first. With 0xB4 loaded, ub(3) returns 5 (101b) and leaves bit_ at 5.
        v = (v << n) | ((static_cast<unsigned>(octetCourant_) >> bit_) & ((1u << n) - 1u));
        reste -= n;
    }
    return static_cast<std::uint32_t>(v);
}

std::int32_t LecteurBits::sb(unsigned nbBits) {
    if (nbBits == 0) return 0;
    const std::uint32_t v = ub(nbBits);
    // Fills the bits above the sign bit: a 5-bit 22 (10110b) becomes -10. At 32 bits the shift
    // would be undefined, and the cast alone gives the sign.
    if (nbBits < 32 && (v & (1u << (nbBits - 1))) != 0)
        return static_cast<std::int32_t>(v | ~((1u << nbBits) - 1u));
    return static_cast<std::int32_t>(v);
}

std::string LecteurBits::chaine() {
    aligner();
    std::string s;
    while (true) {
        exiger(1);
        const std::uint8_t c = octets_[pos_++];
        if (c == 0) return s;
        s.push_back(static_cast<char>(c));
    }
}

LecteurBits LecteurBits::sousLecteur(std::size_t n) {
    aligner();
    exiger(n);
    LecteurBits sous(octets_.subspan(pos_, n));
    pos_ += n;
    return sous;
}

void LecteurBits::sauter(std::size_t n) {
    aligner();
    exiger(n);
    pos_ += n;
}

} // namespace brv::flash
