#pragma once

#include "swf/bit_writer.hpp"

#include <cstdint>

namespace brv::swf {

// Every coordinate in a movie is in twips, twenty to the pixel.
constexpr std::int32_t twips(std::int32_t pixels) {
    return pixels * 20;
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba opaque(Rgb c) {
    return {c.r, c.g, c.b, 255};
}
constexpr Rgba withAlpha(Rgb c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

struct Point {
    std::int32_t x = 0, y = 0;
};

struct Rect {
    std::int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

void writeRgb(BitWriter& out, Rgb c);
void writeRgba(BitWriter& out, Rgba c);
void writeRect(BitWriter& out, const Rect& r);

// A 2-D placement: x' = a x + c y + tx, y' = b x + d y + ty (twips, y pointing down).
// Built as translation, then rotation, then scale, the way a symbol is usually positioned:
// Matrix::translation(x, y).rotate(90).scale(0.5) halves the symbol, turns it, then moves it.
class Matrix {
public:
    static Matrix identity() { return {}; }
    static Matrix translation(std::int32_t x, std::int32_t y);
    static Matrix translation(Point p) { return translation(p.x, p.y); }

    Matrix& scale(double sx, double sy);
    Matrix& scale(double s) { return scale(s, s); }
    Matrix& rotate(double degreesClockwise);

    Point apply(Point p) const;
    void write(BitWriter& out) const;

private:
    double a_ = 1, b_ = 0, c_ = 0, d_ = 1;
    std::int32_t tx_ = 0, ty_ = 0;
};

// A colour transform with alpha: each channel becomes channel * mult / 256 + add.
struct ColorTransform {
    std::int16_t multR = 256, multG = 256, multB = 256, multA = 256;
    std::int16_t addR = 0, addG = 0, addB = 0, addA = 0;

    static ColorTransform opacity(int percent);
    void write(BitWriter& out) const;
};

} // namespace brv::swf
