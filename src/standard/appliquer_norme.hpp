#pragma once

#include "standard/norme.hpp"
#include "standard/proprietes_clips.hpp"

namespace brv {

// Shows a preview the way learners see the page by default: the clip "f" made opaque, then the
// other standard's five symbol layers hidden and the standard of `norme` shown ("eu" the
// European one, any other text the US/Canada one). Each of the 11 property calls stands alone:
// a call the movie refuses (no such clip, no movie) is skipped and the next one is made. Never
// throws.
void appliquerNorme(ProprietesClips& apercu, const ValeursNorme& norme);

// The same for the scenario editor's preview.
inline void appliquerNormeScenario(ProprietesClips& apercu, const ValeursNorme& norme) {
    appliquerNorme(apercu, norme);
}

} // namespace brv
