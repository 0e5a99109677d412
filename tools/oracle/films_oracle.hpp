#pragma once

#include "swf/movie.hpp"
#include "swf/text.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// What every generator of movies for the second player shares.
namespace brv::oracle {

// Writes `film` as <dossier>/<nom>.swf; a write that does not go through stops the generator.
inline void ecrireFilm(const std::filesystem::path& dossier, const std::string& nom, const swf::Movie& film) {
    const auto chemin = dossier / (nom + ".swf");
    std::ofstream f(chemin, std::ios::binary);
    f << film.bytes();
    f.close();
    if (!f) throw std::runtime_error("écriture impossible : " + chemin.string());
}

// A bordered, multiline, word-wrapped edit text of that size in the embedded face `police`.
inline swf::EditText champTexte(std::uint16_t police, int largeur, int hauteur, std::string texte,
                                bool html) {
    swf::EditText t;
    t.bounds = {0, swf::twips(largeur), 0, swf::twips(hauteur)};
    t.text = std::move(texte);
    t.html = html;
    t.multiline = true;
    t.wordWrap = true;
    t.border = true;
    t.fontId = police;
    t.heightTwips = 240;
    return t;
}

} // namespace brv::oracle
