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
    // A radial gradient's focal point along its x axis, -1 to 1 (DefineShape4 only).
    std::optional<double> focal;
    // Stops mixed in linear light rather than as stored (DefineShape4 only).
    bool linearRgb = false;
};

// A bitmap fill: the bitmap's pixels placed in the shape by `matrix` (20 twips a pixel at
// scale 20), drawn once or repeated, smoothed or not.
struct BitmapFill {
    std::uint16_t bitmap = 0;
    Matrix matrix = Matrix::identity();
    bool clipped = true, smoothed = true;
};

// A DefineShape4 line style: its caps, join, scaling flags and a colour or a gradient.
struct Stroke {
    enum class Cap : std::uint8_t { Round = 0, None = 1, Square = 2 };
    enum class Join : std::uint8_t { Round = 0, Bevel = 1, Miter = 2 };
    std::uint16_t width = 20;
    Rgba colour;
    std::optional<Gradient> gradient;
    Cap startCap = Cap::Round, endCap = Cap::Round;
    Join join = Join::Round;
    double miterLimit = 3;
    bool noHScale = false, noVScale = false, pixelHinting = false, noClose = false;
};

class Shape {
public:
    // Alpha needs DefineShape3; without it the shape is a DefineShape and its colours are opaque.
    explicit Shape(bool alpha = false) : alpha_(alpha) {}

    std::uint16_t fill(Rgba colour);
    std::uint16_t fill(const Gradient& gradient);
    std::uint16_t fill(const BitmapFill& bitmap);
    std::uint16_t line(std::uint16_t widthTwips, Rgba colour);
    // A DefineShape4 line style; the shape becomes a DefineShape4 (alpha included).
    std::uint16_t line(const Stroke& stroke);

    // Styles of the paths drawn from now on.
    Shape& use(std::uint16_t fill, std::uint16_t line);

    Shape& moveTo(Point p);
    Shape& lineTo(Point p);
    Shape& curveTo(Point control, Point anchor);

    Shape& rectangle(const Rect& r);
    Shape& polygon(std::vector<Point> points);
    Shape& circle(Point centre, std::int32_t radius);

    bool hasAlpha() const { return alpha_; }
    // DefineShape4: needed by its line styles, focal gradients and linear-light stops.
    bool version4() const { return version4_; }
    // Whether any line style keeps its width whatever the scale (DefineShape4's header flags).
    bool nonScalingStrokes() const;
    // The drawn area, grown by half the widest line so strokes stay inside.
    Rect bounds() const;
    // The SHAPEWITHSTYLE record that follows the id and bounds in the defining tag.
    void write(BitWriter& out) const;
    // What follows a DefineMorphShape's two bounds, from this shape to `end`: both hold the same
    // edges in the same order and the same number of styles, fills of colours only.
    void writeMorph(BitWriter& out, const Shape& end) const;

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
        std::optional<Stroke> stroke;
    };

    void writeGradient(BitWriter& out, const Gradient& g) const;
    void writeStyles(BitWriter& out) const;
    void writeRecords(BitWriter& out, bool styles) const;

    void extend(Point p);

    bool alpha_;
    bool version4_ = false;
    std::vector<std::variant<Rgba, Gradient, BitmapFill>> fills_;
    std::vector<LineStyle> lines_;
    std::vector<std::variant<Move, Straight, Curve>> records_;
    std::uint16_t fill_ = 0, line_ = 0;
    bool styleChanged_ = true;
    Point pen_{};
    std::optional<Rect> extent_;
};

} // namespace brv::swf
