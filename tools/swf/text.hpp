#pragma once

#include "swf/records.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace brv::swf {

// One glyph's outline in font units (an em of 1024, y pointing down, baseline at 0), as a pen
// draws it: each contour starts with a move and is filled by the even-odd rule.
struct GlyphOutline {
    struct MoveTo {
        std::int32_t x, y;
    };
    struct LineTo {
        std::int32_t x, y;
    };
    struct CurveTo {
        std::int32_t cx, cy, x, y;
    };
    std::vector<std::variant<MoveTo, LineTo, CurveTo>> path;
};

struct Glyph {
    char16_t code = 0;
    GlyphOutline outline;
    std::int16_t advance = 0; // font units
};

// An embedded font: the glyphs a movie's texts use, with the layout a text field needs.
struct Font {
    std::string name;
    bool bold = false, italic = false;
    std::int16_t ascent = 0, descent = 0, leading = 0; // font units
    std::vector<Glyph> glyphs;                         // sorted by code
};

// A kerning pair: the advance between `left` and `right` grows by `adjustment` font units.
struct KerningPair {
    char16_t left = 0, right = 0;
    std::int16_t adjustment = 0;
};

// How a font's tag lays its tables out: DefineFont2 keeps outlines in font units, DefineFont3
// twenty times finer; narrow offsets and codes take 16 and 8 bits; without a layout the font
// gives no heights, advances or kerning.
struct FontEncoding {
    int version = 3; // 2 or 3
    bool layout = true;
    bool wideOffsets = true;
    bool wideCodes = true;
    std::vector<KerningPair> kerning;
};

// The body of a DefineFont2 or DefineFont3 tag after its id; throws std::invalid_argument when
// narrow offsets or codes cannot hold the font.
std::string defineFontBody(const Font& font, const FontEncoding& encoding);
// The body of a DefineFont3 tag after its id, with wide tables and a layout.
std::string defineFont3Body(const Font& font);

enum class TextAlign : std::uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

// A DefineEditText field: its bounds in twips, the text (HTML when `html`), the font it names.
struct EditText {
    Rect bounds;
    std::string text; // UTF-8
    bool html = false;
    bool wordWrap = false;
    bool multiline = false;
    bool border = false;
    bool useOutlines = true;
    bool autoSize = false;
    std::uint16_t fontId = 0; // 0: none named
    std::uint16_t heightTwips = 240;
    Rgba colour{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    std::uint16_t leftMargin = 0, rightMargin = 0;
    std::int16_t indent = 0, leading = 0;
};

// The body of a DefineEditText tag after its id.
std::string defineEditTextBody(const EditText& text);

} // namespace brv::swf
