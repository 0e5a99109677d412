#pragma once

#include "standard/norme.hpp"
#include "standard/proprietes_clips.hpp"

namespace brv {

// Shows a preview the way learners see the page by default: the clip "f" made opaque, the
// standard read afresh from the file, then the other standard's five symbol layers hidden and
// the chosen one's five shown. Each of the 11 property calls stands alone: a call the movie
// refuses (no such clip, no movie) is skipped and the next one is made. Never throws.
void appliquerNorme(ProprietesClips& apercu, NormeApercu& norme);

// The same for the scenario editor's preview.
inline void appliquerNormeScenario(ProprietesClips& apercu, NormeApercu& norme) {
    appliquerNorme(apercu, norme);
}

} // namespace brv
