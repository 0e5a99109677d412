/*
 * Assembles a movie file from a header and the root timeline's tags. Each define method takes a
 * new id, encodes the body in its own BitWriter and appends it as one tag, returning the id for
 * later placements. bytes() then puts the stage, frame rate and frame count before the tags,
 * closes them with an End tag and adds the eight-byte file header.
 */
#include "swf/movie.hpp"

#include <zlib.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace brv::swf {
namespace {

std::string deflate(const std::string& data) {
    // compressBound gives the worst-case size, so the buffer cannot prove too small; compress2
    // then sets size to the length really used.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    const int rc =
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK) throw std::runtime_error("swf: zlib compression failed");
    out.resize(size);
    return out;
}

} // namespace

Movie::Movie(std::int32_t widthPixels, std::int32_t heightPixels, double framesPerSecond,
             std::uint8_t version)
    : stage_{0, twips(widthPixels), 0, twips(heightPixels)}, version_(version) {
    // 12 frames a second is stored as 3072. Writing the range test as a negation also rejects NaN.
    const double rate = std::round(framesPerSecond * 256.0);
    if (!(rate > 0 && rate <= 0xFFFF)) throw std::invalid_argument("swf: frame rate out of range");
    frameRate_ = static_cast<std::uint16_t>(rate);
}

void Movie::background(Rgb colour) {
    BitWriter out;
    writeRgb(out, colour);
    append(CodeBalise::SetBackgroundColor, out.data());
}

std::uint16_t Movie::nextId() {
    // Tested before the increment, which would otherwise wrap to 0. The first id handed out is 1.
    if (lastId_ == std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("swf: too many characters");
    return ++lastId_;
}

std::uint16_t Movie::define(const Shape& shape) {
    const std::uint16_t id = nextId();
    BitWriter out;
    out.u16(id);
    writeRect(out, shape.bounds());
    if (shape.version4()) {
        writeRect(out, shape.bounds()); // edge bounds
        // One bit or the other is set for the whole shape: a single non-scaling stroke is enough
        // to choose 0x02.
        out.u8(shape.nonScalingStrokes() ? 0x02 : 0x01);
        shape.write(out);
        append(CodeBalise::DefineShape4, out.data());
        return id;
    }
    shape.write(out);
    // The tag tells a reader whether colours have three or four bytes, so it must agree with what
    // shape.write has just put out.
    append(shape.hasAlpha() ? CodeBalise::DefineShape3 : CodeBalise::DefineShape, out.data());
    return id;
}

std::uint16_t Movie::defineMorph(const Shape& start, const Shape& end) {
    const std::uint16_t id = nextId();
    BitWriter out;
    out.u16(id);
    writeRect(out, start.bounds());
    writeRect(out, end.bounds());
    start.writeMorph(out, end);
    append(CodeBalise::DefineMorphShape, out.data());
    return id;
}

std::uint16_t Movie::define(const Sprite& sprite) {
    // Checked before nextId, so a rejected sprite uses up no id.
    if (sprite.frames() == 0) throw std::invalid_argument("swf: a sprite needs at least one frame");
    const std::uint16_t id = nextId();
    BitWriter out;
    out.u16(id);
    out.u16(sprite.frames());
    out.bytes(sprite.tags());
    // The sprite's nested tag list needs its own End, apart from the one that closes the movie.
    out.bytes(encodeTag(CodeBalise::End, {}));
    append(CodeBalise::DefineSprite, out.data());
    return id;
}

std::uint16_t Movie::defineRaw(CodeBalise code, std::string_view bodyAfterId) {
    const std::uint16_t id = nextId();
    BitWriter out;
    out.u16(id);
    out.bytes(bodyAfterId);
    append(code, out.data());
    return id;
}

std::string Movie::bytes(Compression compression) const {
    BitWriter body;
    writeRect(body, stage_);
    body.u16(frameRate_);
    body.u16(frames());
    body.bytes(tags());
    body.bytes(encodeTag(CodeBalise::End, {}));
    const std::string& rest = body.data();

    // The 8 covers the signature (3 bytes), the version (1) and this length field (4).
    const std::size_t length = 8 + rest.size();
    if (length > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("swf: movie too long");
    BitWriter head;
    head.bytes(compression == Compression::Zlib ? "CWS" : "FWS");
    head.u8(version_);
    head.u32(static_cast<std::uint32_t>(length)); // always the uncompressed length
    std::string file = head.data();
    // Only the part after the eight header bytes is deflated, so a reader can learn the form and
    // length first.
    file += compression == Compression::Zlib ? deflate(rest) : rest;
    return file;
}

} // namespace brv::swf
