#pragma once

#include "swf/swf_filtres.hpp"
#include "swf/swf_types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brv::flash {

class LecteurBits;

// One display-list command: PlaceObject 1 to 3 with what the tag gives and the rest left
// unset, or RemoveObject 1 or 2, of which only the depth counts.
struct Commande {
    bool retrait = false;
    std::uint16_t profondeur = 0;
    // False: a new object at that depth; true: the object already there is changed
    // (and replaced by another character when `caractere` is set).
    bool deplacer = false;
    std::optional<std::uint16_t> caractere;
    std::optional<Matrice> matrice;
    std::optional<TransformCouleur> couleurs;
    std::optional<std::string> nom;
    // The object masks the depths above it up to this one.
    std::optional<std::uint16_t> profondeurMasque;
    std::optional<bool> visible;
    // Where a morph shape stands between its start (0) and its end (65535).
    std::optional<std::uint16_t> ratio;
    // Set: the object's filters and blend mode become these.
    std::optional<std::vector<Filtre>> filtres;
    std::optional<ModeFusion> fusion;
    // The colour the object's bounding box is filled with under it (its alpha is not used).
    std::optional<Couleur> fondOpaque;
    // Set: whether the object is drawn as a bitmap of its own (cacheAsBitmap).
    std::optional<bool> enCache;
};

struct ImageChronologie {
    std::vector<Commande> commandes;
    // The frame's actions hold a stop: the playhead stays on this frame.
    bool arret = false;
};

// The frames of the root timeline or of a sprite; never empty once read.
struct Chronologie {
    std::vector<ImageChronologie> images;
};

// Body readers of the display-list tags; they throw DonneesInvalides on a cut record.
Commande lirePlaceObject(LecteurBits& l);
Commande lirePlaceObject2(LecteurBits& l, bool version3);
Commande lireRemoveObject(LecteurBits& l);
Commande lireRemoveObject2(LecteurBits& l);
// True when the action list of a DoAction tag holds a stop action (code 0x07).
bool contientArret(LecteurBits& l);

} // namespace brv::flash
