#include "swf/timeline.hpp"

#include <limits>
#include <stdexcept>

namespace brv::swf {

std::string encodeTag(CodeBalise code, std::string_view body) {
    BitWriter out;
    // The code fills the upper ten bits, the length the lower six: code 26 with a 10-byte body
    // gives 1664 | 10 = 1674.
    const auto type = static_cast<std::uint16_t>(static_cast<std::uint16_t>(code) << 6);
    if (body.size() < flash::kLongueurLongue) {
        out.u16(static_cast<std::uint16_t>(type | body.size()));
    } else {
        if (body.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("swf: tag body too long");
        // A length field of 63 announces a 32-bit length, so a body of exactly 63 bytes needs this
        // form as well.
        out.u16(static_cast<std::uint16_t>(type | flash::kLongueurLongue));
        out.u32(static_cast<std::uint32_t>(body.size()));
    }
    out.bytes(body);
    return out.data();
}

void Timeline::place(const Placement& p) {
    const bool version3 = !p.filters.empty() || p.blend;
    if (!p.character && !p.matrix && !p.colour && !p.ratio && !p.clipDepth && p.name.empty() && !version3)
        throw std::invalid_argument("swf: a placement must change something");
    const bool move = p.move || !p.character;
    using namespace flash::placeobject;
    std::uint8_t flags = 0;
    if (!p.name.empty()) flags |= kHasName;
    if (p.colour) flags |= kHasColorTransform;
    if (p.ratio) flags |= kHasRatio;
    if (p.clipDepth) flags |= kHasClipDepth;
    if (p.matrix) flags |= kHasMatrix;
    if (p.character) flags |= kHasCharacter;
    if (move) flags |= kMove;
    BitWriter out;
    out.u8(flags);
    if (version3)
        out.u8(static_cast<std::uint8_t>((p.filters.empty() ? 0 : kHasFilterList) |
                                         (p.blend ? kHasBlendMode : 0)));
    out.u16(p.depth);
    if (p.character) out.u16(*p.character);
    if (p.matrix) p.matrix->write(out);
    if (p.colour) p.colour->write(out);
    if (p.ratio) out.u16(*p.ratio);
    if (!p.name.empty()) out.string(p.name);
    if (p.clipDepth) out.u16(*p.clipDepth);
    if (!p.filters.empty()) writeFilters(out, p.filters);
    if (p.blend) out.u8(static_cast<std::uint8_t>(*p.blend));
    append(version3 ? CodeBalise::PlaceObject3 : CodeBalise::PlaceObject2, out.data());
}

void Timeline::place(std::uint16_t depth, std::uint16_t character, const Matrix& m, std::string_view name) {
    place(Placement{depth,
                    character,
                    m,
                    std::nullopt,
                    std::string(name),
                    false,
                    {},
                    std::nullopt,
                    std::nullopt,
                    std::nullopt});
}

void Timeline::move(std::uint16_t depth, const Matrix& m) {
    place(Placement{
        depth, std::nullopt, m, std::nullopt, {}, true, {}, std::nullopt, std::nullopt, std::nullopt});
}

void Timeline::recolour(std::uint16_t depth, const ColorTransform& c) {
    place(Placement{
        depth, std::nullopt, std::nullopt, c, {}, true, {}, std::nullopt, std::nullopt, std::nullopt});
}

void Timeline::remove(std::uint16_t depth) {
    BitWriter out;
    out.u16(depth);
    append(CodeBalise::RemoveObject2, out.data());
}

void Timeline::stop() {
    // The array has no terminating zero of its own, so sizeof gives exactly the two action bytes.
    static constexpr char stopThenEnd[] = {flash::action::kStop, flash::action::kEnd};
    append(CodeBalise::DoAction, std::string_view(stopThenEnd, sizeof stopThenEnd));
}

void Timeline::showFrame() {
    // Checked before appending, so a throw leaves the tags and the count in step.
    if (frames_ == std::numeric_limits<std::uint16_t>::max()) throw std::length_error("swf: too many frames");
    append(CodeBalise::ShowFrame, {});
    ++frames_;
}

void Timeline::append(CodeBalise code, std::string_view body) {
    tags_ += encodeTag(code, body);
}

} // namespace brv::swf
