#pragma once

#include "catalogue/chapitre.hpp"

#include <cstddef>
#include <optional>

namespace brv {

// Row r of the page list is the page that is visible with exactly r visible pages before it.
// Recomputed from the pages each time: there is no stored table of rows.
std::optional<std::size_t> pageDeLigne(const chapitre& ch, int ligne);

// The chapter shown for `index`, or nothing when the catalogue has no such chapter.
const chapitre* chapitreDe(const std::vector<chapitre>& chapitres, std::size_t index);
chapitre* chapitreDe(std::vector<chapitre>& chapitres, std::size_t index);

} // namespace brv
