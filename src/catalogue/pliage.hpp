#pragma once

#include <string>
#include <string_view>

namespace brv {

// A text as the page search compares it: lower case, without accents, ligatures spelt out
// ("Cœur" gives "coeur", "Écran" "ecran", "Ça" "ca", "Æ" "ae", "ß" "ss"), typographic quotes as
// plain ones and a non-breaking space as a space, combining accents dropped. Every letter of the
// code page the catalogues are written in is covered; other characters, and bytes that are not
// UTF-8, are kept as they are.
std::string plierTitre(std::string_view utf8);

} // namespace brv
