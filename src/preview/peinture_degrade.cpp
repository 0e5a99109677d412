#include "preview/peinture_degrade.hpp"

#include "preview/peinture_unie.hpp"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace brv {

namespace {

double versLineaire(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double depuisLineaire(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Stops mixed in linear light: Qt mixes stored values only, so the stretch between two stops
// is cut into short ones whose colours are mixed in linear light here.
void arretsLineaires(QGradientStops& g, const std::vector<flash::ArretDegrade>& arrets,
                     const flash::TransformCouleur& c) {
    constexpr int kPas = 16;
    g.push_back({arrets.front().position / 255.0, qcouleur(arrets.front().couleur, c)});
    for (std::size_t i = 1; i < arrets.size(); ++i) {
        const QColor a = qcouleur(arrets[i - 1].couleur, c), b = qcouleur(arrets[i].couleur, c);
        const double p0 = arrets[i - 1].position / 255.0, p1 = arrets[i].position / 255.0;
        for (int k = 1; k <= kPas; ++k) {
            const double f = static_cast<double>(k) / kPas;
            const auto canal = [f](int x, int y) {
                const double v = versLineaire(x / 255.0) * (1 - f) + versLineaire(y / 255.0) * f;
                return static_cast<int>(std::lround(std::clamp(depuisLineaire(v), 0.0, 1.0) * 255));
            };
            g.push_back(
                {p0 + (p1 - p0) * f,
                 QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                        static_cast<int>(std::lround(a.alpha() * (1 - f) + b.alpha() * f)))});
        }
    }
}

// The reference player mixes stops in whole numbers and drops the fraction, where Qt rounds to
// the nearest: stops lowered by just under half a unit make Qt's rounding drop it too.
// Opacity is mixed as Qt does.
QColor tronquee(const QColor& q) {
    const auto canal = [](int v) { return static_cast<float>(std::max(0.0, (v - 0.49) / 255.0)); };
    return QColor::fromRgbF(canal(q.red()), canal(q.green()), canal(q.blue()), q.alphaF());
}

// Two stops at one position make a hard step between two colours, but Qt keeps only the last
// stop set at a position: the stops are kept apart by a hair instead.
QGradientStops arretsDistincts(QGradientStops arrets) {
    constexpr double kEcart = 1e-6;
    for (int i = 1; i < arrets.size(); ++i)
        if (arrets[i].first <= arrets[i - 1].first) arrets[i].first = arrets[i - 1].first + kEcart;
    if (!arrets.isEmpty() && arrets.back().first > 1) arrets.back().first = 1;
    for (int i = static_cast<int>(arrets.size()) - 2; i >= 0; --i)
        if (arrets[i].first >= arrets[i + 1].first) arrets[i].first = arrets[i + 1].first - kEcart;
    return arrets;
}

// Gradients as the reference player colours them: each pixel takes the colour of its exact place
// along the gradient, read half an entry further along than its ratio (as from a ramp of 256
// entries sampled at their centres), its stops mixed in whole numbers with the fraction dropped
// and opacity rounded. Qt's own gradients read a table of 1024 colours and come out a unit or two
// off between them. The ramp here holds kTexels entries across the gradient and kMarge times as
// many of its end colours either side.
constexpr int kTexels = 4096;
constexpr int kMarge = 4;

const QImage& rampeFine(const flash::StyleRemplissage& s, const flash::TransformCouleur& c) {
    std::vector<QColor> couleurs;
    for (const auto& a : s.arrets)
        couleurs.push_back(qcouleur(a.couleur, c));
    // A movie's shapes share few gradients: their ramps are kept, a few dozen at most per thread.
    thread_local std::map<std::vector<QRgb>, QImage> rampes;
    std::vector<QRgb> cle{s.interpolationLineaire ? 1u : 0u};
    for (std::size_t i = 0; i < couleurs.size(); ++i) {
        cle.push_back(couleurs[i].rgba());
        cle.push_back(s.arrets[i].position);
    }
    if (const auto trouvee = rampes.find(cle); trouvee != rampes.end()) return trouvee->second;
    std::vector<double> positions;
    for (const auto& a : s.arrets)
        positions.push_back(a.position);
    const auto couleur = [&](double r) {
        if (r <= positions.front()) return couleurs.front();
        if (r >= positions.back()) return couleurs.back();
        std::size_t i = 1;
        while (i + 1 < positions.size() && positions[i] < r)
            ++i;
        const double p0 = positions[i - 1], p1 = positions[i];
        if (p1 <= p0) return couleurs[i];
        const double f = (r - p0) / (p1 - p0);
        const QColor &a = couleurs[i - 1], &b = couleurs[i];
        const auto canal = [f, &s](int x, int y) {
            if (!s.interpolationLineaire) return static_cast<int>(std::floor(x + (y - x) * f));
            const double v = versLineaire(x / 255.0) * (1 - f) + versLineaire(y / 255.0) * f;
            return static_cast<int>(std::lround(std::clamp(depuisLineaire(v), 0.0, 1.0) * 255));
        };
        return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()),
                      static_cast<int>(std::lround(a.alpha() + (b.alpha() - a.alpha()) * f)));
    };
    if (rampes.size() >= 64) rampes.clear();
    const int debut = kMarge * kTexels;
    // Premultiplied, as the painter draws it: Qt would otherwise convert every image made from it.
    QImage rampe((2 * kMarge + 1) * kTexels, 1, QImage::Format_ARGB32_Premultiplied);
    auto* ligne = reinterpret_cast<QRgb*>(rampe.scanLine(0));
    std::fill(ligne, ligne + debut + 1, qPremultiply(couleurs.front().rgba()));
    std::fill(ligne + debut + kTexels - 1, ligne + rampe.width(), qPremultiply(couleurs.back().rgba()));
    for (int k = 0; k < kTexels; ++k) {
        const double u = (k + 0.5) / kTexels;
        ligne[debut + k] = qPremultiply(couleur(s.interpolationLineaire ? u * 255 : u * 256 - 0.5).rgba());
    }
    return rampes.emplace(std::move(cle), std::move(rampe)).first->second;
}

// A padded linear gradient: the ramp as a texture across the gradient square, read at each
// pixel's centre.
QBrush brosseLineaireEtendue(const flash::StyleRemplissage& s, const flash::TransformCouleur& c,
                             const QTransform& m) {
    QBrush b(rampeFine(s, c));
    b.setTransform(QTransform::fromScale(32768.0 / kTexels, 1) *
                   QTransform::fromTranslate(-16384 - kMarge * kTexels * 32768.0 / kTexels, 0) * m);
    return b;
}

} // namespace

// The gradients the fine ramp draws: padded linear ones, and radial and focal ones however they
// spread. Repeated or reflected linear gradients keep Qt's gradient, drawn a 1024th shorter
// (see brosse), which matches the player's periods where the ramp does not; so do stops given
// out of order, whose handling (arretsDistincts) follows the player.
bool suitLaRampe(const flash::StyleRemplissage& s) {
    using flash::TypeRemplissage;
    const bool enOrdre = std::is_sorted(s.arrets.begin(), s.arrets.end(),
                                        [](const auto& a, const auto& b) { return a.position < b.position; });
    const bool radiale = s.type == TypeRemplissage::degradeRadial || s.type == TypeRemplissage::degradeFocal;
    const bool lineaireEtendue =
        s.type == TypeRemplissage::degradeLineaire && s.etalement == flash::Etalement::prolonger;
    return !s.arrets.empty() && enOrdre && (radiale || lineaireEtendue) &&
           qtransformation(s.matrice).isInvertible();
}

// A radial or focal gradient over the device pixels `zone`: each pixel's place along the gradient
// computed at its centre (for a focal gradient, along the ray from the focal point), taken back
// into the gradient as it repeats or reflects, its colour read from the ramp. `t` takes the shape
// to the device.
QBrush brosseRadialeExacte(const flash::StyleRemplissage& s, const flash::TransformCouleur& c,
                           const QTransform& t, const QRect& zone) {
    const QImage& rampe = rampeFine(s, c);
    const auto* entrees = reinterpret_cast<const QRgb*>(rampe.constScanLine(0));
    const int dernier = rampe.width() - 1;
    const QTransform inverse = (qtransformation(s.matrice) * t).inverted();
    const double foyer = s.type == flash::TypeRemplissage::degradeFocal ? std::clamp(s.foyer, -1.0, 1.0) : 0;
    QImage image(zone.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < zone.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < zone.width(); ++x) {
            const QPointF g = inverse.map(QPointF(zone.x() + x + 0.5, zone.y() + y + 0.5)) / 16384.0;
            double rho;
            if (foyer == 0) {
                rho = std::hypot(g.x(), g.y());
            } else {
                // The point lies at rho along the ray from the focal point to the unit circle.
                const double dx = g.x() - foyer, dy = g.y();
                const double dd = dx * dx + dy * dy, fd = foyer * dx;
                const double racine = std::sqrt(std::max(0.0, fd * fd - dd * (foyer * foyer - 1)));
                rho = dd == 0 ? 0 : dd / (racine - fd);
            }
            if (s.etalement == flash::Etalement::refleter) {
                rho -= 2 * std::floor(rho / 2);
                if (rho > 1) rho = 2 - rho;
            } else if (s.etalement == flash::Etalement::repeter) {
                rho -= std::floor(rho);
            }
            const double k = std::min(rho * kTexels, static_cast<double>(dernier));
            ligne[x] = entrees[std::clamp(kMarge * kTexels + static_cast<int>(std::floor(k)), 0, dernier)];
        }
    }
    QBrush b(image);
    b.setTransform(QTransform::fromTranslate(zone.x(), zone.y()) * t.inverted());
    return b;
}

QBrush brosseDegrade(const flash::StyleRemplissage& s, const flash::TransformCouleur& c) {
    using flash::TypeRemplissage;
    const QTransform m = qtransformation(s.matrice);
    if (s.type == TypeRemplissage::degradeLineaire && suitLaRampe(s)) return brosseLineaireEtendue(s, c, m);
    // Qt repeats and reflects a gradient every 1024 entries of its 1023-step colour table, one
    // step too late; the gradient is drawn that much shorter so that each period ends in place.
    const bool periodique = s.etalement != flash::Etalement::prolonger;
    const double r = periodique ? 16384.0 * 1023 / 1024 : 16384.0;
    QGradient g;
    if (s.type == TypeRemplissage::degradeLineaire)
        g = QLinearGradient(-16384, 0, -16384 + 2 * r, 0);
    else
        g = QRadialGradient(QPointF(0, 0), r, QPointF(r * std::clamp(s.foyer, -1.0, 1.0), 0));
    QGradientStops arrets;
    if (s.interpolationLineaire && s.arrets.size() > 1)
        arretsLineaires(arrets, s.arrets, c);
    else
        // The reference player reads such gradients from a ramp of 256 colours sampled at their
        // centres, which puts each stop half an entry further along than its ratio says.
        for (const auto& a : s.arrets)
            arrets.push_back({(a.position + 0.5) / 256.0, tronquee(qcouleur(a.couleur, c))});
    g.setStops(arretsDistincts(arrets));
    // The format mixes a gradient's stops component by component, alpha apart from colour: a
    // stop from transparent black to white is grey where half opaque, not white.
    g.setInterpolationMode(QGradient::ComponentInterpolation);
    g.setSpread(s.etalement == flash::Etalement::refleter  ? QGradient::ReflectSpread
                : s.etalement == flash::Etalement::repeter ? QGradient::RepeatSpread
                                                           : QGradient::PadSpread);
    QBrush b(g);
    b.setTransform(m);
    return b;
}

} // namespace brv
