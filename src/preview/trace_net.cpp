#include "preview/trace_net.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv {

namespace {

constexpr double kEcartMax = 0.001;
constexpr int kCordesMax = 256;
// Rows scanned at most: a glyph larger than the device is cut to it anyway.
constexpr int kLignesMax = 8192;

struct Cote {
    QPointF a, b;
    int sens = 1; // 1 where the side runs down, -1 up
};

// Matrices carry rounding noise: a point meant to lie on a pixel's centre may miss it by a
// millionth of a pixel, which would settle its ties by chance. Points are kept on a grid of
// 1/4096 pixel, far finer than the player's twips.
QPointF grille(QPointF q) {
    return {std::round(q.x() * 4096) / 4096, std::round(q.y() * 4096) / 4096};
}

// The outline as straight sides on the device.
std::vector<Cote> cotes(const QPainterPath& chemin, const QTransform& t) {
    std::vector<Cote> c;
    QPointF debut, courant;
    const auto fermer = [&] {
        if (courant != debut) c.push_back({courant, debut});
    };
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const QPainterPath::Element e = chemin.elementAt(i);
        if (e.isMoveTo()) {
            fermer();
            debut = courant = grille(t.map(QPointF(e.x, e.y)));
        } else if (e.isLineTo()) {
            const QPointF q = grille(t.map(QPointF(e.x, e.y)));
            c.push_back({courant, q});
            courant = q;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < chemin.elementCount()) {
            const QPointF p0 = courant, p1 = grille(t.map(QPointF(e.x, e.y)));
            const QPainterPath::Element e2 = chemin.elementAt(i + 1), e3 = chemin.elementAt(i + 2);
            const QPointF p2 = grille(t.map(QPointF(e2.x, e2.y))), p3 = grille(t.map(QPointF(e3.x, e3.y)));
            i += 2;
            // Chords of parameter step 1/n stray at most 3/4 of the second differences over n².
            const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
            const double courbure = 0.75 * std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
            const int n =
                std::clamp(static_cast<int>(std::ceil(std::sqrt(courbure / kEcartMax))), 1, kCordesMax);
            QPointF avant = p0;
            for (int k = 1; k <= n; ++k) {
                const double s = static_cast<double>(k) / n, u = 1 - s;
                const QPointF q =
                    grille(u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3);
                c.push_back({avant, q});
                avant = q;
            }
            courant = p3;
        }
    }
    fermer();
    return c;
}

} // namespace

std::size_t remplirNet(QPainter& p, const QPainterPath& chemin, const QTransform& t, const QBrush& brosse) {
    std::vector<Cote> c = cotes(chemin, t);
    // Horizontal sides cross no row; the others are taken top first, in the order they start.
    c.erase(std::remove_if(c.begin(), c.end(), [](const Cote& k) { return k.a.y() == k.b.y(); }), c.end());
    if (c.empty()) return 0;
    for (auto& k : c)
        if (k.a.y() > k.b.y()) std::swap(k.a, k.b), k.sens = -1;
    std::sort(c.begin(), c.end(), [](const Cote& a, const Cote& b) { return a.a.y() < b.a.y(); });
    double bas = c.front().b.y();
    for (const auto& k : c)
        bas = std::max(bas, k.b.y());
    const QPaintDevice* d = p.device();
    const int y0 = std::max(0, static_cast<int>(std::floor(c.front().a.y())));
    const int y1 = std::min(
        {static_cast<int>(std::ceil(bas)), d != nullptr ? d->height() : kLignesMax, y0 + kLignesMax});
    const bool pair = chemin.fillRule() == Qt::OddEvenFill;
    struct Croisement {
        double x;
        int sens;
    };
    std::vector<Croisement> croisements;
    std::vector<const Cote*> actifs;
    std::size_t suivant = 0;
    QPainterPath zones;
    std::size_t traits = 0;
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        // Sides span [top, bottom) in y, so that a vertex on a row's centre counts once.
        while (suivant < c.size() && c[suivant].a.y() <= yc)
            actifs.push_back(&c[suivant++]);
        actifs.erase(
            std::remove_if(actifs.begin(), actifs.end(), [yc](const Cote* k) { return k->b.y() <= yc; }),
            actifs.end());
        croisements.clear();
        for (const Cote* k : actifs)
            croisements.push_back(
                {k->a.x() + (yc - k->a.y()) * (k->b.x() - k->a.x()) / (k->b.y() - k->a.y()), k->sens});
        std::sort(croisements.begin(), croisements.end(),
                  [](const Croisement& a, const Croisement& b) { return a.x < b.x; });
        int enroulement = 0;
        for (std::size_t i = 0; i + 1 < croisements.size(); ++i) {
            enroulement += pair ? 1 : croisements[i].sens;
            const bool dedans = pair ? (enroulement & 1) != 0 : enroulement != 0;
            if (!dedans) continue;
            // Pixels whose centre x + 0.5 lies in [xa, xb).
            const int xa = static_cast<int>(std::ceil(croisements[i].x - 0.5));
            const int xb = static_cast<int>(std::ceil(croisements[i + 1].x - 0.5));
            if (xb > xa) {
                zones.addRect(xa, y, xb - xa, 1);
                ++traits;
            }
        }
    }
    zones.setFillRule(Qt::WindingFill);
    p.save();
    p.setTransform(QTransform());
    p.setPen(Qt::NoPen);
    p.setBrush(brosse);
    p.drawPath(zones);
    p.restore();
    return traits;
}

} // namespace brv
