#pragma once

#include <cstdint>
#include <string>

namespace brv {

// One step of a scenario: a page movie and the frame at which the tour shows it.
struct visu {
    std::string titre;         // the page's title, looked up in the catalogues; never stored
    std::string fichier;       // as the catalogue gives it, "\" between folder names
    std::uint16_t numPage = 0; // 1-based frame of the movie
};

} // namespace brv
