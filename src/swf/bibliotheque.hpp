#pragma once

#include "swf/swf_boutons.hpp"
#include "swf/swf_chronologie.hpp"
#include "swf/swf_formes.hpp"
#include "swf/swf_images.hpp"
#include "swf/swf_texte.hpp"

#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

namespace brv::flash {

// A sprite's own timeline, told apart from the root's.
struct Sprite {
    Chronologie chronologie;
};

// Every kind of character a movie defines. Characters share one id space: an id names one
// character, whatever its kind, and a later definition replaces an earlier one.
using Caractere =
    std::variant<Forme, MorpheForme, Sprite, TexteStatique, TexteEdition, Bouton, ImageBitmap, Police>;

// The characters of one movie by id, each held once as the variant of its kind.
class Bibliotheque {
public:
    void definir(std::uint16_t id, Caractere c) { caracteres_.insert_or_assign(id, std::move(c)); }

    const Caractere* caractere(std::uint16_t id) const {
        const auto it = caracteres_.find(id);
        return it == caracteres_.end() ? nullptr : &it->second;
    }
    // The character `id` when it is of kind T; null otherwise.
    template <class T> const T* trouver(std::uint16_t id) const {
        const Caractere* c = caractere(id);
        return c == nullptr ? nullptr : std::get_if<T>(c);
    }
    template <class T> T* trouver(std::uint16_t id) {
        const auto it = caracteres_.find(id);
        return it == caracteres_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // Calls f(id, character) for each character of kind T.
    template <class T, class F> void pourChaque(F&& f) const {
        for (const auto& [id, c] : caracteres_)
            if (const T* t = std::get_if<T>(&c)) f(id, *t);
    }
    std::size_t taille() const { return caracteres_.size(); }

    // The JPEG tables that DefineBits images share.
    std::vector<std::uint8_t> tablesJpeg;

private:
    std::unordered_map<std::uint16_t, Caractere> caracteres_;
};

} // namespace brv::flash
