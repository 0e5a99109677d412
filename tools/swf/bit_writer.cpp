/*
 * Packs integers into the byte layout of a movie file. Bits collect in pending_ from the top down,
 * and each full byte moves to out_. Byte-level writes pad a partial byte through align() first, so
 * both kinds of write can be mixed on one writer.
 */
#include "swf/bit_writer.hpp"

#include <stdexcept>

namespace brv::swf {

int bitsUnsigned(std::uint64_t value) {
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// -4 has magnitude 3, two bits, so it needs three; 0 still needs one, the sign bit.
int bitsSigned(std::int64_t value) {
    // One sign bit on top of the magnitude bits; -2^(n-1) still fits in n bits.
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) : value;
    return bitsUnsigned(magnitude) + 1;
}

void BitWriter::ub(std::uint32_t value, int bits) {
    // A width of 0 accepts only the value 0 and writes nothing.
    if (bits < 0 || bits > 32 || (bits < 32 && (static_cast<std::uint64_t>(value) >> bits) != 0))
        throw std::invalid_argument("swf: value does not fit its unsigned bit field");
    for (int i = bits - 1; i >= 0; --i) {
        pending_ = static_cast<std::uint8_t>((pending_ << 1) | ((value >> i) & 1u));
        if (++pendingBits_ == 8) {
            out_.push_back(static_cast<char>(pending_));
            pending_ = 0;
            pendingBits_ = 0;
        }
    }
}

void BitWriter::sb(std::int32_t value, int bits) {
    if (bits < 1 || bits > 32 || bitsSigned(value) > bits)
        throw std::invalid_argument("swf: value does not fit its signed bit field");
    const auto raw = static_cast<std::uint32_t>(value);
    // Masking the two's complement form lets ub accept negatives: -1 in 3 bits becomes 7. Width 32
    // is kept apart because shifting a 32-bit one by 32 is undefined.
    ub(bits == 32 ? raw : raw & ((1u << bits) - 1u), bits);
}

void BitWriter::align() {
    if (pendingBits_ != 0) ub(0, 8 - pendingBits_);
}

void BitWriter::u8(std::uint8_t value) {
    align();
    out_.push_back(static_cast<char>(value));
}

void BitWriter::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void BitWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xFFFF));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void BitWriter::bytes(std::string_view data) {
    align();
    out_.append(data);
}

void BitWriter::string(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        throw std::invalid_argument("swf: a string cannot hold a NUL character");
    bytes(text);
    u8(0);
}

const std::string& BitWriter::data() {
    // Aligning here means that asking for the data in the middle of a bit field ends that field's
    // byte.
    align();
    return out_;
}

} // namespace brv::swf
