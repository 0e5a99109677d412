#include "preview/rasteriseur.hpp"

#include "preview/matrice_twips.hpp"
#include "preview/peinture_image.hpp"
#include "preview/peinture_unie.hpp"
#include "preview/plume_trait.hpp"
#include "preview/trait_sans_lissage.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

namespace brv {

const Rasteriseur& rasteriseurSansLissage();

namespace {

// Beyond this many pixels a smoothed mask is not sampled but drawn as a smoothed outline.
constexpr double kPixelsEchantillonnes = 4 * 1024 * 1024;
// Beyond this many pixels a smoothed stroke or bitmap is left to Qt rather than sampled.
constexpr double kPixelsFormeEchantillonnes = 1024 * 1024;

// Qt's smoothed painting, which the player's rules without anti-aliasing build on.
class RasteriseurLisse final : public Rasteriseur {
public:
    void preparer(QPainter& p) const override { p.setRenderHint(QPainter::Antialiasing, true); }
    double poussee() const override { return 0; }
    bool lisse() const override { return true; }

    // A bitmap drawn once, with anti-aliasing, as the player draws it: each pixel of its fill
    // painted in the share of its four samples inside, the bitmap clamped to its edge.
    void remplir(QPainter& p, const FormeDessinable::Remplissage& r, const QTransform& t,
                 const flash::TransformCouleur& c, Peintures& peintures) const override {
        const bool image = r.style.type == flash::TypeRemplissage::image;
        const QImage* bordee = image ? peintures.images().imageBordee(r.style.image) : nullptr;
        const QTransform m = qtransformation(r.style.matrice);
        const QRectF cadre = t.mapRect(r.chemin.controlPointRect());
        if (!image || r.style.repete || bordee == nullptr || !m.isInvertible() ||
            !(cadre.width() * cadre.height() <= kPixelsFormeEchantillonnes)) {
            Rasteriseur::remplir(p, r, t, c, peintures);
            return;
        }
        const std::vector<Polygone> polygones =
            aplatirCommeLeLecteur(cheminImageUnique(r.chemin, r.style, peintures.images()), 20);
        const std::vector<PieceMasque> pieces = {{&polygones, r.chemin.fillRule(), t}};
        const QRect zone = zoneEchantillonnee(p, pieces);
        if (zone.isEmpty()) return;
        p.setPen(Qt::NoPen);
        p.setRenderHint(QPainter::SmoothPixmapTransform, r.style.lisse);
        p.setBrush(surDevice(brosseImage(*bordee, QTransform::fromTranslate(-1, -1) * m, c), t));
        p.setTransform(QTransform());
        p.drawPath(cheminQuatreEchantillons(pieces, zone));
        p.setTransform(t);
    }

    // A stroke with anti-aliasing, as the player draws it: outlined by its stroker on the device
    // at the pen's even width, then each pixel painted in the share of its four samples inside.
    void tracer(QPainter& p, const FormeDessinable::Trait& tr, const QTransform& t, QPen pen,
                double largeurMaxPixels) const override {
        const double largeur = largeurLissee(tr.style, pen, t, largeurMaxPixels);
        const QRectF cadre =
            t.mapRect(tr.chemin.controlPointRect()).adjusted(-largeur, -largeur, largeur, largeur);
        if (!(largeur > 0) || !(cadre.width() * cadre.height() <= kPixelsFormeEchantillonnes)) {
            Rasteriseur::tracer(p, tr, t, std::move(pen), largeurMaxPixels);
            return;
        }
        const std::vector<Polygone> contour =
            contourTrait((t * QTransform::fromScale(20, 20)).map(tr.chemin), largeur, tr.style.extremite,
                         tr.style.jointure, tr.style.limiteOnglet);
        // The stroker's outline comes back in the units of the path it was given.
        const std::vector<PieceMasque> pieces = {
            {&contour, Qt::WindingFill, QTransform::fromScale(0.05, 0.05)}};
        const QRect zone = zoneEchantillonnee(p, pieces);
        if (zone.isEmpty()) return;
        p.setTransform(QTransform());
        p.setPen(Qt::NoPen);
        p.setBrush(surDevice(pen.brush(), t));
        p.drawPath(cheminQuatreEchantillons(pieces, zone));
        p.setTransform(t);
    }

    // A mask with anti-aliasing: the share of each pixel's four samples it covers, as a path for a
    // smoothed clip (see cheminQuatreEchantillons).
    void masquer(QPainter& p, const std::vector<ElementMasque>& elements,
                 const ContexteRendu&) const override {
        std::deque<std::vector<Polygone>> textes;
        const std::vector<PieceMasque> pieces = piecesMasque(elements, 0, textes);
        const QRect zone = zoneEchantillonnee(p, pieces);
        const QTransform monde = p.worldTransform();
        p.setWorldTransform(QTransform());
        if (static_cast<double>(zone.width()) * zone.height() > kPixelsEchantillonnes)
            p.setClipPath(silhouette(elements), Qt::IntersectClip);
        else
            p.setClipPath(zone.isEmpty() ? QPainterPath() : cheminQuatreEchantillons(pieces, zone),
                          Qt::IntersectClip);
        p.setWorldTransform(monde);
    }

private:
    // Only what lies on the device and within the clip in force can show.
    static QRect zoneEchantillonnee(const QPainter& p, const std::vector<PieceMasque>& pieces) {
        constexpr double kLoin = 1 << 24; // beyond any device, and still exact as an int
        double x0 = kLoin, y0 = kLoin, x1 = -kLoin, y1 = -kLoin;
        for (const PieceMasque& piece : pieces)
            for (const Polygone& polygone : *piece.polygones)
                for (const QPointF& point : polygone) {
                    const QPointF q = piece.t.map(point);
                    x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y()), x1 = std::max(x1, q.x()),
                    y1 = std::max(y1, q.y());
                }
        if (!(x0 <= x1 && y0 <= y1)) return {};
        x0 = std::max(x0, -kLoin), y0 = std::max(y0, -kLoin), x1 = std::min(x1, kLoin),
        y1 = std::min(y1, kLoin);
        QRect zone = QRectF(QPointF(x0, y0), QPointF(x1, y1)).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (const QPaintDevice* device = p.device()) zone &= QRect(0, 0, device->width(), device->height());
        if (p.hasClipping()) zone &= p.deviceTransform().mapRect(p.clipBoundingRect()).toAlignedRect();
        return zone;
    }

    // A smoothed outline of the elements, when sampling would cost too much.
    static QPainterPath silhouette(const std::vector<ElementMasque>& elements) {
        QPainterPath chemin;
        chemin.setFillRule(Qt::WindingFill);
        for (const ElementMasque& e : elements)
            chemin.addPath(e.t.map(e.forme != nullptr ? e.forme->silhouette() : e.texte));
        return chemin;
    }
};

} // namespace

const Rasteriseur& rasteriseurPour(Qualite qualite) {
    static const RasteriseurLisse lisse;
    return qualite == Qualite::haute ? static_cast<const Rasteriseur&>(lisse) : rasteriseurSansLissage();
}

// Qt keeps, inside each path it draws, a converted copy as large as the path itself, for
// the next time. Shapes are drawn again from the cache instead, so they are drawn from a
// private copy of the path and the converted one goes with it.
void tracerCopie(QPainter& p, const QPainterPath& chemin) {
    if (chemin.isEmpty()) {
        p.drawPath(chemin);
        return;
    }
    QPainterPath copie = chemin;
    const QPainterPath::Element premier = copie.elementAt(0);
    copie.setElementPositionAt(0, premier.x, premier.y);
    p.drawPath(copie);
}

std::vector<PieceMasque> piecesMasque(const std::vector<ElementMasque>& elements, double poussee,
                                      std::deque<std::vector<Polygone>>& textes) {
    std::vector<PieceMasque> pieces;
    for (const ElementMasque& e : elements) {
        const QTransform juste = poussee > 0 ? sansPoussee(e.t) : e.t;
        if (e.forme == nullptr) {
            const QPainterPath chemin = juste.map(e.texte);
            textes.push_back(aplatirCommeLeLecteur(chemin, 1));
            pieces.push_back({&textes.back(), chemin.fillRule(), QTransform()});
            continue;
        }
        for (const auto& groupe : e.forme->groupes)
            for (const auto& r : groupe.remplissages)
                pieces.push_back({&r.polygones(), r.chemin.fillRule(), juste});
    }
    return pieces;
}

void Rasteriseur::remplir(QPainter& p, const FormeDessinable::Remplissage& r, const QTransform& t,
                          const flash::TransformCouleur& c, Peintures& peintures) const {
    const bool image = r.style.type == flash::TypeRemplissage::image;
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::SmoothPixmapTransform, !image || r.style.lisse);
    if (image && !r.style.repete) {
        const QImage* bordee = peintures.images().imageBordee(r.style.image);
        const QTransform m = qtransformation(r.style.matrice);
        p.setBrush(bordee != nullptr && m.isInvertible()
                       ? brosseImage(*bordee, QTransform::fromTranslate(-1, -1) * m, c)
                       : peintures.brosse(r.style, c));
        tracerCopie(p, cheminImageUnique(r.chemin, r.style, peintures.images()));
        return;
    }
    const auto radiale = peintures.radiale(p.device(), r, c, t);
    p.setBrush(radiale ? *radiale : peintures.brosse(r.style, c));
    tracerCopie(p, r.chemin);
}

void Rasteriseur::tracer(QPainter& p, const FormeDessinable::Trait& tr, const QTransform& t, QPen pen,
                         double) const {
    p.setBrush(Qt::NoBrush);
    if (!pen.isCosmetic() || pen.widthF() <= 1) {
        p.setPen(pen);
        tracerCopie(p, tr.chemin);
        return;
    }
    // A round pen on the device: Qt would flatten the curves in twips even for a cosmetic pen,
    // so the path is taken to the device first, the pen's brush with it.
    pen.setBrush(surDevice(pen.brush(), t));
    p.setPen(pen);
    p.setTransform(QTransform());
    p.drawPath(t.map(tr.chemin));
    p.setTransform(t);
}

std::size_t Rasteriseur::remplirGlyphes(QPainter& p, const RunGlyphes& run) const {
    QPainterPath chemin = run.autres;
    chemin.setFillRule(Qt::WindingFill);
    std::size_t cout = 0;
    for (const RunGlyphes::Glyphe& g : run.glyphes) {
        cout += static_cast<std::size_t>(g.contour->elementCount());
        chemin.addPath(QTransform(g.e, 0, 0, g.e, g.x, g.y).map(*g.contour));
    }
    if (chemin.isEmpty()) return cout;
    p.setTransform(run.m);
    p.setPen(Qt::NoPen);
    p.setBrush(run.couleur);
    p.drawPath(chemin);
    return cout;
}

} // namespace brv
