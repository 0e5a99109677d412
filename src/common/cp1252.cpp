#include "common/cp1252.hpp"

#include "common/erreur.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace brv {
namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> plage80{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F are their own code point; 0x80 is looked up at index 0 and gives
// U+20AC.
char32_t pointDeCode(unsigned char octet) {
    return (octet >= 0x80 && octet < 0xA0) ? plage80[octet - 0x80] : char32_t{octet};
}

// Writes three bytes at most, so c must stay below 0x10000, as every table entry and every result
// of a case change does. U+20AC becomes E2 82 AC.
void ajouterUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

const std::unordered_map<char32_t, unsigned char>& tableInverse() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int o = 0x80; o < 0xA0; ++o)
            t.emplace(plage80[o - 0x80], static_cast<unsigned char>(o));
        return t;
    }();
    return table;
}

// A code point from 0x80 to 0x9F is not its own byte: it passes only if the table lists it, as
// U+0081 is and U+0085 is not.
std::optional<unsigned char> octetDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    const auto& t = tableInverse();
    if (auto it = t.find(c); it != t.end()) return it->second;
    return std::nullopt;
}

char32_t minuscule(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, and adding 0x20 would turn it into the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
    case 0x0160: // Š
    case 0x0152: // Œ
    case 0x017D: // Ž
        return c + 1;
    // The one pair whose lower case lies in the Latin-1 part, so no fixed step reaches it.
    case 0x0178: // Ÿ
        return 0x00FF;
    default:
        return c;
    }
}

} // namespace

// The caller must ensure i < s.size(). On failure c may already hold part of a value.
bool lireUtf8(std::string_view s, std::size_t& i, char32_t& c) {
    const auto o = static_cast<unsigned char>(s[i]);
    int suite = 0;
    if (o < 0x80) {
        c = o;
    } else if ((o & 0xE0) == 0xC0) {
        c = o & 0x1F;
        suite = 1;
    } else if ((o & 0xF0) == 0xE0) {
        c = o & 0x0F;
        suite = 2;
    } else if ((o & 0xF8) == 0xF0) {
        c = o & 0x07;
        suite = 3;
    } else {
        return false;
    }
    // i + suite is the sequence's last byte: three bytes starting at 5 need index 7, so a size of
    // at least 8.
    if (i + suite >= s.size()) return false;
    for (int k = 1; k <= suite; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) return false;
        c = (c << 6) | (n & 0x3F);
    }
    i += suite + 1;
    return true;
}

std::size_t longueurUtf8(std::string_view t) {
    std::size_t i = 0;
    char32_t c = 0;
    if (t.empty() || !lireUtf8(t, i, c)) return 0;
    // The shortest form only: the same text never has two spellings in bytes.
    const std::size_t attendue = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (i != attendue || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    return i;
}

bool estUtf8(std::string_view octets) {
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t n = longueurUtf8(octets.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string decoderLigneSaisie(std::string_view octets) {
    auto ligne = octets.substr(0, octets.find('\n'));
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    return estUtf8(ligne) ? std::string(ligne) : decoderCp1252(ligne);
}

std::string plierCasse(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t debut = i;
        char32_t c = 0;
        if (lireUtf8(utf8, i, c)) {
            // Characters that do not change keep their own bytes.
            if (const char32_t m = minuscule(c); m != c)
                ajouterUtf8(sortie, m);
            else
                sortie.append(utf8.substr(debut, i - debut));
        } else {
            // One malformed byte is copied and stepped over, which keeps the loop moving.
            sortie += utf8[debut];
            i = debut + 1;
        }
    }
    return sortie;
}

std::string decoderCp1252(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size());
    for (char o : octets)
        ajouterUtf8(sortie, pointDeCode(static_cast<unsigned char>(o)));
    return sortie;
}

std::string encoderCp1252(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::optional<unsigned char> octet;
        if (lireUtf8(utf8, i, c)) octet = octetDe(c);
        // Empty both for malformed UTF-8 and for a character without a byte.
        if (!octet) {
            throw Erreur("Le texte « " + std::string(utf8) +
                         " » contient un caractère qui ne peut pas être enregistré");
        }
        sortie += static_cast<char>(*octet);
    }
    return sortie;
}

bool representableCp1252(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        if (!lireUtf8(utf8, i, c) || !octetDe(c)) return false;
    }
    return true;
}

} // namespace brv
