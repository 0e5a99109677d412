#include "preview/remplissage_sans_lissage.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace brv {

namespace {

// The player cuts curves into chords within a tenth of a pixel of the shape's own space.
constexpr float kToleranceLecteur = 0.1f;
// It rounds vertices on the device to 1/256 pixel, as graphics hardware does, before it
// decides which pixel centres lie inside.
constexpr double kGrilleSommets = 256;
constexpr int kCordesMax = 256;
constexpr std::size_t kCordesTotalMax = std::size_t{1} << 21;
// Rows scanned at most: a shape larger than the device is cut to it anyway.
constexpr int kLignesMax = 8192;
// The player's four samples a pixel, as its hardware places them in high quality (the
// standard 4x pattern).
constexpr QPointF kEchantillons[4] = {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};
// Spans kept at most for one fill (16 MB): past it a crafted shape is drawn in part.
constexpr std::size_t kZonesMax = std::size_t{1} << 20;

struct Cote {
    QPointF a, b;
    int sens = 1; // 1 where the side runs down, -1 up
};

// Raph Levien's approximation of the integral of (1 + 4x²)^-1/4, which counts how many chords
// a parabola's arc needs, and of its inverse, which places them.
float integraleParabole(float x) {
    constexpr float d = 0.67f;
    return x / (1 - d + std::sqrt(std::sqrt(d * d * d * d + 0.25f * x * x)));
}

float inverseIntegraleParabole(float x) {
    constexpr float b = 0.39f;
    return x * (1 - b + std::sqrt(b * b + 0.25f * x * x));
}

struct PointF {
    float x, y;
};

// The chords' ends of a quadratic curve, after its start: Levien's flattening within
// `tolerance`, in single precision as the player computes it. A curve whose control point lies
// within twice the tolerance of its chord is that chord.
void aplatirQuadratique(PointF a, PointF c, PointF b, float tolerance, std::vector<PointF>& sortie,
                        std::size_t& reste) {
    const auto echantillon = [&](float t) {
        const float u = 1 - t;
        return PointF{a.x * u * u + c.x * 2 * u * t + b.x * t * t,
                      a.y * u * u + c.y * 2 * u * t + b.y * t * t};
    };
    int n = 0;
    float integraleDebut = 0, pas = 0, inverseDebut = 0, diviseur = 0;
    const float bx = b.x - a.x, by = b.y - a.y;
    const float base2 = bx * bx + by * by;
    const float ecart = base2 > 0 ? (bx * (c.y - a.y) - by * (c.x - a.x)) : 0;
    const bool droite = base2 == 0 || ecart * ecart / base2 <= tolerance * tolerance * 4;
    if (!droite) {
        const float ddx = 2 * c.x - a.x - b.x, ddy = 2 * c.y - a.y - b.y;
        const float croix = bx * ddy - by * ddx;
        const float parabDebut = ((c.x - a.x) * ddx + (c.y - a.y) * ddy) / croix;
        const float parabFin = ((b.x - c.x) * ddx + (b.y - c.y) * ddy) / croix;
        const float echelle =
            std::abs(croix) / (std::sqrt(ddx * ddx + ddy * ddy) * std::abs(parabFin - parabDebut));
        integraleDebut = integraleParabole(parabDebut);
        const float difference = integraleParabole(parabFin) - integraleDebut;
        inverseDebut = inverseIntegraleParabole(integraleDebut);
        diviseur = 1 / (inverseIntegraleParabole(integraleParabole(parabFin)) - inverseDebut);
        const float compte = std::ceil(0.5f * std::abs(difference) * std::sqrt(echelle / tolerance));
        if (std::isfinite(compte)) {
            n = static_cast<int>(
                std::min({compte, static_cast<float>(kCordesMax), static_cast<float>(reste)}));
            reste -= static_cast<std::size_t>(std::max(n - 1, 0));
            pas = difference / compte;
        }
    }
    for (int i = 1; i < n; ++i) {
        const float u = inverseIntegraleParabole(integraleDebut + pas * static_cast<float>(i));
        sortie.push_back(echantillon((u - inverseDebut) * diviseur));
    }
    sortie.push_back(b);
}

} // namespace

std::vector<Polyligne> aplatirEnPolylignes(const QPainterPath& chemin, double unitesParPixel) {
    std::vector<Polyligne> polylignes;
    std::vector<PointF> points;
    std::vector<bool> sommets;
    // A crafted shape of many large curves must not become hundreds of millions of chords:
    // past this many, curves are drawn as their chord.
    std::size_t reste = kCordesTotalMax;
    const auto pixels = [&](double x, double y) {
        return PointF{static_cast<float>(x / unitesParPixel), static_cast<float>(y / unitesParPixel)};
    };
    const auto finir = [&] {
        if (points.size() >= 2) {
            Polyligne l;
            l.points.reserve(points.size());
            for (const auto& q : points)
                l.points.emplace_back(q.x, q.y);
            l.sommets = std::move(sommets);
            polylignes.push_back(std::move(l));
        }
        points.clear();
        sommets.clear();
    };
    const auto commencer = [&](PointF q) {
        if (points.empty()) {
            points.push_back(q);
            sommets.push_back(true);
        }
    };
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const QPainterPath::Element e = chemin.elementAt(i);
        if (e.isMoveTo()) {
            finir();
            commencer(pixels(e.x, e.y));
        } else if (e.isLineTo()) {
            commencer(pixels(0, 0));
            points.push_back(pixels(e.x, e.y));
            sommets.push_back(true);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < chemin.elementCount()) {
            commencer(pixels(0, 0));
            // Shapes hold quadratic curves, which Qt keeps as cubics: the quadratic's control
            // point lies half as far again from the start as the cubic's first one.
            const QPainterPath::Element fin = chemin.elementAt(i + 2);
            const double x0 = static_cast<double>(points.back().x) * unitesParPixel;
            const double y0 = static_cast<double>(points.back().y) * unitesParPixel;
            const PointF c = pixels(x0 + 1.5 * (e.x - x0), y0 + 1.5 * (e.y - y0));
            aplatirQuadratique(points.back(), c, pixels(fin.x, fin.y), kToleranceLecteur, points, reste);
            sommets.resize(points.size(), false);
            sommets.back() = true;
            i += 2;
        }
    }
    finir();
    return polylignes;
}

std::vector<Polygone> aplatirCommeLeLecteur(const QPainterPath& chemin, double unitesParPixel) {
    std::vector<Polygone> polygones;
    for (auto& l : aplatirEnPolylignes(chemin, unitesParPixel)) {
        if (l.points.size() < 3) continue;
        for (auto& q : l.points)
            q *= unitesParPixel;
        polygones.push_back(std::move(l.points));
    }
    return polygones;
}

namespace {

// Device coordinates are kept within this many pixels of the origin, so that a crafted matrix
// cannot take them past what an int holds.
constexpr double kCoordonneeMax = 1 << 24;

QPointF sommet(QPointF q) {
    const auto borne = [](double v) {
        return std::isfinite(v) ? std::clamp(std::round(v * kGrilleSommets) / kGrilleSommets, -kCoordonneeMax,
                                             kCoordonneeMax)
                                : 0.0;
    };
    return {borne(q.x()), borne(q.y())};
}

std::vector<Cote> cotesPolygones(const std::vector<Polygone>& polygones, const QTransform& t) {
    std::vector<Cote> c;
    for (const auto& poly : polygones) {
        if (poly.empty()) continue;
        QPointF avant = sommet(t.map(poly.back()));
        for (const auto& q : poly) {
            const QPointF d = sommet(t.map(q));
            if (d != avant) c.push_back({avant, d});
            avant = d;
        }
    }
    return c;
}

// The spans of pixels whose centres lie inside, row by row from the top, each row's from the
// left, abutting spans joined.
std::vector<QRect> balayer(std::vector<Cote> c, bool pair, int hauteur) {
    std::vector<QRect> zones;
    // Horizontal sides cross no row; the others are taken top first, in the order they start.
    c.erase(std::remove_if(c.begin(), c.end(), [](const Cote& k) { return k.a.y() == k.b.y(); }), c.end());
    if (c.empty()) return zones;
    for (auto& k : c)
        if (k.a.y() > k.b.y()) std::swap(k.a, k.b), k.sens = -1;
    std::sort(c.begin(), c.end(), [](const Cote& a, const Cote& b) { return a.a.y() < b.a.y(); });
    double bas = c.front().b.y();
    for (const auto& k : c)
        bas = std::max(bas, k.b.y());
    const int y0 = std::max(0, static_cast<int>(std::floor(c.front().a.y())));
    const int y1 = std::min({static_cast<int>(std::ceil(bas)), hauteur, y0 + kLignesMax});
    struct Croisement {
        double x;
        int sens;
    };
    std::vector<Croisement> croisements;
    std::vector<const Cote*> actifs;
    std::size_t suivant = 0;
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
        const std::size_t debutRang = zones.size();
        for (std::size_t i = 0; i + 1 < croisements.size(); ++i) {
            enroulement += pair ? 1 : croisements[i].sens;
            const bool dedans = pair ? (enroulement & 1) != 0 : enroulement != 0;
            if (!dedans) continue;
            // Pixels whose centre x + 0.5 lies in [xa, xb).
            const int xa = static_cast<int>(std::ceil(croisements[i].x - 0.5));
            const int xb = static_cast<int>(std::ceil(croisements[i + 1].x - 0.5));
            if (xb <= xa) continue;
            if (zones.size() >= kZonesMax) return zones;
            if (zones.size() > debutRang && zones.back().right() + 1 >= xa)
                zones.back().setRight(std::max(zones.back().right(), xb - 1));
            else
                zones.emplace_back(xa, y, xb - xa, 1);
        }
    }
    return zones;
}

} // namespace

std::size_t remplirPolygones(QPainter& p, const std::vector<Polygone>& polygones, Qt::FillRule regle,
                             const QTransform& t, const QBrush& brosse) {
    const QPaintDevice* d = p.device();
    const std::vector<QRect> zones = balayer(cotesPolygones(polygones, t), regle == Qt::OddEvenFill,
                                             d != nullptr ? d->height() : kLignesMax);
    if (zones.empty()) return 0;
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    for (const QRect& z : zones)
        chemin.addRect(z);
    p.save();
    p.setTransform(QTransform());
    p.setPen(Qt::NoPen);
    p.setBrush(brosse);
    p.drawPath(chemin);
    p.restore();
    return zones.size();
}

std::size_t remplirPolygonesImage(QPainter& p, const std::vector<Polygone>& polygones, Qt::FillRule regle,
                                  const QTransform& t, const QImage& image, const QTransform& versImage,
                                  bool repete) {
    const QPaintDevice* d = p.device();
    const std::vector<QRect> zones = balayer(cotesPolygones(polygones, t), regle == Qt::OddEvenFill,
                                             d != nullptr ? d->height() : kLignesMax);
    if (zones.empty() || image.isNull()) return 0;
    QRect cadre;
    for (const QRect& z : zones)
        cadre |= z;
    if (d != nullptr) cadre &= QRect(0, 0, d->width(), d->height());
    if (cadre.isEmpty()) return 0;
    QImage calque(cadre.size(), QImage::Format_ARGB32_Premultiplied);
    if (calque.isNull()) return 0;
    calque.fill(Qt::transparent);
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int l = source.width(), h = source.height();
    const auto indice = [repete](double u, int n) {
        const auto i = std::isfinite(u) ? static_cast<long long>(std::floor(std::clamp(u, -1e15, 1e15))) : 0;
        if (repete) return static_cast<int>(((i % n) + n) % n);
        return static_cast<int>(std::clamp<long long>(i, 0, n - 1));
    };
    for (const QRect& z : zones) {
        if (z.y() < cadre.top() || z.y() > cadre.bottom()) continue;
        auto* ligne = reinterpret_cast<QRgb*>(calque.scanLine(z.y() - cadre.y()));
        const int x0 = std::max(z.left(), cadre.left()), x1 = std::min(z.right(), cadre.right());
        for (int x = x0; x <= x1; ++x) {
            const QPointF q = versImage.map(QPointF(x + 0.5, z.y() + 0.5));
            const auto* texels = reinterpret_cast<const QRgb*>(source.constScanLine(indice(q.y(), h)));
            ligne[x - cadre.x()] = texels[indice(q.x(), l)];
        }
    }
    p.save();
    p.setTransform(QTransform());
    p.drawImage(cadre.topLeft(), calque);
    p.restore();
    return zones.size();
}

QRegion regionPolygones(const std::vector<Polygone>& polygones, Qt::FillRule regle, const QTransform& t,
                        int hauteur) {
    const std::vector<QRect> zones = balayer(cotesPolygones(polygones, t), regle == Qt::OddEvenFill, hauteur);
    QRegion region;
    if (!zones.empty()) region.setRects(zones.data(), static_cast<int>(zones.size()));
    return region;
}

QPainterPath cheminQuatreEchantillons(const std::vector<PieceMasque>& pieces, const QRect& zone) {
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    if (zone.isEmpty()) return chemin;
    const int w = zone.width(), h = zone.height();
    // For each pixel of the zone, which of its samples some piece covers (one bit each).
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int s = 0; s < 4; ++s) {
        // A sample at (x + sx, y + sy) is inside when the pixel's centre is inside the pieces
        // moved by the centre's distance to it.
        const QTransform versEchantillon =
            QTransform::fromTranslate(0.5 - kEchantillons[s].x(), 0.5 - kEchantillons[s].y());
        for (const PieceMasque& piece : pieces) {
            if (piece.polygones == nullptr) continue;
            const auto zones = balayer(cotesPolygones(*piece.polygones, piece.t * versEchantillon),
                                       piece.regle == Qt::OddEvenFill, zone.bottom() + 1);
            for (const QRect& z : zones) {
                if (z.y() < zone.top() || z.y() > zone.bottom()) continue;
                const int x0 = std::max(z.left(), zone.left()), x1 = std::min(z.right(), zone.right());
                auto* ligne = bits.data() + static_cast<std::size_t>(z.y() - zone.y()) * w;
                for (int x = x0; x <= x1; ++x)
                    ligne[x - zone.x()] |= static_cast<std::uint8_t>(1u << s);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        const auto* ligne = bits.data() + static_cast<std::size_t>(y) * w;
        int x = 0;
        while (x < w) {
            const int n = std::popcount(ligne[x]);
            int fin = x + 1;
            while (fin < w && std::popcount(ligne[fin]) == n)
                ++fin;
            if (n > 0) chemin.addRect(QRectF(zone.x() + x, zone.y() + y, fin - x, n / 4.0));
            x = fin;
        }
    }
    return chemin;
}

} // namespace brv
