#pragma once

#include <string>

namespace brv {

// One favourite slot: a configuration's title and the path of its file.
struct favori {
    std::string titre = "vide";
    std::string chemin = "vide";
    bool operator==(const favori&) const = default;
};

} // namespace brv
