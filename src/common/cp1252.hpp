#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brv {

// Every file of the installation is Windows-1252; texts in memory are UTF-8.
// Decoding never fails: the five bytes the code page leaves undefined map to the C1 controls
// U+0081, U+008D, U+008F, U+0090 and U+009D, so any byte string survives decode then encode.
std::string decoderCp1252(std::string_view octets);

// Fails with a French message when the text holds a character the code page cannot hold,
// rather than writing a substitute.
std::string encoderCp1252(std::string_view utf8);

// True when encoderCp1252 would accept the text; used by edit boxes to refuse input early.
bool representableCp1252(std::string_view utf8);

// Lower-case of every letter pair of the code page (ASCII, À to Þ, Š Œ Ž Ÿ), as a share that
// ignores letter case matches names; other characters, and bytes that are not UTF-8, unchanged.
std::string plierCasse(std::string_view utf8);

// Decodes the UTF-8 sequence at `i` into `c` and moves `i` past it; false on a malformed one,
// `i` then unchanged.
bool lireUtf8(std::string_view s, std::size_t& i, char32_t& c);

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool estUtf8(std::string_view octets);
// The length of the valid UTF-8 sequence at the start of `t`, 0 when there is none: no overlong
// form, no surrogate, nothing past U+10FFFF.
std::size_t longueurUtf8(std::string_view t);

// The first line of what a person typed or kept in a file (a password): the bytes up to the first
// LF, a CR before it dropped, read as UTF-8 when they are valid UTF-8 and otherwise as
// Windows-1252, the code page of the courseware's stations. The caller bounds the bytes.
std::string decoderLigneSaisie(std::string_view octets);

} // namespace brv
