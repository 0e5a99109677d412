#pragma once

#include "catalogue/page.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace brv {

struct chapitre {
    std::string nom;           // exactly as read, leading spaces included
    std::uint16_t nbPages = 0; // the count the file gives, modulo 65536
    std::vector<page> pages;   // the pages read, in file order
};

} // namespace brv
