#include "swf/text.hpp"

#include "swf/bit_writer.hpp"

#include <algorithm>
#include <stdexcept>

namespace brv::swf {
namespace {

// A glyph's SHAPE record (no style arrays): its first style change sets fill style 0 to 1, the
// one fill of every contour.
std::string glyphShape(const GlyphOutline& outline, std::int32_t unit) {
    BitWriter out;
    out.ub(1, 4); // fill bits
    out.ub(0, 4); // line bits
    std::int32_t x = 0, y = 0;
    bool first = true;
    auto edge = [&](std::int32_t dx, std::int32_t dy) {
        out.ub(1, 1); // edge
        out.ub(1, 1); // straight
        // The 4-bit count stores n - 2, hence the floor of 2 and a ceiling of 17 bits per delta.
        // Ten font units at unit 20 make 200, which takes 9 signed bits, so 7 is stored.
        const int n = std::max({bitsSigned(dx), bitsSigned(dy), 2});
        out.ub(static_cast<std::uint32_t>(n - 2), 4);
        out.ub(1, 1); // general line
        out.sb(dx, n);
        out.sb(dy, n);
    };
    for (const auto& step : outline.path) {
        if (const auto* m = std::get_if<GlyphOutline::MoveTo>(&step)) {
            // Moves are measured from the shape's origin, edges from the pen, which x and y track
            // in scaled units.
            const std::int32_t mx = m->x * unit, my = m->y * unit;
            out.ub(0, 1);             // style change
            out.ub(0, 1);             // no new styles
            out.ub(0, 1);             // line style unchanged
            out.ub(0, 1);             // fill style 1 unchanged
            out.ub(first ? 1 : 0, 1); // fill style 0: the glyph's one fill
            out.ub(1, 1);             // move
            const int n = std::max({bitsSigned(mx), bitsSigned(my), 1});
            out.ub(static_cast<std::uint32_t>(n), 5);
            out.sb(mx, n);
            out.sb(my, n);
            // The index is one bit wide, matching the fill bits declared above, and is present
            // only when the fill style 0 flag was set. Later contours keep this fill.
            if (first) out.ub(1, 1);
            first = false;
            x = mx;
            y = my;
        } else if (const auto* l = std::get_if<GlyphOutline::LineTo>(&step)) {
            edge(l->x * unit - x, l->y * unit - y);
            x = l->x * unit;
            y = l->y * unit;
        } else if (const auto* c = std::get_if<GlyphOutline::CurveTo>(&step)) {
            // The control point is relative to the pen, the anchor to the control point: pen 0,
            // control 5 and anchor 8 at unit 20 give 100, then 60.
            const std::int32_t cdx = c->cx * unit - x, cdy = c->cy * unit - y;
            const std::int32_t adx = (c->x - c->cx) * unit, ady = (c->y - c->cy) * unit;
            out.ub(1, 1); // edge
            out.ub(0, 1); // curved
            const int n = std::max({bitsSigned(cdx), bitsSigned(cdy), bitsSigned(adx), bitsSigned(ady), 2});
            out.ub(static_cast<std::uint32_t>(n - 2), 4);
            out.sb(cdx, n);
            out.sb(cdy, n);
            out.sb(adx, n);
            out.sb(ady, n);
            x = c->x * unit;
            y = c->y * unit;
        }
    }
    out.ub(0, 6); // end of shape
    return out.data();
}

} // namespace

std::string defineFontBody(const Font& font, const FontEncoding& e) {
    // The body does not record the version, so the caller must use the tag that matches it.
    const std::int32_t unit = e.version >= 3 ? 20 : 1;
    std::vector<std::string> shapes;
    for (const auto& g : font.glyphs)
        shapes.push_back(glyphShape(g.outline, unit));
    const auto n = static_cast<std::uint32_t>(font.glyphs.size());
    const std::uint32_t largeur = e.wideOffsets ? 4 : 2;
    std::vector<std::uint32_t> offsets;
    // Offsets count from the start of the table itself, which has n + 1 entries. Two glyphs with
    // wide offsets take 12 bytes, so shapes of 10 and 14 bytes give 12, 22 and 36.
    std::uint32_t offset = largeur * (n + 1);
    for (const auto& s : shapes) {
        offsets.push_back(offset);
        offset += static_cast<std::uint32_t>(s.size());
    }
    offsets.push_back(offset); // the code table's offset
    // The last offset is the largest, so this one check covers the table.
    if (!e.wideOffsets && offset > 0xFFFF) throw std::invalid_argument("font too large for narrow offsets");
    auto code = [&](BitWriter& out, char16_t c) {
        if (e.wideCodes)
            out.u16(c);
        else if (c > 0xFF)
            throw std::invalid_argument("code too large for narrow codes");
        else
            out.u8(static_cast<std::uint8_t>(c));
    };
    BitWriter out;
    out.ub(e.layout ? 1 : 0, 1);
    out.ub(0, 1); // Shift-JIS
    out.ub(0, 1); // small text
    out.ub(0, 1); // ANSI
    out.ub(e.wideOffsets ? 1 : 0, 1);
    out.ub(e.wideCodes ? 1 : 0, 1);
    out.ub(font.italic ? 1 : 0, 1);
    out.ub(font.bold ? 1 : 0, 1);
    out.u8(1); // language: Latin
    out.u8(static_cast<std::uint8_t>(font.name.size()));
    out.bytes(font.name);
    out.u16(static_cast<std::uint16_t>(n));
    for (const auto o : offsets)
        e.wideOffsets ? out.u32(o) : out.u16(static_cast<std::uint16_t>(o));
    for (const auto& s : shapes)
        out.bytes(s);
    for (const auto& g : font.glyphs)
        code(out, g.code);
    // Without a layout any kerning pairs are ignored too.
    if (!e.layout) return out.data();
    out.u16(static_cast<std::uint16_t>(font.ascent * unit));
    out.u16(static_cast<std::uint16_t>(font.descent * unit));
    out.u16(static_cast<std::uint16_t>(font.leading * unit));
    for (const auto& g : font.glyphs)
        out.u16(static_cast<std::uint16_t>(g.advance * unit));
    // One empty rectangle per glyph keeps the bounds table at full length, so the kerning count is
    // found after it.
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        writeRect(out, Rect{});
    out.u16(static_cast<std::uint16_t>(e.kerning.size()));
    for (const auto& k : e.kerning) {
        code(out, k.left);
        code(out, k.right);
        // A negative adjustment is stored as two's complement: -30 at unit 20 is -600, written as
        // 64936.
        out.u16(static_cast<std::uint16_t>(k.adjustment * unit));
    }
    return out.data();
}

std::string defineFont3Body(const Font& font) {
    return defineFontBody(font, FontEncoding{});
}

std::string defineEditTextBody(const EditText& t) {
    BitWriter out;
    writeRect(out, t.bounds);
    out.ub(1, 1); // has text
    out.ub(t.wordWrap ? 1 : 0, 1);
    out.ub(t.multiline ? 1 : 0, 1);
    out.ub(0, 1); // password
    out.ub(1, 1); // read only
    out.ub(1, 1); // has colour
    out.ub(0, 1); // max length
    out.ub(t.fontId != 0 ? 1 : 0, 1);
    out.ub(0, 1); // font class
    out.ub(t.autoSize ? 1 : 0, 1);
    out.ub(1, 1); // layout
    out.ub(1, 1); // no select
    out.ub(t.border ? 1 : 0, 1);
    out.ub(0, 1); // was static
    out.ub(t.html ? 1 : 0, 1);
    out.ub(t.useOutlines ? 1 : 0, 1);
    if (t.fontId != 0) out.u16(t.fontId);
    if (t.fontId != 0) out.u16(t.heightTwips);
    writeRgba(out, t.colour);
    out.u8(static_cast<std::uint8_t>(t.align));
    out.u16(t.leftMargin);
    out.u16(t.rightMargin);
    out.u16(static_cast<std::uint16_t>(t.indent));
    out.u16(static_cast<std::uint16_t>(t.leading));
    out.string("");
    out.string(t.text);
    return out.data();
}

} // namespace brv::swf
