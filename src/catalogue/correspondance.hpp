#pragma once

#include "catalogue/catalogue.hpp"

#include <cstddef>
#include <optional>

namespace brv {

// Row r of the page list is the page that is visible with exactly r visible pages before it.
// Recomputed from the pages each time: there is no stored table of rows.
std::optional<std::size_t> pageDeLigne(const chapitre& ch, int ligne);

// Chapter `index` when it was read to its last page, or nothing: chapters a failed load left
// unfinished, or that the catalogue does not have, are never shown.
const chapitre* chapitreLu(const Catalogue& cat, std::size_t index);
chapitre* chapitreLu(Catalogue& cat, std::size_t index);

} // namespace brv
