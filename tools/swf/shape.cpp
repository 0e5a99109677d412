/*
 * Collects styles and outline records, then encodes them as the body of a shape or morph tag.
 * fill() and line() register styles and return their numbers, use() selects a pair, and the
 * drawing calls turn absolute points into records while tracking the pen and the extent. A new
 * selection waits in styleChanged_ until the next move record carries it. write() puts out the
 * style tables and then the records, with version4_ and alpha_ deciding the layout, so both must
 * be settled before encoding starts.
 */
#include "swf/shape.hpp"

#include "swf/swf_codes.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace brv::swf {
namespace {

// Edge records hold their deltas in at most 17 bits (a 4-bit width plus 2).
int edgeBits(std::initializer_list<std::int32_t> deltas) {
    // The field stores the width less 2 in four bits, hence the floor of 2 and the limit of 15 +
    // 2. A delta may run from -65536 to 65535.
    int bits = 2;
    for (auto d : deltas)
        bits = std::max(bits, bitsSigned(d));
    if (bits > 17) throw std::invalid_argument("swf: edge longer than a shape record can hold");
    return bits;
}

void writeStyleCount(BitWriter& out, std::size_t count) {
    // The extended count form is not allowed in DefineShape, so stay below it everywhere.
    if (count >= 0xFF) throw std::length_error("swf: too many styles in one shape");
    out.u8(static_cast<std::uint8_t>(count));
}

} // namespace

std::uint16_t Shape::fill(Rgba colour) {
    fills_.push_back(colour);
    // The size after the push is a 1-based number, because 0 stands for no fill.
    return static_cast<std::uint16_t>(fills_.size());
}

std::uint16_t Shape::fill(const Gradient& gradient) {
    // The stop count is written in four bits.
    if (gradient.stops.empty() || gradient.stops.size() > 15)
        throw std::invalid_argument("swf: a gradient holds one to fifteen stops");
    // Focal points and linear RGB interpolation exist only in DefineShape4, whose colours carry
    // alpha, so the two flags go up together for the whole shape.
    if (gradient.focal || gradient.linearRgb) version4_ = alpha_ = true;
    fills_.push_back(gradient);
    return static_cast<std::uint16_t>(fills_.size());
}

std::uint16_t Shape::fill(const BitmapFill& bitmap) {
    fills_.push_back(bitmap);
    return static_cast<std::uint16_t>(fills_.size());
}

std::uint16_t Shape::line(std::uint16_t widthTwips, Rgba colour) {
    lines_.push_back({widthTwips, colour, std::nullopt});
    return static_cast<std::uint16_t>(lines_.size());
}

std::uint16_t Shape::line(const Stroke& stroke) {
    if (stroke.gradient && (stroke.gradient->stops.empty() || stroke.gradient->stops.size() > 15))
        throw std::invalid_argument("swf: a gradient holds one to fifteen stops");
    // One detailed stroke moves the whole shape to DefineShape4; its plain lines are then widened
    // in writeStyles.
    version4_ = alpha_ = true;
    // Width and colour are copied out of the stroke so that bounds() and writeMorph() can read any
    // line the same way.
    lines_.push_back({stroke.width, stroke.colour, stroke});
    return static_cast<std::uint16_t>(lines_.size());
}

bool Shape::nonScalingStrokes() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const LineStyle& l) {
        return l.stroke && (l.stroke->noHScale || l.stroke->noVScale);
    });
}

void Shape::writeGradient(BitWriter& out, const Gradient& g) const {
    // A focal point overrides the gradient's own kind.
    out.u8(static_cast<std::uint8_t>(g.focal ? flash::TypeStyleRemplissage::FocalRadialGradient
                                             : static_cast<flash::TypeStyleRemplissage>(g.kind)));
    g.matrix.write(out);
    out.align();
    // Spread, interpolation and stop count take 2 + 2 + 4 bits, exactly one byte.
    out.ub(static_cast<std::uint32_t>(g.spread), 2);
    out.ub(g.linearRgb ? 1 : 0, 2);
    out.ub(static_cast<std::uint32_t>(g.stops.size()), 4);
    for (const auto& [ratio, c] : g.stops) {
        out.u8(ratio);
        // alpha_ belongs to the shape, not to the gradient: a tag has one colour size throughout.
        if (alpha_)
            writeRgba(out, c);
        else
            writeRgb(out, {c.r, c.g, c.b});
    }
    if (g.focal) out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(*g.focal * 256))));
}

Shape& Shape::use(std::uint16_t fill, std::uint16_t line) {
    // Style 0 passes for both and means none; other numbers must come from an earlier fill() or
    // line() on this same shape.
    if (fill > fills_.size() || line > lines_.size())
        throw std::out_of_range("swf: style not defined in this shape");
    // Nothing is recorded yet. Several use() calls before the next drawing call leave only the
    // last pair in effect.
    if (fill != fill_ || line != line_) styleChanged_ = true;
    fill_ = fill;
    line_ = line;
    return *this;
}

Shape& Shape::moveTo(Point p) {
    Move m{p, std::nullopt, std::nullopt};
    // Fill and line are set as a pair even if one of them is unchanged; writeRecords relies on
    // that and tests only the fill.
    if (styleChanged_) {
        m.fill = fill_;
        m.line = line_;
        styleChanged_ = false;
    }
    records_.emplace_back(m);
    pen_ = p;
    extend(p);
    return *this;
}

Shape& Shape::lineTo(Point p) {
    // An edge record has no room for styles, so a move to the current pen position carries the
    // pending ones.
    if (styleChanged_) moveTo(pen_);
    const std::int32_t dx = p.x - pen_.x, dy = p.y - pen_.y;
    // An edge of no length is dropped, so a degenerate outline has fewer records than a full one,
    // which matters when two shapes are paired in writeMorph.
    if (dx == 0 && dy == 0) return *this;
    // Called only for its range check, before the record and pen change, so a refused edge leaves
    // neither altered.
    edgeBits({dx, dy});
    records_.emplace_back(Straight{dx, dy});
    pen_ = p;
    extend(p);
    return *this;
}

Shape& Shape::curveTo(Point control, Point anchor) {
    if (styleChanged_) moveTo(pen_);
    // The control is relative to the pen and the anchor relative to the control: from (0,0) by
    // (2,40) to (4,0) gives (2,40) and (2,-40).
    const Curve c{control.x - pen_.x, control.y - pen_.y, anchor.x - control.x, anchor.y - control.y};
    edgeBits({c.cdx, c.cdy, c.adx, c.ady});
    records_.emplace_back(c);
    pen_ = anchor;
    // A quadratic curve stays inside the triangle of its three points, so counting the control
    // keeps it within the extent, if sometimes loosely.
    extend(control);
    extend(anchor);
    return *this;
}

Shape& Shape::rectangle(const Rect& r) {
    // This order is clockwise on screen when the minima are below the maxima, which puts the
    // inside on the right of each edge, the side that fill style 1 paints.
    moveTo({r.xmin, r.ymin});
    lineTo({r.xmax, r.ymin});
    lineTo({r.xmax, r.ymax});
    lineTo({r.xmin, r.ymax});
    return lineTo({r.xmin, r.ymin});
}

Shape& Shape::polygon(std::vector<Point> points) {
    if (points.size() < 2) return *this;
    // With y pointing down, a positive shoelace sum means clockwise on screen.
    std::int64_t twiceArea = 0;
    // The products are taken in 64 bits, as two large coordinates would overflow 32. The modulo
    // joins the last point to the first.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        twiceArea += static_cast<std::int64_t>(p.x) * q.y - static_cast<std::int64_t>(q.x) * p.y;
    }
    // For (0,0), (0,10), (10,0) the sum is -100, so the order is reversed. Without this the fill
    // would lie on the outer side of the edges.
    if (twiceArea < 0) std::reverse(points.begin(), points.end());
    moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i]);
    // If the caller already repeated the first point at the end, lineTo drops this closing edge.
    return lineTo(points.front());
}

Shape& Shape::circle(Point centre, std::int32_t radius) {
    // Eight quadratic arcs of 45 degrees, clockwise on screen from the rightmost point; each
    // control point sits on the bisector at r / cos(22.5 deg). Constants keep the output
    // identical on every machine.
    constexpr double h = 0.70710678118654752;                          // cos 45
    constexpr double c = 0.92387953251128674, s = 0.38268343236508977; // cos, sin 22.5
    constexpr double k = 1.08239220029239396;                          // 1 / cos 22.5
    constexpr double ax[8] = {1, h, 0, -h, -1, -h, 0, h};
    constexpr double ay[8] = {0, h, 1, h, 0, -h, -1, -h};
    constexpr double cx[8] = {c, s, -s, -c, -c, -s, s, c};
    constexpr double cy[8] = {s, c, c, s, -s, -c, -c, -s};
    // Each point is rounded from the centre, not from the one before, so errors do not add up and
    // the last arc ends exactly where the first began.
    const auto at = [&](double ux, double uy, double r) {
        return Point{centre.x + static_cast<std::int32_t>(std::lround(ux * r)),
                     centre.y + static_cast<std::int32_t>(std::lround(uy * r))};
    };
    moveTo(at(ax[0], ay[0], radius));
    for (int i = 0; i < 8; ++i) {
        const int next = (i + 1) % 8;
        curveTo(at(cx[i], cy[i], radius * k), at(ax[next], ay[next], radius));
    }
    return *this;
}

void Shape::extend(Point p) {
    // The first point seeds the box; starting from zeros would pull the origin into every shape.
    if (!extent_) {
        extent_ = Rect{p.x, p.x, p.y, p.y};
        return;
    }
    extent_->xmin = std::min(extent_->xmin, p.x);
    extent_->xmax = std::max(extent_->xmax, p.x);
    extent_->ymin = std::min(extent_->ymin, p.y);
    extent_->ymax = std::max(extent_->ymax, p.y);
}

Rect Shape::bounds() const {
    if (!extent_) return {};
    // Half of the widest line is added on each side, rounded up: a width of 3 gives 2. Every
    // registered line counts, used or not.
    std::int32_t half = 0;
    for (const auto& l : lines_)
        half = std::max<std::int32_t>(half, (l.width + 1) / 2);
    return {extent_->xmin - half, extent_->xmax + half, extent_->ymin - half, extent_->ymax + half};
}

void Shape::writeStyles(BitWriter& out) const {
    // Tables are written in registration order, since the numbers returned by fill() and line()
    // are positions in them.
    writeStyleCount(out, fills_.size());
    auto colour = [&](Rgba c) {
        if (alpha_)
            writeRgba(out, c);
        else
            writeRgb(out, {c.r, c.g, c.b});
    };
    for (const auto& f : fills_) {
        if (const auto* g = std::get_if<Gradient>(&f)) {
            writeGradient(out, *g);
            continue;
        }
        if (const auto* b = std::get_if<BitmapFill>(&f)) {
            // Bit 0 marks clipping and bit 1 the absence of smoothing: a clipped, unsmoothed
            // bitmap is 0x43.
            out.u8(static_cast<std::uint8_t>(0x40 | (b->clipped ? 1 : 0) | (b->smoothed ? 0 : 2)));
            out.u16(b->bitmap);
            b->matrix.write(out);
            continue;
        }
        out.u8(static_cast<std::uint8_t>(flash::TypeStyleRemplissage::Solid));
        colour(std::get<Rgba>(f));
    }
    writeStyleCount(out, lines_.size());
    for (const auto& l : lines_) {
        out.u16(l.width);
        // DefineShape4 has a single line format, so a plain line takes the defaults of Stroke with
        // its own width and colour.
        if (version4_) {
            Stroke st;
            if (l.stroke)
                st = *l.stroke;
            else
                st.width = l.width, st.colour = l.colour;
            // The fields from here to the end cap fill exactly 16 bits, so the byte-level writes
            // after them add no padding.
            out.ub(static_cast<std::uint32_t>(st.startCap), 2);
            out.ub(static_cast<std::uint32_t>(st.join), 2);
            out.ub(st.gradient ? 1 : 0, 1);
            out.ub(st.noHScale ? 1 : 0, 1);
            out.ub(st.noVScale ? 1 : 0, 1);
            out.ub(st.pixelHinting ? 1 : 0, 1);
            out.ub(0, 5);
            out.ub(st.noClose ? 1 : 0, 1);
            out.ub(static_cast<std::uint32_t>(st.endCap), 2);
            // The limit, in 8.8 fixed point, is present only for miter joins; a reader takes its
            // presence from the join bits above.
            if (st.join == Stroke::Join::Miter)
                out.u16(static_cast<std::uint16_t>(std::lround(st.miterLimit * 256)));
            // A gradient takes the place of the colour; the flag written above tells which of them
            // follows.
            if (st.gradient)
                writeGradient(out, *st.gradient);
            else
                writeRgba(out, st.colour);
            continue;
        }
        if (alpha_)
            writeRgba(out, l.colour);
        else
            writeRgb(out, {l.colour.r, l.colour.g, l.colour.b});
    }
}

void Shape::writeRecords(BitWriter& out, bool styles) const {
    // Numbers run from 0 to the count, so three fills need 2 bits. With no fills the width is 0
    // and the index takes no space.
    const int fillBits = bitsUnsigned(fills_.size());
    const int lineBits = bitsUnsigned(lines_.size());
    out.ub(static_cast<std::uint32_t>(fillBits), 4);
    out.ub(static_cast<std::uint32_t>(lineBits), 4);

    for (const auto& record : records_) {
        if (const auto* m = std::get_if<Move>(&record)) {
            // The end shape of a morph is written with styles false: its moves keep their
            // positions but name no styles.
            const bool change = styles && m->fill.has_value();
            using namespace flash::changementstyle;
            // A style-change record (type bit 0); fill style 0 stays empty.
            out.ub(0, 1);
            // Both style flags go up together, so both numbers must follow, the fill before the
            // line.
            out.ub(kMoveTo | (change ? kLineStyle | kFillStyle1 : 0u), 5);
            // A move stores its absolute position, unlike edges, which store deltas.
            const int bits = std::max(bitsSigned(m->to.x), bitsSigned(m->to.y));
            out.ub(static_cast<std::uint32_t>(bits), 5);
            out.sb(m->to.x, bits);
            out.sb(m->to.y, bits);
            if (change) {
                out.ub(*m->fill, fillBits);
                out.ub(*m->line, lineBits);
            }
        } else if (const auto* e = std::get_if<Straight>(&record)) {
            const int bits = edgeBits({e->dx, e->dy});
            out.ub(1, 1);
            out.ub(1, 1);
            out.ub(static_cast<std::uint32_t>(bits - 2), 4);
            // A horizontal or vertical edge stores one delta and a direction bit. For dx = 0, dy =
            // 100 the width is 8, stored as 6, followed by 0, 1 and the 100.
            const bool general = e->dx != 0 && e->dy != 0;
            out.ub(general ? 1 : 0, 1);
            if (general) {
                out.sb(e->dx, bits);
                out.sb(e->dy, bits);
            } else {
                const bool vertical = e->dx == 0;
                out.ub(vertical ? 1 : 0, 1);
                out.sb(vertical ? e->dy : e->dx, bits);
            }
        } else {
            const auto& c = std::get<Curve>(record);
            // All four deltas share one width: (2,40) and (2,-40) need 7 bits, stored as 5.
            const int bits = edgeBits({c.cdx, c.cdy, c.adx, c.ady});
            out.ub(1, 1);
            out.ub(0, 1);
            out.ub(static_cast<std::uint32_t>(bits - 2), 4);
            out.sb(c.cdx, bits);
            out.sb(c.cdy, bits);
            out.sb(c.adx, bits);
            out.sb(c.ady, bits);
        }
    }
    // An edge bit of 0 with no flags set means the end; the style changes above always carry
    // kMoveTo, so they cannot be taken for it.
    out.ub(0, 6); // end of shape
    out.align();
}

void Shape::write(BitWriter& out) const {
    writeStyles(out);
    writeRecords(out, true);
}

void Shape::writeMorph(BitWriter& out, const Shape& end) const {
    // The two outlines are matched record by record, so equal counts are required; whether each
    // pair is of the same kind is not checked here.
    if (end.fills_.size() != fills_.size() || end.lines_.size() != lines_.size() ||
        end.records_.size() != records_.size())
        throw std::invalid_argument("swf: a morph's two shapes differ in their styles or edges");
    // The start half is built apart because its size has to be written before it.
    BitWriter head;
    writeStyleCount(head, fills_.size());
    for (std::size_t i = 0; i < fills_.size(); ++i) {
        const auto* a = std::get_if<Rgba>(&fills_[i]);
        const auto* b = std::get_if<Rgba>(&end.fills_[i]);
        if (a == nullptr || b == nullptr)
            throw std::invalid_argument("swf: a morph here fills with colours only");
        head.u8(0);
        writeRgba(head, *a);
        writeRgba(head, *b);
    }
    writeStyleCount(head, lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Each morph line holds start and end widths, then both colours; the caps, joins or
        // gradient of a Stroke are not carried over.
        head.u16(lines_[i].width);
        head.u16(end.lines_[i].width);
        writeRgba(head, lines_[i].colour);
        writeRgba(head, end.lines_[i].colour);
    }
    writeRecords(head, true);
    const std::string& debut = head.data();
    // Counted from just after this field, this is the distance a reader skips to reach the end
    // shape's edges.
    out.u32(static_cast<std::uint32_t>(debut.size()));
    out.bytes(debut);
    end.writeRecords(out, false);
}

} // namespace brv::swf
