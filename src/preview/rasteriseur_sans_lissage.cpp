// Painting without anti-aliasing, by the reference player's rules: fills, strokes and glyphs
// cut into chords and filled by pixel centres (remplissage_sans_lissage), strokes outlined by
// its stroker (trait_sans_lissage), bitmaps sampled without smoothing, masks as the pixels so
// painted. What those rules do not cover is painted by Qt without anti-aliasing.
#include "preview/matrice_twips.hpp"
#include "preview/peinture_image.hpp"
#include "preview/plume_trait.hpp"
#include "preview/rasteriseur.hpp"

#include <deque>

namespace brv {

namespace {

class RasteriseurSansLissage final : public Rasteriseur {
public:
    void preparer(QPainter& p) const override { p.setRenderHint(QPainter::Antialiasing, false); }
    double poussee() const override { return kPousseeLiens; }
    bool lisse() const override { return false; }

    void remplir(QPainter& p, const FormeDessinable::Remplissage& r, const QTransform& t,
                 const flash::TransformCouleur& c, Peintures& peintures) const override {
        const bool image = r.style.type == flash::TypeRemplissage::image;
        p.setPen(Qt::NoPen);
        p.setRenderHint(QPainter::SmoothPixmapTransform, !image || r.style.lisse);
        if (!image) {
            const auto radiale = peintures.radiale(p.device(), r, c, t);
            remplirPolygones(p, r.polygones(), r.chemin.fillRule(), sansPoussee(t),
                             surDevice(radiale ? *radiale : peintures.brosse(r.style, c), t));
            return;
        }
        // Without smoothing a bitmap fill takes, as on the player's hardware, the texel each
        // pixel's centre falls in; a bitmap drawn once extends its edge pixels beyond itself.
        const QImage* im = peintures.images().image(r.style.image);
        const QTransform m = qtransformation(r.style.matrice) * sansPoussee(t);
        if (!r.style.lisse && im != nullptr && m.isInvertible()) {
            remplirPolygonesImage(p, r.polygones(), r.chemin.fillRule(), sansPoussee(t), recolorer(*im, c),
                                  m.inverted(), r.style.repete);
            return;
        }
        Rasteriseur::remplir(p, r, t, c, peintures);
    }

    void tracer(QPainter& p, const FormeDessinable::Trait& tr, const QTransform& t, QPen pen,
                double largeurMaxPixels) const override {
        if (!traitDuLecteur(tr.style, t, largeurMaxPixels)) {
            Rasteriseur::tracer(p, tr, t, std::move(pen), largeurMaxPixels);
            return;
        }
        remplirPolygones(p, tr.contour(), Qt::WindingFill, sansPoussee(t), surDevice(pen.brush(), t));
    }

    // Each glyph is a shape of its own to the player: its chords in the font's units, placed by
    // a matrix composed as the player composes it.
    std::size_t remplirGlyphes(QPainter& p, const RunGlyphes& run) const override {
        std::size_t cout = 0;
        for (const RunGlyphes::Glyphe& g : run.glyphes) {
            const QTransform m =
                composerEnTwips(run.m, flash::Matrice{g.e, 0, 0, g.e, g.x, g.y}, kPousseeLiens);
            cout += static_cast<std::size_t>(g.contour->elementCount()) +
                    remplirPolygones(p, g.polygones(), Qt::WindingFill, sansPoussee(m), run.couleur);
        }
        if (!run.autres.isEmpty()) {
            p.setTransform(run.m);
            p.setPen(Qt::NoPen);
            p.setBrush(run.couleur);
            p.drawPath(run.autres);
        }
        return cout;
    }

    // A mask without anti-aliasing: the pixels the player would paint for its shapes.
    void masquer(QPainter& p, const std::vector<ElementMasque>& elements,
                 const ContexteRendu& contexte) const override {
        std::deque<std::vector<Polygone>> textes;
        QRegion region;
        for (const PieceMasque& piece : piecesMasque(elements, kPousseeLiens, textes))
            region |= regionPolygones(*piece.polygones, piece.regle, piece.t,
                                      static_cast<int>(contexte.hauteurDevice));
        const QTransform monde = p.worldTransform();
        p.setWorldTransform(QTransform());
        p.setClipRegion(region, Qt::IntersectClip);
        p.setWorldTransform(monde);
    }
};

} // namespace

const Rasteriseur& rasteriseurSansLissage() {
    static const RasteriseurSansLissage sansLissage;
    return sansLissage;
}

} // namespace brv
