/*
 * Encodes a list of filters as a count byte followed by one record for each filter. writeFilters
 * visits each variant with Writer, whose overloads put out the id byte and then the fields in the
 * fixed order a reader expects. Since records carry no length, a field added, dropped or swapped
 * would shift everything after it.
 */
#include "swf/filters.hpp"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace brv::swf {

namespace {

// Goes through a signed integer so that negatives keep their two's complement bits: -1.0 is stored
// as 0xFFFF0000.
void fixed16(BitWriter& out, double v) {
    out.u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536.0))));
}

// 8.8 fixed point: a strength of 1.5 becomes 384.
void fixed8(BitWriter& out, double v) {
    out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 256.0))));
}

void flags(BitWriter& out, bool inner, bool knockout, bool composite, std::uint8_t passes) {
    out.u8(static_cast<std::uint8_t>((inner ? 0x80 : 0) | (knockout ? 0x40 : 0) | (composite ? 0x20 : 0) |
                                     (passes & 0x1F)));
}

struct Writer {
    BitWriter& out;

    void operator()(const DropShadowFilter& f) const {
        out.u8(0);
        writeRgba(out, f.colour);
        fixed16(out, f.blurX);
        fixed16(out, f.blurY);
        fixed16(out, f.angle);
        fixed16(out, f.distance);
        fixed8(out, f.strength);
        // The stored bit says that the object is drawn, so hideObject goes in negated.
        flags(out, f.inner, f.knockout, !f.hideObject, f.passes);
    }
    void operator()(const BlurFilter& f) const {
        out.u8(1);
        fixed16(out, f.blurX);
        fixed16(out, f.blurY);
        // The pass count fills the top five bits and the low three stay zero: one pass is stored
        // as 8.
        out.u8(static_cast<std::uint8_t>(f.passes << 3));
    }
    void operator()(const GlowFilter& f) const {
        out.u8(2);
        writeRgba(out, f.colour);
        fixed16(out, f.blurX);
        fixed16(out, f.blurY);
        fixed8(out, f.strength);
        // A glow always composites its object; knockout is how it hides it.
        flags(out, f.inner, f.knockout, true, f.passes);
    }
    void operator()(const BevelFilter& f) const {
        out.u8(3);
        writeRgba(out, f.highlight);
        writeRgba(out, f.shadow);
        fixed16(out, f.blurX);
        fixed16(out, f.blurY);
        fixed16(out, f.angle);
        fixed16(out, f.distance);
        fixed8(out, f.strength);
        // Here bit 4 holds onTop, which leaves four bits for the passes, at most 15.
        flags(out, f.inner, f.knockout, true,
              static_cast<std::uint8_t>((f.onTop ? 0x10 : 0) | (f.passes & 0x0F)));
    }
    void operator()(const ColorMatrixFilter& f) const {
        out.u8(6);
        for (const float v : f.m) {
            // The matrix terms are stored as raw float bits, not fixed point; memcpy reads them
            // without breaking aliasing rules.
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            out.u32(bits);
        }
    }
    void operator()(const RawFilter& f) const {
        out.u8(f.id);
        out.bytes(f.body);
    }
};

} // namespace

void writeFilters(BitWriter& out, const std::vector<Filter>& filters) {
    // The count is a single byte, so a longer list would wrap and misstate how many records
    // follow.
    if (filters.size() > 255) throw std::length_error("swf: more than 255 filters");
    out.u8(static_cast<std::uint8_t>(filters.size()));
    for (const auto& f : filters)
        std::visit(Writer{out}, f);
}

} // namespace brv::swf
