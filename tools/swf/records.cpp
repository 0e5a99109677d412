/*
 * Encodes the small records shared by the larger tags: colours, rectangles, placement matrices and
 * colour transforms. The bit-packed ones first find the narrowest width that holds their terms,
 * write that width, then the terms, and align at both ends so that the next record starts on a
 * byte. Matrix keeps its linear terms as doubles while it is being composed and rounds them to
 * fixed point only in write().
 */
#include "swf/records.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace brv::swf {
namespace {

// 16.16 fixed point, as MATRIX scale and rotation terms are stored.
std::int32_t fixed16(double v) {
    // 1.0 becomes 65536, and terms must stay within about -32768 to 32768.
    const double scaled = std::round(v * 65536.0);
    if (scaled < -2147483648.0 || scaled > 2147483647.0)
        throw std::invalid_argument("swf: matrix term out of range");
    return static_cast<std::int32_t>(scaled);
}

int widest(std::initializer_list<std::int32_t> values) {
    // Terms that share a width field must all fit it, so the most demanding one decides.
    int bits = 1;
    for (auto v : values)
        bits = std::max(bits, bitsSigned(v));
    return bits;
}

// Exact values for quarter turns, so that a symbol turned by 90 degrees keeps crisp terms.
void cosSin(double degrees, double& c, double& s) {
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        // The double fmod brings negative angles into 0 to 3: -90 degrees is -1 turn, which
        // becomes 3 and gives cosine 0 and sine -1.
        const long quarter = static_cast<long>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        static constexpr double cosQ[] = {1, 0, -1, 0};
        static constexpr double sinQ[] = {0, 1, 0, -1};
        c = cosQ[quarter];
        s = sinQ[quarter];
        return;
    }
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    c = std::cos(radians);
    s = std::sin(radians);
}

} // namespace

void writeRgb(BitWriter& out, Rgb c) {
    out.u8(c.r);
    out.u8(c.g);
    out.u8(c.b);
}

void writeRgba(BitWriter& out, Rgba c) {
    writeRgb(out, {c.r, c.g, c.b});
    out.u8(c.a);
}

void writeRect(BitWriter& out, const Rect& r) {
    // A 200-pixel side is 4000 twips, 12 bits and a sign, so width 13. The width field has five
    // bits, so a coordinate needing 32 makes ub throw.
    const int bits = widest({r.xmin, r.xmax, r.ymin, r.ymax});
    out.align();
    out.ub(static_cast<std::uint32_t>(bits), 5);
    out.sb(r.xmin, bits);
    out.sb(r.xmax, bits);
    out.sb(r.ymin, bits);
    out.sb(r.ymax, bits);
    out.align();
}

Matrix Matrix::translation(std::int32_t x, std::int32_t y) {
    Matrix m;
    m.tx_ = x;
    m.ty_ = y;
    return m;
}

Matrix& Matrix::scale(double sx, double sy) {
    // Multiplying the columns makes the scale act on the symbol before the terms already present;
    // the translation is left alone.
    a_ *= sx;
    b_ *= sx;
    c_ *= sy;
    d_ *= sy;
    return *this;
}

Matrix& Matrix::rotate(double degreesClockwise) {
    double c = 1, s = 0;
    cosSin(degreesClockwise, c, s);
    // All four results are computed before any is stored, since each needs the old terms. From
    // identity, 90 degrees gives a = 0, b = 1, c = -1, d = 0, so (1,0) goes to (0,1), clockwise
    // with y down.
    const double a = a_ * c + c_ * s, b = b_ * c + d_ * s;
    const double cc = -a_ * s + c_ * c, d = -b_ * s + d_ * c;
    a_ = a;
    b_ = b;
    c_ = cc;
    d_ = d;
    return *this;
}

Point Matrix::apply(Point p) const {
    return {static_cast<std::int32_t>(std::lround(a_ * p.x + c_ * p.y)) + tx_,
            static_cast<std::int32_t>(std::lround(b_ * p.x + d_ * p.y)) + ty_};
}

void Matrix::write(BitWriter& out) const {
    const std::int32_t sx = fixed16(a_), sy = fixed16(d_), r0 = fixed16(b_), r1 = fixed16(c_);
    out.align();
    // Compared after rounding, so a scale such as 1.000001 counts as 1 and is left out.
    const bool hasScale = sx != 65536 || sy != 65536;
    out.ub(hasScale ? 1 : 0, 1);
    if (hasScale) {
        const int bits = widest({sx, sy});
        out.ub(static_cast<std::uint32_t>(bits), 5);
        out.sb(sx, bits);
        out.sb(sy, bits);
    }
    const bool hasRotate = r0 != 0 || r1 != 0;
    out.ub(hasRotate ? 1 : 0, 1);
    if (hasRotate) {
        const int bits = widest({r0, r1});
        out.ub(static_cast<std::uint32_t>(bits), 5);
        out.sb(r0, bits);
        out.sb(r1, bits);
    }
    // A zero translation still takes a width field; zero bits is the compact form.
    const int bits = (tx_ == 0 && ty_ == 0) ? 0 : widest({tx_, ty_});
    out.ub(static_cast<std::uint32_t>(bits), 5);
    if (bits > 0) {
        out.sb(tx_, bits);
        out.sb(ty_, bits);
    }
    out.align();
}

ColorTransform ColorTransform::opacity(int percent) {
    ColorTransform t;
    // 50 percent gives 128 and 100 gives 256, the neutral multiplier.
    t.multA = static_cast<std::int16_t>(std::clamp(percent, 0, 100) * 256 / 100);
    return t;
}

void ColorTransform::write(BitWriter& out) const {
    const bool hasMult = multR != 256 || multG != 256 || multB != 256 || multA != 256;
    const bool hasAdd = addR != 0 || addG != 0 || addB != 0 || addA != 0;
    // One width serves both groups, and a neutral group does not widen it. It is stored in four
    // bits, so a term outside -16384 to 16383 needs 16 bits and makes ub throw. The usual 256
    // needs 10.
    int bits = 1;
    if (hasMult) bits = std::max(bits, widest({multR, multG, multB, multA}));
    if (hasAdd) bits = std::max(bits, widest({addR, addG, addB, addA}));
    out.align();
    // The add flag comes before the multiply flag, yet the multiply terms are written first.
    out.ub(hasAdd ? 1 : 0, 1);
    out.ub(hasMult ? 1 : 0, 1);
    out.ub(static_cast<std::uint32_t>(bits), 4);
    if (hasMult)
        for (auto v : {multR, multG, multB, multA})
            out.sb(v, bits);
    if (hasAdd)
        for (auto v : {addR, addG, addB, addA})
            out.sb(v, bits);
    out.align();
}

} // namespace brv::swf
