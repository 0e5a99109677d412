#pragma once

#include "swf/records.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace brv::swf {

// Filter records of PlaceObject3 and DefineButton2. Lengths are in stage pixels, angles in
// radians clockwise from the x axis.
struct DropShadowFilter {
    Rgba colour;
    double blurX = 4, blurY = 4, angle = 0.785398, distance = 4, strength = 1;
    bool inner = false, knockout = false, hideObject = false;
    std::uint8_t passes = 1;
};

struct BlurFilter {
    double blurX = 4, blurY = 4;
    std::uint8_t passes = 1;
};

struct GlowFilter {
    Rgba colour;
    double blurX = 6, blurY = 6, strength = 2;
    bool inner = false, knockout = false;
    std::uint8_t passes = 1;
};

// The first colour lights the side the angle comes from, the second shades the other side.
struct BevelFilter {
    Rgba highlight{255, 255, 255, 255}, shadow{0, 0, 0, 255};
    double blurX = 4, blurY = 4, angle = 0.785398, distance = 4, strength = 1;
    bool inner = true, knockout = false, onTop = false;
    std::uint8_t passes = 1;
};

// r' = m[0] r + m[1] g + m[2] b + m[3] a + m[4], and so on for g, b and a.
struct ColorMatrixFilter {
    std::array<float, 20> m{};
};

// Any other filter: its id and body as the caller encoded them (bevels, convolutions, or a
// damaged record).
struct RawFilter {
    std::uint8_t id = 0;
    std::string body;
};

using Filter =
    std::variant<DropShadowFilter, BlurFilter, GlowFilter, BevelFilter, ColorMatrixFilter, RawFilter>;

// The count then each record. At most 255 filters.
void writeFilters(BitWriter& out, const std::vector<Filter>& filters);

// Blend mode codes as stored.
enum class BlendMode : std::uint8_t {
    Normal = 1,
    Layer,
    Multiply,
    Screen,
    Lighten,
    Darken,
    Difference,
    Add,
    Subtract,
    Invert,
    Alpha,
    Erase,
    Overlay,
    HardLight
};

} // namespace brv::swf
