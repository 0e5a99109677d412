#pragma once

#include "preview/disposition_texte.hpp"
#include "preview/rasteriseur.hpp"
#include "preview/remplissage_sans_lissage.hpp"
#include "swf/bibliotheque.hpp"
#include "swf/swf_html.hpp"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brv {

// Draws the texts of one movie: static texts with their embedded glyphs, and edit texts laid
// out line by line, with embedded glyphs or with the closest system font.
class TextesFilm {
public:
    explicit TextesFilm(const flash::Bibliotheque& caracteres);

    bool possede(std::uint16_t id) const;
    // Draws text `id` placed by `t` (its own units, twips, to device pixels) as glyph runs
    // through the rasteriser; returns the path elements drawn, the cost counted by the painter.
    std::size_t dessiner(QPainter& p, const Rasteriseur& r, std::uint16_t id, const QTransform& t,
                         const flash::TransformCouleur& c) const;
    // The area a text covers, for masks.
    QPainterPath silhouette(std::uint16_t id) const;

private:
    // The glyphs of one laid-out piece of an edit text, or of one line of a static text.
    RunGlyphes runPiece(const DispositionTexte::Piece& piece, double ligneBase, const QTransform& tr,
                        const QColor& couleur) const;
    RunGlyphes runStatique(const flash::LigneTexte& l, const QTransform& m, const QColor& couleur) const;
    QPainterPath cheminStatique(const flash::TexteStatique& t, const flash::LigneTexte& l) const;
    // A glyph's chords as the player cuts them (in font units), built when first drawn.
    const std::vector<Polygone>& polygonesGlyphe(std::uint16_t police, std::uint32_t glyphe) const;
    std::size_t dessinerEdition(QPainter& p, const Rasteriseur& r, const flash::TexteEdition& t,
                                const QTransform& tr, const flash::TransformCouleur& c) const;

    const flash::Bibliotheque& caracteres_;
    // Glyph outlines of each font, in font units.
    std::unordered_map<std::uint16_t, std::vector<QPainterPath>> glyphes_;
    mutable std::unordered_map<std::uint64_t, std::vector<Polygone>> polygonesGlyphes_;
    DispositionTexte disposition_;
};

} // namespace brv
