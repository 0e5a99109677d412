#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brv::fuzz {

// The readers open files by name: each input is written to one private file, whose path this
// returns. The file lives in a folder made once per process.
std::string ecrireEntree(const std::uint8_t* donnees, std::size_t taille, const char* nom = "entree");

} // namespace brv::fuzz
