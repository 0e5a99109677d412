#pragma once

#include "swf/swf_texte.hpp"
#include "swf/swf_types.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brv::flash {

// The character format of a piece of edit text.
struct FormatTexte {
    std::string police;  // face name
    double taille = 240; // em size, twips
    Couleur couleur{0, 0, 0, 255};
    bool gras = false, italique = false, souligne = false;
    double espacement = 0; // letter spacing, twips added after each character
    bool operator==(const FormatTexte&) const = default;
};

struct MorceauTexte {
    std::string texte; // UTF-8
    FormatTexte format;
};

// Where a paragraph's lines go besides their alignment, twips: the field's own layout unless
// <textformat> says otherwise.
struct FormatParagraphe {
    double margeGauche = 0, margeDroite = 0;
    double retrait = 0;     // the first line's, from the left margin
    double retraitBloc = 0; // every line's
    double interligne = 0;  // below each line
    bool operator==(const FormatParagraphe&) const = default;
};

// A line of its own: a paragraph, or the part of one after a line break.
struct Paragraphe {
    Alignement alignement = Alignement::gauche;
    FormatParagraphe disposition;
    bool liste = false; // a list item's line, indented
    bool puce = false;  // a list item's first line, which starts with a bullet
    std::vector<MorceauTexte> morceaux;
};

// The HTML subset edit texts use: <p align>, <font color size face letterspacing>, <b>, <i>,
// <u>, <br>, <li>, <textformat leading indent blockindent leftmargin rightmargin>, character entities;
// other tags are ignored and their text kept.
std::vector<Paragraphe> lireHtml(std::string_view html, const FormatTexte& base, Alignement alignement,
                                 const FormatParagraphe& disposition = {});
// Plain text: each line break starts a paragraph.
std::vector<Paragraphe> lireTexteSimple(std::string_view texte, const FormatTexte& base,
                                        Alignement alignement, const FormatParagraphe& disposition = {});

// Movies before version 6 hold texts in the Windows code page: those become UTF-8 here.
std::string versUtf8(std::string_view texte, int versionFilm);

} // namespace brv::flash
