#pragma once

#include "preview/police_appareil.hpp"
#include "swf/bibliotheque.hpp"
#include "swf/swf_html.hpp"

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brv {

// Lays out the text of an edit text field: which face each character is drawn with, where each
// glyph goes, line after line, by the field's flags and the formats of its runs. Plain logic on
// the movie's fonts and the system's stand-ins for device fonts; drawing is TextesFilm's.
class DispositionTexte {
public:
    explicit DispositionTexte(const flash::Bibliotheque& caracteres);

    // The faces a run is drawn with: the movie's embedded faces of the run's name and style, each
    // character from the first that holds it; or a system font taken as a device font.
    struct Face {
        std::vector<const flash::Police*> embarquees;
        const PoliceAppareil* appareil = nullptr;
    };

    // One character where the layout put it: its origin on the baseline (the field's twips), and
    // the glyph that draws it, if its face has one.
    struct Glyphe {
        char16_t caractere = 0;
        double x = 0;
        double avance = 0;
        const flash::Police* embarquee = nullptr; // with `indice`, the embedded glyph
        std::uint32_t indice = 0;
        const PoliceAppareil::Glyphe* appareil = nullptr;
        bool dessine() const { return embarquee != nullptr || appareil != nullptr; }
    };
    // Characters of one format, one after the other on a line.
    struct Piece {
        QString texte;
        flash::FormatTexte format;
        double x = 0;                             // where its first character starts
        double fin = 0;                           // where the advance of its last one ends
        const PoliceAppareil* appareil = nullptr; // the device font it is drawn with, if any
        std::vector<Glyphe> glyphes;
    };
    struct Ligne {
        std::vector<Piece> pieces;
        Piece puce; // a list item's bullet, no character of the text; no glyph when none
        double ligneBase = 0;
        double bas = 0;    // where its descent ends
        double besoin = 0; // the inner width of field it needs, margins included
    };
    std::vector<Ligne> disposer(const flash::TexteEdition& t) const;
    // The bounds a field shows: its own, or, when it sizes itself to its text, from its left
    // and top edges to its text's width (if it does not wrap) and height.
    flash::Rect cadre(const flash::TexteEdition& t, const std::vector<Ligne>& lignes) const;

    // A system font standing in for a device font of that name ("_sans", "_serif",
    // "_typewriter" or a family), at `taille` twips.
    static QFont policeSysteme(const flash::FormatTexte& f);

    // The field's paragraphs; `base` takes the field's own format.
    std::vector<flash::Paragraphe> paragraphes(const flash::TexteEdition& t, flash::FormatTexte& base) const;

private:
    // One character with its format, face and advance, before lines are made.
    struct Caractere {
        QChar c;
        const flash::FormatTexte* format;
        const Face* face;
        Glyphe glyphe;
    };
    const Face& face(const flash::TexteEdition& t, const flash::FormatTexte& f) const;
    const PoliceAppareil& policeAppareil(const flash::FormatTexte& f) const;
    // The glyph and advance of `c` in `face`, its advance in whole twips as the player steps.
    Glyphe glyphe(const Face& face, QChar c, const flash::FormatTexte& f) const;
    // Heights above and below the baseline, whole twips.
    std::pair<double, double> hauteurs(const Face& face, const flash::FormatTexte& f) const;
    // The lines of `t` in an inner width of `largeurChamp` twips.
    std::vector<Ligne> disposerDans(const flash::TexteEdition& t, double largeurChamp) const;
    void ligne(const flash::TexteEdition& t, const flash::Paragraphe& par, const std::vector<Caractere>& cs,
               std::size_t debut, std::size_t fin, bool derniere, double gauche, double retrait,
               double disponible, const flash::FormatTexte& vide, double& y,
               std::vector<Ligne>& lignes) const;

    const flash::Bibliotheque& caracteres_;
    // The movie's fonts with glyphs by their name, letter case aside, in the order of their ids.
    std::unordered_map<QString, std::vector<const flash::Police*>> parNom_;
    mutable std::unordered_map<std::string, Face> faces_;
    // Device fonts by family and style, opened when first used, and by the name and style a
    // movie asks for.
    mutable std::unordered_map<QString, std::unique_ptr<PoliceAppareil>> policesAppareil_;
    mutable std::unordered_map<std::string, const PoliceAppareil*> policesParNom_;
};

} // namespace brv
