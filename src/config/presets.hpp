#pragma once

#include "catalogue/catalogue.hpp"

namespace brv {

// The presets act on every listed page of both catalogues; hidden pages keep their flags.
void configurationComplete(Catalogues& cats);
void configurationVide(Catalogues& cats);

// Select or clear all: the listed pages of one chapter.
void toutSelectionner(chapitre& ch);
void toutDeselectionner(chapitre& ch);

} // namespace brv
