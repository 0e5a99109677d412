#pragma once

#include <string>

namespace brv {

// What the drawing-standard routines need of a preview: property calls on named clips, each
// answering for itself, so that they can be tested without a window.
class ProprietesClips {
public:
    virtual ~ProprietesClips() = default;
    // Property 6 is the opacity in percent, 7 the visibility ("0" hidden, "1" shown).
    // False when the call failed (no movie, no clip of that name, unknown property or value).
    virtual bool TSetProperty(const std::string& cible, int propriete, const std::string& valeur) = 0;
};

} // namespace brv
