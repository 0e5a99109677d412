#pragma once

#include "swf/bit_writer.hpp"
#include "swf/records.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace brv::swf {

// The outline and styles of one shape character, drawn with a pen in twips.
// Solid fills and line styles are numbered from 1 in the order they are added; 0 means none.
// A fill lies to the right of the pen, that is inside an outline drawn clockwise on screen;
// rectangle(), polygon() and circle() take care of that themselves.
// A gradient fill: its square (-16384..16384 twips on each axis) placed by `matrix`, its ramp
// of up to fifteen stops (ratio 0 to 255), and how it spreads past its ends.
struct Gradient {
    enum class Kind : std::uint8_t { Linear = 0x10, Radial = 0x12 };
    enum class Spread : std::uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };
    Kind kind = Kind::Linear;
    Matrix matrix = Matrix::identity();
    Spread spread = Spread::Pad;
    std::vector<std::pair<std::uint8_t, Rgba>> stops;
};

class Shape {
public:
    // Alpha needs DefineShape3; without it the shape is a DefineShape and its colours are opaque.
    explicit Shape(bool alpha = false) : alpha_(alpha) {}

    std::uint16_t fill(Rgba colour);
    std::uint16_t fill(const Gradient& gradient);
    std::uint16_t line(std::uint16_t widthTwips, Rgba colour);

    // Styles of the paths drawn from now on.
    Shape& use(std::uint16_t fill, std::uint16_t line);

    Shape& moveTo(Point p);
    Shape& lineTo(Point p);
    Shape& curveTo(Point control, Point anchor);

    Shape& rectangle(const Rect& r);
    Shape& polygon(std::vector<Point> points);
    Shape& circle(Point centre, std::int32_t radius);

    bool hasAlpha() const { return alpha_; }
    // The drawn area, grown by half the widest line so strokes stay inside.
    Rect bounds() const;
    // The SHAPEWITHSTYLE record that follows the id and bounds in the defining tag.
    void write(BitWriter& out) const;

private:
    struct Move {
        Point to;
        std::optional<std::uint16_t> fill, line;
    };
    struct Straight {
        std::int32_t dx, dy;
    };
    struct Curve {
        std::int32_t cdx, cdy, adx, ady;
    };
    struct LineStyle {
        std::uint16_t width;
        Rgba colour;
    };

    void extend(Point p);

    bool alpha_;
    std::vector<std::variant<Rgba, Gradient>> fills_;
    std::vector<LineStyle> lines_;
    std::vector<std::variant<Move, Straight, Curve>> records_;
    std::uint16_t fill_ = 0, line_ = 0;
    bool styleChanged_ = true;
    Point pen_{};
    std::optional<Rect> extent_;
};

} // namespace brv::swf
