#pragma once

#include <cstdint>
#include <string>

namespace brv {

// Converts a whole line to a 32-bit integer: leading spaces and one sign are accepted, nothing
// else (trailing spaces included). Fails with "'<line>' n'est pas une valeur entière correcte".
std::int32_t versEntier(const std::string& texte);

} // namespace brv
