#pragma once

#include "preview/police_appareil.hpp"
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
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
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

    // A system font standing in for a device font of that name ("_sans", "_serif",
    // "_typewriter" or a family), at `taille` twips.
    static QFont policeSysteme(const flash::FormatTexte& f);

    // One laid-out line of an edit text: pieces in their format at their x, on a baseline.
    struct Piece {
        QString texte;
        flash::FormatTexte format;
        double x = 0;
    };
    struct Ligne {
        std::vector<Piece> pieces;
        double ligneBase = 0;
    };
    std::vector<Ligne> disposer(const flash::TexteEdition& t) const;

private:
    // A word with the spaces after it, in the format of its run, and its width.
    struct Mot {
        QString texte;
        flash::FormatTexte format;
        double l = 0;
    };
    // The field's paragraphs; `base` takes the field's own format.
    std::vector<flash::Paragraphe> paragraphes(const flash::TexteEdition& t, flash::FormatTexte& base) const;
    // A paragraph's words, `caracteres` counting what the field has laid out so far.
    std::vector<Mot> mots(const flash::TexteEdition& t, const flash::Paragraphe& par,
                          qsizetype& caracteres) const;
    // The words from `i` that fit on one line starting at `x`; `i` moves past them.
    Ligne couper(const flash::TexteEdition& t, const std::vector<Mot>& mots, std::size_t& i, double x,
                 double disponible) const;
    // Aligns a line and puts it on its baseline below `y`, which moves down past it. An empty
    // line takes the height of `vide`.
    void placer(const flash::TexteEdition& t, const flash::FormatTexte& vide, flash::Alignement alignement,
                double gauche, double disponible, double& y, Ligne& ligne) const;
    const flash::Police* policeNommee(const std::string& nom, bool gras, bool italique) const;
    // The face a run of an edit text is drawn with: the movie's embedded glyphs when the field
    // asks for them, otherwise a system font taken as a device font.
    struct Face {
        const flash::Police* embarquee = nullptr;
        const PoliceAppareil* appareil = nullptr;
    };
    const flash::Police* policeDessinee(const flash::TexteEdition& t, const flash::FormatTexte& f) const;
    Face face(const flash::TexteEdition& t, const flash::FormatTexte& f) const;
    const PoliceAppareil& policeAppareil(const flash::FormatTexte& f) const;
    // A character's advance in whole twips, as the player steps from glyph to glyph.
    double avance(const Face& face, QChar c, const flash::FormatTexte& f) const;
    double largeur(const QString& s, const flash::FormatTexte& f, const Face& face) const;
    // Heights above and below the baseline, whole twips.
    std::pair<double, double> hauteurs(const Face& face, const flash::FormatTexte& f) const;
    // The glyphs of one laid-out piece of an edit text, or of one line of a static text.
    RunGlyphes runPiece(const Piece& piece, const Face& face, double ligneBase, const QTransform& tr,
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
    // Device fonts by family and style, opened when first used, and by the name and style a
    // movie asks for.
    mutable std::unordered_map<QString, std::unique_ptr<PoliceAppareil>> policesAppareil_;
    mutable std::unordered_map<std::string, const PoliceAppareil*> policesParNom_;
};

} // namespace brv
