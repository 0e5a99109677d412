#include "catalogue/pliage.hpp"

#include "common/cp1252.hpp"

#include <array>

namespace brv {
namespace {

// U+00C0 to U+00FF without their accents; nullptr for the two signs of the range (× and ÷).
constexpr std::array<const char*, 64> latin1{
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // À to Ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", // Ð to ß
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // à to ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "y",  // ð to ÿ
};

// The replacement of one code point, or nullptr when it stays as it is.
const char* remplacement(char32_t c) {
    if (c >= 0xC0 && c <= 0xFF) return latin1[c - 0xC0];
    if (c >= 0x0300 && c <= 0x036F) return ""; // combining accents typed after their letter
    switch (c) {
    case 0x00A0:
        return " ";
    case 0x0152:
    case 0x0153:
        return "oe";
    case 0x0160:
    case 0x0161:
        return "s";
    case 0x017D:
    case 0x017E:
        return "z";
    case 0x0178:
        return "y";
    case 0x0192:
        return "f";
    case 0x2018:
    case 0x2019:
        return "'";
    case 0x201C:
    case 0x201D:
        return "\"";
    default:
        return nullptr;
    }
}

} // namespace

std::string plierTitre(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t debut = i;
        char32_t c = 0;
        if (!lireUtf8(utf8, i, c)) {
            sortie += utf8[i++];
            continue;
        }
        if (c >= U'A' && c <= U'Z')
            sortie += static_cast<char>(c + 0x20);
        else if (const char* r = remplacement(c))
            sortie += r;
        else
            sortie.append(utf8.substr(debut, i - debut));
    }
    return sortie;
}

} // namespace brv
