#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brv {

// A page's movie carries its flag in its name: ".swf" when learners may open it, ".swx" when
// the page is disabled. Every name of a page movie is made and recognised here.

inline constexpr std::string_view extensionActive = ".swf";
inline constexpr std::string_view extensionDesactivee = ".swx";

// The movie name of `fichier` (as the catalogue gives it) for a page with flag `active`.
inline std::string nomFilm(std::string_view fichier, std::uint8_t active) {
    std::string nom(fichier);
    nom += active != 0 ? extensionActive : extensionDesactivee;
    return nom;
}

// True when `nom` is a page movie's name: something, then ".swf" or ".swx", letter case as written.
inline bool estNomFilm(std::string_view nom) {
    return nom.size() > extensionActive.size() &&
           (nom.ends_with(extensionActive) || nom.ends_with(extensionDesactivee));
}

// The page's fichier a movie name stands for (estNomFilm(nom) holds).
inline std::string_view fichierDuFilm(std::string_view nom) {
    return nom.substr(0, nom.size() - extensionActive.size());
}

} // namespace brv
