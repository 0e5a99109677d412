#pragma once

#include "catalogue/catalogue.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// The pages a chapter shows as rows of the page list, in row order: row r is the visible page
// with exactly r visible pages before it. Recomputed from the pages each time: there is no
// stored table of rows.
std::vector<std::size_t> pagesDesLignes(const chapitre& ch);

// The page of row `ligne`, or nothing when the row is not one of the chapter's.
std::optional<std::size_t> pageDeLigne(const chapitre& ch, int ligne);

// A chapter's name as its title shows it: spaces are taken off the front one at a time; other
// spaces stay.
std::string titreChapitre(const chapitre& ch);

// Chapter `index` when it was read to its last page, or nothing: chapters a failed load left
// unfinished, or that the catalogue does not have, are never shown.
const chapitre* chapitreLu(const Catalogue& cat, std::size_t index);
chapitre* chapitreLu(Catalogue& cat, std::size_t index);

// The names of the chapters the chapter list shows, in row order: those chapitreLu gives.
std::vector<std::string> nomsChapitresLus(const Catalogue& cat);

} // namespace brv
