#pragma once

#include "demo/contenu.hpp"

#include <string>

namespace brv::demo {

// A page movie: a title frame with the page's pictogram, then the symbol clips "EU", "EU1".."EU4"
// and "US", "US1".."US4" (each EU clip over its US twin, so that the viewer shows one standard by
// hiding the other) and the footer clip "f". rang numbers the page across both catalogues and
// varies the layout; chapitre and position draw the page's place in its catalogue on the banner.
std::string filmPage(const PageDemo& page, int rang, int chapitre, int position);

// The cover shown when no page is selected.
std::string filmGarde();

// The courseware's scenario player; here only a short valid movie.
std::string filmScenario();

} // namespace brv::demo
