#include "swf/text.hpp"

#include "swf/bit_writer.hpp"

#include <algorithm>

namespace brv::swf {
namespace {

// A glyph's SHAPE record (no style arrays): its first style change sets fill style 0 to 1, the
// one fill of every contour.
std::string glyphShape(const GlyphOutline& outline) {
    BitWriter out;
    out.ub(1, 4); // fill bits
    out.ub(0, 4); // line bits
    std::int32_t x = 0, y = 0;
    bool first = true;
    auto edge = [&](std::int32_t dx, std::int32_t dy) {
        out.ub(1, 1); // edge
        out.ub(1, 1); // straight
        const int n = std::max({bitsSigned(dx), bitsSigned(dy), 2});
        out.ub(static_cast<std::uint32_t>(n - 2), 4);
        out.ub(1, 1); // general line
        out.sb(dx, n);
        out.sb(dy, n);
    };
    for (const auto& step : outline.path) {
        if (const auto* m = std::get_if<GlyphOutline::MoveTo>(&step)) {
            const std::int32_t mx = m->x * 20, my = m->y * 20;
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
            if (first) out.ub(1, 1);
            first = false;
            x = mx;
            y = my;
        } else if (const auto* l = std::get_if<GlyphOutline::LineTo>(&step)) {
            edge(l->x * 20 - x, l->y * 20 - y);
            x = l->x * 20;
            y = l->y * 20;
        } else if (const auto* c = std::get_if<GlyphOutline::CurveTo>(&step)) {
            const std::int32_t cdx = c->cx * 20 - x, cdy = c->cy * 20 - y;
            const std::int32_t adx = c->x * 20 - c->cx * 20, ady = c->y * 20 - c->cy * 20;
            out.ub(1, 1); // edge
            out.ub(0, 1); // curved
            const int n = std::max({bitsSigned(cdx), bitsSigned(cdy), bitsSigned(adx), bitsSigned(ady), 2});
            out.ub(static_cast<std::uint32_t>(n - 2), 4);
            out.sb(cdx, n);
            out.sb(cdy, n);
            out.sb(adx, n);
            out.sb(ady, n);
            x = c->x * 20;
            y = c->y * 20;
        }
    }
    out.ub(0, 6); // end of shape
    return out.data();
}

} // namespace

std::string defineFont3Body(const Font& font) {
    std::vector<std::string> shapes;
    for (const auto& g : font.glyphs)
        shapes.push_back(glyphShape(g.outline));
    BitWriter out;
    out.ub(1, 1); // layout
    out.ub(0, 1); // Shift-JIS
    out.ub(0, 1); // small text
    out.ub(0, 1); // ANSI
    out.ub(1, 1); // wide offsets
    out.ub(1, 1); // wide codes
    out.ub(font.italic ? 1 : 0, 1);
    out.ub(font.bold ? 1 : 0, 1);
    out.u8(1); // language: Latin
    out.u8(static_cast<std::uint8_t>(font.name.size()));
    out.bytes(font.name);
    out.u16(static_cast<std::uint16_t>(font.glyphs.size()));
    const auto n = static_cast<std::uint32_t>(font.glyphs.size());
    std::uint32_t offset = 4 * (n + 1);
    for (const auto& s : shapes) {
        out.u32(offset);
        offset += static_cast<std::uint32_t>(s.size());
    }
    out.u32(offset); // the code table's offset
    for (const auto& s : shapes)
        out.bytes(s);
    for (const auto& g : font.glyphs)
        out.u16(g.code);
    out.u16(static_cast<std::uint16_t>(font.ascent * 20));
    out.u16(static_cast<std::uint16_t>(font.descent * 20));
    out.u16(static_cast<std::uint16_t>(font.leading * 20));
    for (const auto& g : font.glyphs)
        out.u16(static_cast<std::uint16_t>(g.advance * 20));
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        writeRect(out, Rect{});
    out.u16(0); // no kerning pairs
    return out.data();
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
    out.ub(0, 1); // auto size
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
    out.u16(t.indent);
    out.u16(static_cast<std::uint16_t>(t.leading));
    out.string("");
    out.string(t.text);
    return out.data();
}

} // namespace brv::swf
