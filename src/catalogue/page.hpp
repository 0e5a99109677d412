#pragma once

#include <cstdint>
#include <string>

namespace brv {

// One page of a chapter, as the catalogue lists it.
struct page {
    std::string titre;
    std::string description;
    std::string fichier;      // movie name without extension, "\" between folders; the key in every file
    std::uint8_t active = 1;  // 1: learners may open it (movie named .swf); 0: movie named .swx
    std::uint8_t visible = 0; // 1: listed in the main window
};

} // namespace brv
