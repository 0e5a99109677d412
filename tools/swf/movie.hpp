#pragma once

#include "swf/records.hpp"
#include "swf/shape.hpp"
#include "swf/timeline.hpp"

#include <cstdint>
#include <string>

namespace brv::swf {

enum class Compression {
    None, // "FWS"
    Zlib, // "CWS": everything after the first eight bytes deflated
};

// A movie: its stage, then the root timeline, where characters are defined as they are needed
// (a definition must come before any placement of it, so define, then place).
class Movie : public Timeline {
public:
    // Version 6 is the oldest that may be compressed and plays everything written here.
    Movie(std::int32_t widthPixels, std::int32_t heightPixels, double framesPerSecond,
          std::uint8_t version = 6);

    void background(Rgb colour);
    std::uint16_t define(const Shape& shape);
    std::uint16_t define(const Sprite& sprite);
    // A DefineMorphShape from `start` to `end` (see Shape::writeMorph).
    std::uint16_t defineMorph(const Shape& start, const Shape& end);
    // A definition this writer does not model (bitmaps, fonts, texts, buttons): the tag is
    // the new id followed by `bodyAfterId`, which the caller has encoded.
    std::uint16_t defineRaw(CodeBalise code, std::string_view bodyAfterId);
    // Any other tag, its body as given.
    void rawTag(CodeBalise code, std::string_view body) { append(code, body); }

    // The whole file, End tag included.
    std::string bytes(Compression compression = Compression::None) const;

private:
    std::uint16_t nextId();

    Rect stage_;
    std::uint16_t frameRate_; // 8.8 fixed point
    std::uint8_t version_;
    std::uint16_t lastId_ = 0;
};

} // namespace brv::swf
