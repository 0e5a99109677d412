#include "preview/trait_sans_lissage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brv {

namespace {

constexpr double kTolerance = 0.1;
// Steps of an arc at most: 2^6 per quarter turn keeps a huge pen's joins bounded.
constexpr int kSubdivisionsMax = 6;

QPointF normale(QPointF d) {
    return {-d.y(), d.x()};
}

QPointF unitaire(QPointF v) {
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : QPointF();
}

double croix(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

double scalaire(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

// The normal that keeps both sides at the half width from two chords: their mitre.
QPointF normaleOnglet(QPointF d0, QPointF d1) {
    const QPointF n0 = normale(d0);
    const QPointF m = unitaire(normale(d0) + normale(d1));
    const double inverse = scalaire(m, n0);
    if (std::abs(inverse) < 1e-4 || m.isNull()) return n0;
    return m / inverse;
}

// The points of an arc of `rayon` around `centre` from angle `a0` turning by `ecart`, ends
// excluded: the player halves the turn until its steps keep within the tolerance of the circle.
void arc(QPointF centre, double rayon, double a0, double ecart, std::vector<QPointF>& sortie) {
    if (rayon < kTolerance) return;
    const double pas = 2 * std::acos((rayon - std::min(kTolerance, rayon)) / rayon);
    const double segments = std::ceil(std::abs(ecart) / pas);
    const int k =
        std::clamp(static_cast<int>(std::lround(std::log2(std::max(1.0, segments)))), 0, kSubdivisionsMax);
    const int n = 1 << k;
    for (int i = 1; i < n; ++i) {
        const double a = a0 + ecart * i / n;
        sortie.push_back(centre + rayon * QPointF(std::cos(a), std::sin(a)));
    }
}

double angle(QPointF v) {
    return std::atan2(v.y(), v.x());
}

// The signed turn from a to b, within a half turn.
double tour(double a, double b) {
    double d = b - a;
    while (d > std::numbers::pi)
        d -= 2 * std::numbers::pi;
    while (d < -std::numbers::pi)
        d += 2 * std::numbers::pi;
    return d;
}

// One side of the stroke at a vertex where chords of direction d0 then d1 meet: `cote` is +1
// for the side their normals point to, -1 for the other.
void jointure(QPointF p, QPointF d0, QPointF d1, bool sommet, double h, int cote, flash::Jointure j,
              double limite, std::vector<QPointF>& sortie) {
    const QPointF m = normaleOnglet(d0, d1) * cote;
    const double c = croix(d0, d1) * cote;
    // Between the chords of a curve, and on the side the path turns to, the sides meet at
    // their mitre point.
    if (!sommet || c > 0 || std::abs(croix(d0, d1)) < 1e-6) {
        sortie.push_back(p + m * h);
        return;
    }
    const QPointF n0 = normale(d0) * cote, n1 = normale(d1) * cote;
    const double longueur = std::hypot(m.x(), m.y());
    if (j == flash::Jointure::onglet && limite >= 1) {
        if (longueur <= limite) {
            sortie.push_back(p + m * h);
            return;
        }
        // Clipped by the line across the mitre at `limite` half widths from the vertex.
        const QPointF u = m / longueur;
        const double l = limite * h;
        const auto coupe = [&](QPointF q, QPointF d) {
            const double v = scalaire(d, u);
            return std::abs(v) < 1e-9 ? q : q + d * ((l - scalaire(q - p, u)) / v);
        };
        sortie.push_back(coupe(p + n0 * h, d0));
        sortie.push_back(coupe(p + n1 * h, d1));
        return;
    }
    sortie.push_back(p + n0 * h);
    if (j == flash::Jointure::ronde) arc(p, h, angle(n0), tour(angle(n0), angle(n1)), sortie);
    sortie.push_back(p + n1 * h);
}

double aire(const Polygone& p) {
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += croix(p[j], p[i]);
    return a / 2;
}

void orienter(Polygone& p, bool positif) {
    if ((aire(p) >= 0) != positif) std::reverse(p.begin(), p.end());
}

// A stroke's way: its points, which of them end an edge of the path, and each chord's direction.
struct Voie {
    std::vector<QPointF> p;
    std::vector<bool> s;
    std::vector<QPointF> d;
};

// How the stroke meets itself at its vertices.
struct Raccord {
    double h;
    flash::Jointure style;
    double limiteOnglet;
};

// Both sides of a closed run, one around the other.
void contourFerme(const Voie& v, const Raccord& r, std::vector<Polygone>& polygones) {
    const std::size_t n = v.p.size();
    std::vector<QPointF> gauche, droite;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF d0 = v.d[(i + n - 1) % n], d1 = v.d[i];
        jointure(v.p[i], d0, d1, v.s[i], r.h, 1, r.style, r.limiteOnglet, gauche);
        jointure(v.p[i], d0, d1, v.s[i], r.h, -1, r.style, r.limiteOnglet, droite);
    }
    Polygone a(gauche.begin(), gauche.end()), b(droite.begin(), droite.end());
    const bool aExterieur = std::abs(aire(a)) >= std::abs(aire(b));
    orienter(a, aExterieur);
    orienter(b, !aExterieur);
    for (auto* q : {&a, &b})
        for (auto& point : *q)
            point *= 20;
    polygones.push_back(std::move(a));
    polygones.push_back(std::move(b));
}

// An open run: the left side, the end cap, the right side back, then the start cap.
void contourOuvert(const Voie& v, const Raccord& r, flash::Extremite extremite,
                   std::vector<Polygone>& polygones) {
    const auto& p = v.p;
    const auto& d = v.d;
    const double h = r.h;
    const std::size_t n = p.size();
    std::vector<QPointF> gauche, droite;
    const QPointF dDebut = d.front(), dFin = d.back();
    const double allonge = extremite == flash::Extremite::carree ? h : 0;
    gauche.push_back(p.front() + (normale(dDebut) - dDebut * (allonge / h)) * h);
    droite.push_back(p.front() + (-normale(dDebut) - dDebut * (allonge / h)) * h);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        jointure(p[i], d[i - 1], d[i], v.s[i], h, 1, r.style, r.limiteOnglet, gauche);
        jointure(p[i], d[i - 1], d[i], v.s[i], h, -1, r.style, r.limiteOnglet, droite);
    }
    gauche.push_back(p.back() + (normale(dFin) + dFin * (allonge / h)) * h);
    droite.push_back(p.back() + (-normale(dFin) + dFin * (allonge / h)) * h);
    Polygone contour(gauche.begin(), gauche.end());
    if (extremite == flash::Extremite::ronde) {
        const double a0 = angle(normale(dFin));
        arc(p.back(), h, a0, tour(a0, angle(dFin)), contour);
        contour.push_back(p.back() + dFin * h);
        arc(p.back(), h, angle(dFin), tour(angle(dFin), angle(-normale(dFin))), contour);
    }
    contour.insert(contour.end(), droite.rbegin(), droite.rend());
    if (extremite == flash::Extremite::ronde) {
        const double a0 = angle(-normale(dDebut));
        arc(p.front(), h, a0, tour(a0, angle(-dDebut)), contour);
        contour.push_back(p.front() - dDebut * h);
        arc(p.front(), h, angle(-dDebut), tour(angle(-dDebut), angle(normale(dDebut))), contour);
    }
    orienter(contour, true);
    for (auto& point : contour)
        point *= 20;
    polygones.push_back(std::move(contour));
}

} // namespace

std::vector<Polygone> contourTrait(const QPainterPath& chemin, double largeurPixels,
                                   flash::Extremite extremite, flash::Jointure jointureStyle,
                                   double limiteOnglet) {
    std::vector<Polygone> polygones;
    const Raccord r{largeurPixels / 2, jointureStyle, limiteOnglet};
    if (!(r.h > 0)) return polygones;
    for (auto& l : aplatirEnPolylignes(chemin, 20)) {
        // Chords of no length are dropped, a vertex keeping its mark.
        Voie v;
        for (std::size_t i = 0; i < l.points.size(); ++i) {
            if (!v.p.empty() && v.p.back() == l.points[i]) {
                v.s.back() = v.s.back() || l.sommets[i];
                continue;
            }
            v.p.push_back(l.points[i]);
            v.s.push_back(l.sommets[i]);
        }
        if (v.p.size() < 2) continue;
        const bool fermee = v.p.size() > 2 && v.p.front() == v.p.back();
        if (fermee) v.p.pop_back(), v.s.pop_back();
        const std::size_t n = v.p.size();
        v.d.resize(fermee ? n : n - 1);
        for (std::size_t i = 0; i < v.d.size(); ++i)
            v.d[i] = unitaire(v.p[(i + 1) % n] - v.p[i]);
        if (fermee)
            contourFerme(v, r, polygones);
        else
            contourOuvert(v, r, extremite, polygones);
    }
    return polygones;
}

} // namespace brv
