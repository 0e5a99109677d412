/*
 * Turns static and edit texts into glyph runs that the rasteriser fills. Font outlines are built
 * once at construction, and the runs point into them; the polygons are cut on first request and
 * then kept. A static text yields one run for each line under its own matrix, while an edit text
 * is laid out first, then drawn piece by piece inside its frame. The silhouette used for masks
 * takes a separate way, with plain paths or a rectangle instead of runs.
 */
#include "preview/texte_film.hpp"

#include "preview/matrice_twips.hpp"
#include "preview/peinture_unie.hpp"

#include "preview/remplissage_sans_lissage.hpp"

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// Joins a glyph's contours into one path under the winding rule, so a contour's direction decides
// whether it fills or cuts a hole. An empty contour is skipped because it has no first segment to
// start from.
QPainterPath cheminGlyphe(const flash::Glyphe& g) {
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    for (const auto& contour : g.contours) {
        if (contour.empty()) continue;
        chemin.moveTo(contour.front().depart.x, contour.front().depart.y);
        for (const auto& s : contour) {
            if (s.courbe)
                chemin.quadTo(s.controle.x, s.controle.y, s.arrivee.x, s.arrivee.y);
            else
                chemin.lineTo(s.arrivee.x, s.arrivee.y);
        }
        chemin.closeSubpath();
    }
    return chemin;
}

} // namespace

// The library is held by reference and must outlive this object. Each font's outlines keep the
// order of its glyph list, so a glyph index from a text selects its path directly.
TextesFilm::TextesFilm(const flash::Bibliotheque& caracteres)
    : caracteres_(caracteres), disposition_(caracteres) {
    caracteres.pourChaque<flash::Police>([this](std::uint16_t id, const flash::Police& police) {
        auto& chemins = glyphes_[id];
        for (const auto& g : police.glyphes)
            chemins.push_back(cheminGlyphe(g));
    });
}

bool TextesFilm::possede(std::uint16_t id) const {
    return caracteres_.trouver<flash::TexteStatique>(id) != nullptr ||
           caracteres_.trouver<flash::TexteEdition>(id) != nullptr;
}

QPainterPath TextesFilm::cheminStatique(const flash::TexteStatique& t, const flash::LigneTexte& l) const {
    (void)t;
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    const auto* police = caracteres_.trouver<flash::Police>(l.police);
    const auto glyphes = glyphes_.find(l.police);
    if (police == nullptr || glyphes == glyphes_.end()) return chemin;
    // Scale from font units to the text's units: a height of 2048 with 1024 units per em gives 2,
    // so the outline point (100, -50) lands at (pos.x + 200, l.y - 100).
    const double e = l.hauteur / police->unitesParEm;
    for (const auto& pos : l.glyphes) {
        // An index past the font's glyph list is passed over and the rest of the line is still
        // built.
        if (pos.glyphe >= glyphes->second.size()) continue;
        const QTransform g(e, 0, 0, e, pos.x, l.y);
        chemin.addPath(g.map(glyphes->second[pos.glyphe]));
    }
    return chemin;
}

std::size_t TextesFilm::dessiner(QPainter& p, const Rasteriseur& r, std::uint16_t id, const QTransform& t,
                                 const flash::TransformCouleur& c) const {
    // Edit texts are looked up first; an id that names neither kind of text costs 0 and draws
    // nothing.
    if (const auto* e = caracteres_.trouver<flash::TexteEdition>(id)) return dessinerEdition(p, r, *e, t, c);
    const auto* it = caracteres_.trouver<flash::TexteStatique>(id);
    if (it == nullptr) return 0;
    const auto& texte = *it;
    const QTransform m = composerEnTwips(t, texte.matrice, r.poussee());
    std::size_t cout = 0;
    for (const auto& ligne : texte.lignes)
        cout += r.remplirGlyphes(p, runStatique(ligne, m, qcouleur(ligne.couleur, c)));
    return cout;
}

// An unknown font gives a run without glyphs. The run borrows outlines from glyphes_ and its
// callbacks capture this object, so it must not outlive it.
RunGlyphes TextesFilm::runStatique(const flash::LigneTexte& l, const QTransform& m,
                                   const QColor& couleur) const {
    RunGlyphes run{m, couleur, {}, {}};
    const auto* police = caracteres_.trouver<flash::Police>(l.police);
    const auto glyphes = glyphes_.find(l.police);
    if (police == nullptr || glyphes == glyphes_.end()) return run;
    const double e = l.hauteur / police->unitesParEm;
    for (const auto& pos : l.glyphes) {
        if (pos.glyphe >= glyphes->second.size()) continue;
        run.glyphes.push_back({&glyphes->second[pos.glyphe], e, static_cast<double>(pos.x),
                               static_cast<double>(l.y),
                               [this, id = l.police, g = pos.glyphe]() -> const std::vector<Polygone>& {
                                   return polygonesGlyphe(id, g);
                               }});
    }
    return run;
}

const std::vector<Polygone>& TextesFilm::polygonesGlyphe(std::uint16_t police, std::uint32_t glyphe) const {
    // Font and glyph share one key, the font in the upper half: font 3, glyph 5 gives 0x300000005.
    // References to unordered_map elements survive later insertions, so a returned list stays
    // valid as the cache grows.
    const std::uint64_t cle = (std::uint64_t{police} << 32) | glyphe;
    if (const auto it = polygonesGlyphes_.find(cle); it != polygonesGlyphes_.end()) return it->second;
    return polygonesGlyphes_.emplace(cle, aplatirCommeLeLecteur(glyphes_.at(police)[glyphe], 20))
        .first->second;
}

QPainterPath TextesFilm::silhouette(std::uint16_t id) const {
    QPainterPath chemin;
    if (const auto* e = caracteres_.trouver<flash::TexteEdition>(id)) {
        // An auto-sized field has to be laid out before its frame is known; another uses its
        // stored limits. Either way the whole rectangle counts, not the letters.
        const auto r = e->tailleAuto ? disposition_.cadre(*e, disposition_.disposer(*e)) : e->limites;
        chemin.addRect(r.xMin, r.yMin, r.largeur(), r.hauteur());
        return chemin;
    }
    const auto* it = caracteres_.trouver<flash::TexteStatique>(id);
    if (it == nullptr) return chemin;
    const auto& m = it->matrice;
    // The text's own matrix is applied here, which leaves the silhouette in the space where the
    // caller's placement starts.
    const QTransform q(m.a, m.b, m.c, m.d, m.tx, m.ty);
    for (const auto& ligne : it->lignes)
        chemin.addPath(q.map(cheminStatique(*it, ligne)));
    return chemin;
}

std::size_t TextesFilm::dessinerEdition(QPainter& p, const Rasteriseur& r, const flash::TexteEdition& t,
                                        const QTransform& tr, const flash::TransformCouleur& c) const {
    p.setTransform(tr);
    const auto lignes = disposition_.disposer(t);
    const flash::Rect limites = disposition_.cadre(t, lignes);
    const QRectF cadre(limites.xMin, limites.yMin, limites.largeur(), limites.hauteur());
    // The border is painted before the clip is set, since its right and bottom lines lie outside
    // the frame and would be cut off.
    if (t.bordure) {
        p.setPen(Qt::NoPen);
        p.setBrush(qcouleur({255, 255, 255, 255}, c));
        p.drawRect(cadre);
        QPen plume(qcouleur({0, 0, 0, 255}, c));
        // A cosmetic pen stays one pixel wide whatever the scale of the transform.
        plume.setCosmetic(true);
        p.setPen(plume);
        p.setBrush(Qt::NoBrush);
        // Up to TxScale there is no rotation or shear, so the frame maps to an upright rectangle
        // on the device; other transforms use the pen on the transformed frame.
        if (tr.type() <= QTransform::TxScale) {
            // The one-pixel border runs through the pixels the bounds start in, so the right
            // and bottom lines lie just outside the bounds (a field of 5 pixels is 6 wide); it is
            // drawn as a line round the field that leaves its closing corner, bottom right, out.
            const QRectF d = tr.mapRect(cadre);
            const int x0 = static_cast<int>(std::lround(d.left())),
                      y0 = static_cast<int>(std::lround(d.top()));
            const int x1 = static_cast<int>(std::lround(d.right())),
                      y1 = static_cast<int>(std::lround(d.bottom()));
            p.setTransform(QTransform());
            p.setPen(Qt::NoPen);
            p.setBrush(plume.color());
            // With corners (10, 10) and (15, 13), the top covers x 10 to 15, the left y 10 to 13,
            // the right y 10 to 12 and the bottom x 10 to 14, leaving (15, 13) unpainted.
            p.drawRect(QRect(x0, y0, x1 - x0 + 1, 1));
            p.drawRect(QRect(x0, y0, 1, y1 - y0 + 1));
            p.drawRect(QRect(x1, y0, 1, y1 - y0));
            p.drawRect(QRect(x0, y1, x1 - x0, 1));
            p.setBrush(Qt::NoBrush);
            // The clip rectangle set below is in the text's units, so the text's transform has to
            // be back in place.
            p.setTransform(tr);
        } else {
            p.drawRect(cadre);
        }
    }
    p.save();
    // Intersecting keeps a clip already set by the caller; the save and restore around it confine
    // the narrowing to this field's glyphs.
    p.setClipRect(cadre, Qt::IntersectClip);
    std::size_t cout = 0;
    for (const auto& ligne : lignes) {
        if (!ligne.puce.glyphes.empty())
            cout += r.remplirGlyphes(
                p, runPiece(ligne.puce, ligne.ligneBase, tr, qcouleur(ligne.puce.format.couleur, c)));
        for (const auto& piece : ligne.pieces)
            cout +=
                r.remplirGlyphes(p, runPiece(piece, ligne.ligneBase, tr, qcouleur(piece.format.couleur, c)));
    }
    p.restore();
    return cout;
}

// Each glyph is placed at whole twips on the baseline, its em scaled to the run's size.
RunGlyphes TextesFilm::runPiece(const DispositionTexte::Piece& piece, double ligneBase, const QTransform& tr,
                                const QColor& couleur) const {
    RunGlyphes run{tr, couleur, {}, {}};
    for (const DispositionTexte::Glyphe& g : piece.glyphes) {
        // Starts without an outline; a glyph that neither branch fills in is dropped at the end of
        // the loop.
        RunGlyphes::Glyphe glyphe{nullptr, 1, g.x, ligneBase, {}};
        if (g.appareil != nullptr && piece.appareil != nullptr) {
            glyphe.contour = &g.appareil->contour;
            glyphe.e = piece.format.taille / piece.appareil->unitesParEm();
            glyphe.polygones = [appareil = piece.appareil,
                                u = g.caractere]() -> const std::vector<Polygone>& {
                return appareil->polygones(u);
            };
        } else if (g.embarquee != nullptr) {
            // The font must be one registered by the constructor, because at() throws on an
            // unknown id.
            glyphe.contour = &glyphes_.at(g.embarquee->id)[g.indice];
            glyphe.e = piece.format.taille / g.embarquee->unitesParEm;
            glyphe.polygones = [this, id = g.embarquee->id,
                                indice = g.indice]() -> const std::vector<Polygone>& {
                return polygonesGlyphe(id, indice);
            };
        }
        // Glyphs with an empty outline, as a space usually has, add nothing to the run; their
        // advance is already in the positions of the others.
        if (glyphe.contour != nullptr && !glyphe.contour->isEmpty()) run.glyphes.push_back(std::move(glyphe));
    }
    // In twips, 20 to a pixel: with the baseline at 400 the underline spans 420 to 440, one pixel
    // thick and one pixel below, over the piece's full width, spaces included.
    if (piece.format.souligne) run.autres.addRect(piece.x, ligneBase + 20, piece.fin - piece.x, 20);
    return run;
}

} // namespace brv
