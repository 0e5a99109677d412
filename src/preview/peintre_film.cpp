#include "preview/peintre_film.hpp"
#include "preview/matrice_twips.hpp"
#include "preview/trace_net.hpp"
#include "preview/trait_net.hpp"

#include "preview/filtres.hpp"
#include "preview/remplissage_image.hpp"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace brv {

namespace {

// What one painting may cost. Fills: path elements and the rows they cover. Strokes: each
// element weighs one plus its width in pixels, since Qt's stroker and rasteriser spend time in
// proportion to both (measured: about a microsecond per unit). Both are a hundred times what an
// ordinary page costs and keep the worst movie well under a second.
constexpr double kBudgetRemplissages = 4'000'000;
constexpr double kBudgetTraits = 400'000;
constexpr int kNiveauMax = 64;
// Filters: pixels times blur passes (see coutFiltres), about 5 ns a unit (measured), so the
// budget keeps a painting's filters near a tenth of a second while a page of glowing buttons
// spends a hundredth of it. A layer larger than kPixelsCalque is not made (the object is drawn without
// its effects), nor one that would bring the layers alive at once, nested clips each having
// theirs, over kPixelsCalquesVivants.
constexpr double kBudgetFiltres = 20'000'000;
constexpr double kPixelsCalque = 4 * 1024 * 1024;
constexpr double kPixelsCalquesVivants = 8 * 1024 * 1024;
constexpr double kPixelsDegrades = 8 * 1024 * 1024;
// Shapes that cost less than this to paint (a plain square a hundred pixels high) are painted
// each time: keeping and comparing their pixels would cost more than it saves.
constexpr double kCoutMinCache = 128;
const QColor kGrisNeutre(128, 128, 128);
// Device pixels per twip from which strokes are drawn on the device (see plume).
constexpr double kTwipsGrossis = 0.25;

QColor qcouleur(flash::Couleur c) {
    return QColor(c.r, c.g, c.b, c.a);
}

QColor transformee(flash::Couleur c, const flash::TransformCouleur& t) {
    return qcouleur(t.appliquer(c));
}

QColor transformee(const QColor& q, const flash::TransformCouleur& t) {
    return transformee(
        flash::Couleur{static_cast<std::uint8_t>(q.red()), static_cast<std::uint8_t>(q.green()),
                       static_cast<std::uint8_t>(q.blue()), static_cast<std::uint8_t>(q.alpha())},
        t);
}

QTransform qtransformation(const flash::Matrice& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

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
    g.push_back({arrets.front().position / 255.0, transformee(arrets.front().couleur, c)});
    for (std::size_t i = 1; i < arrets.size(); ++i) {
        const QColor a = transformee(arrets[i - 1].couleur, c), b = transformee(arrets[i].couleur, c);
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
        couleurs.push_back(transformee(a.couleur, c));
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

// A padded linear gradient: the ramp as a texture across the gradient square, read at each
// pixel's centre.
QBrush brosseLineaireEtendue(const flash::StyleRemplissage& s, const flash::TransformCouleur& c,
                             const QTransform& m) {
    QBrush b(rampeFine(s, c));
    b.setTransform(QTransform::fromScale(32768.0 / kTexels, 1) *
                   QTransform::fromTranslate(-16384 - kMarge * kTexels * 32768.0 / kTexels, 0) * m);
    return b;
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

// Gradients are defined on a square of -16384..16384 twips that their matrix places.
QBrush brosse(const flash::StyleRemplissage& s, const flash::TransformCouleur& c, const ImagesFilm& images) {
    using flash::TypeRemplissage;
    if (s.type == TypeRemplissage::uni) return QBrush(transformee(s.couleur, c));
    const QTransform m = qtransformation(s.matrice);
    if (s.type == TypeRemplissage::image) {
        if (const QImage* im = images.image(s.image); im != nullptr && m.isInvertible())
            return brosseImage(*im, m, c);
    }
    if (s.type == TypeRemplissage::image || s.arrets.empty() || !m.isInvertible())
        return QBrush(transformee(kGrisNeutre, c));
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
            arrets.push_back({(a.position + 0.5) / 256.0, tronquee(transformee(a.couleur, c))});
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

// The largest stretch a matrix gives a length: how wide a stroke gets on the device.
double etirementMax(const QTransform& t) {
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

QPen plume(const flash::StyleLigne& s, const flash::TransformCouleur& c, const QTransform& t,
           double echelleScene, double largeurMaxPixels, const ImagesFilm& images) {
    const QBrush b = s.remplissage ? brosse(*s.remplissage, c, images) : QBrush(transformee(s.couleur, c));
    // A stroke scales with its shape, stretched as the shape is (its pen is drawn through the
    // shape's matrix), but is never thinner than a pixel. Strokes that do not scale keep their
    // width in stage pixels; with one flag alone (NoHScale or NoVScale) the width follows the
    // scale of the other direction alone, with a round pen on the device.
    const double echelle = std::sqrt(std::abs(t.determinant()));
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    // A stroke wider than the whole device covers it wherever it passes; drawing it wider only
    // costs the stroker time.
    const auto borne = [&](double l) { return std::clamp(l, 1.0, std::max(1.0, largeurMaxPixels)); };
    double largeur = s.largeur;
    const double etirement = etirementMax(t);
    if (largeur * etirement > largeurMaxPixels) largeur = largeurMaxPixels / etirement;
    QPen pen(b, largeur);
    // Qt flattens a stroke's curves in the shape's own units, twips, too coarsely once a twip
    // spans a good part of a pixel: under a matrix that only scales evenly and turns, the same
    // round pen is then drawn on the device, where curves are flattened finely.
    const bool similitude = sx >= kTwipsGrossis && std::abs(sx - sy) <= 1e-6 * std::max(sx, sy) &&
                            std::abs(t.m11() * t.m21() + t.m12() * t.m22()) <= 1e-6 * sx * sy;
    if (s.sansMiseAEchelle || s.largeur * echelle < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(borne(s.sansMiseAEchelle ? s.largeur * echelleScene : 1.0));
    } else if (s.sansEchelleH || s.sansEchelleV || similitude) {
        pen.setCosmetic(true);
        pen.setWidthF(borne(s.largeur * (s.sansEchelleH ? sy : sx)));
    }
    pen.setCapStyle(s.extremite == flash::Extremite::aucune   ? Qt::FlatCap
                    : s.extremite == flash::Extremite::carree ? Qt::SquareCap
                                                              : Qt::RoundCap);
    pen.setJoinStyle(s.jointure == flash::Jointure::biseau   ? Qt::BevelJoin
                     : s.jointure == flash::Jointure::onglet ? Qt::MiterJoin
                                                             : Qt::RoundJoin);
    pen.setMiterLimit(s.limiteOnglet);
    return pen;
}

// Whether, without anti-aliasing, a stroke is outlined by the player's rules (contourTrait):
// every stroke the device can show, since the player's stroker outlines each in its shape's own
// pixels, at least one of them wide, and scales it with the shape whatever its no-scale flags
// say (it does not read them; with anti-aliasing the preview keeps them, see plume).
bool traitDuLecteur(const flash::StyleLigne& s, const QTransform& t, double largeurMaxPixels) {
    return largeurTraitLecteur(s) * 20 * etirementMax(t) <= largeurMaxPixels;
}

// A brush defined in a shape's units, for a painter set to the device.
QBrush surDevice(QBrush b, const QTransform& t) {
    b.setTransform(b.transform() * t);
    return b;
}

// The image being painted, when shapes painted on it may be kept and copied back: painted
// straight (no clip, no blend, no opacity), one device pixel to one pixel.
QImage* imageCible(const QPainter& p) {
    QPaintDevice* d = p.device();
    if (d == nullptr || d->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(d);
    if (image->devicePixelRatio() != 1 || p.hasClipping() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1)
        return nullptr;
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    return image;
}

bool memesPixels(const QImage& image, const QRect& zone, const QImage& avant) {
    const auto octets = static_cast<std::size_t>(zone.width()) * 4;
    for (int y = 0; y < zone.height(); ++y)
        if (std::memcmp(image.constScanLine(zone.y() + y) + static_cast<std::size_t>(zone.x()) * 4,
                        avant.constScanLine(y), octets) != 0)
            return false;
    return true;
}

CleRendu cleRendu(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur& c,
                  double echelleScene, const QImage& image, bool lisse) {
    CleRendu cle;
    cle.forme = forme.identifiant;
    cle.transformation = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    cle.couleurs = {c.mr, c.mg, c.mb, c.ma, c.ar, c.ag, c.ab, c.aa};
    cle.device = {static_cast<double>(image.width()), static_cast<double>(image.height()), echelleScene};
    cle.lisse = lisse;
    return cle;
}

// The device pixels a shape may touch: its paths' control points, widened by what a stroke's
// width, joins and caps add and by a pixel of smoothing either side, within the device.
QRect zoneTouchee(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur& c,
                  double echelleScene, double largeurMaxPixels, const QRect& device,
                  const ImagesFilm& images) {
    constexpr double kLissage = 2;
    QRectF r;
    if (!forme.etendueRemplissages.isNull())
        r = t.mapRect(forme.etendueRemplissages).adjusted(-kLissage, -kLissage, kLissage, kLissage);
    const double etirement = etirementMax(t);
    for (const auto& groupe : forme.groupes)
        for (const auto& tr : groupe.traits) {
            const QPen pen = plume(tr.style, c, t, echelleScene, largeurMaxPixels, images);
            // Without anti-aliasing the player's stroker may draw it wider (see traitDuLecteur).
            const double largeur = std::max(
                {1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * etirement,
                 std::min(largeurTraitLecteur(tr.style) * 20 * etirement, std::max(1.0, largeurMaxPixels))});
            const double marge = largeur * (std::max(1.0, pen.miterLimit()) + 1) + kLissage;
            r |= t.mapRect(tr.chemin.controlPointRect()).adjusted(-marge, -marge, marge, marge);
        }
    r &= QRectF(device);
    if (r.isEmpty()) return {};
    return r.toAlignedRect() & device;
}

// The exact brush of a radial or focal gradient over the device pixels its fill covers,
// while the frame's `budget` of such pixels lasts; nothing for other fills (see
// brosseRadialeExacte).
std::optional<QBrush> brosseRadiale(const QPainter& p, const FormeDessinable::Remplissage& r,
                                    const flash::TransformCouleur& c, const QTransform& t, double& budget) {
    const auto& s = r.style;
    if (s.type == flash::TypeRemplissage::degradeLineaire || !suitLaRampe(s) || !t.isInvertible() ||
        p.device() == nullptr)
        return std::nullopt;
    const QRect zone = t.mapRect(r.chemin.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) &
                       QRect(0, 0, p.device()->width(), p.device()->height());
    const double pixels = static_cast<double>(zone.width()) * zone.height();
    if (zone.isEmpty() || pixels > budget) return std::nullopt;
    budget -= pixels;
    return brosseRadialeExacte(s, c, t, zone);
}

// Qt keeps, inside each path it draws, a converted copy as large as the path itself, for
// the next time. Shapes are drawn again from the cache instead, so they are drawn from a
// private copy of the path and the converted one goes with it.
void tracer(QPainter& p, const QPainterPath& chemin) {
    if (chemin.isEmpty()) {
        p.drawPath(chemin);
        return;
    }
    QPainterPath copie = chemin;
    const QPainterPath::Element premier = copie.elementAt(0);
    copie.setElementPositionAt(0, premier.x, premier.y);
    p.drawPath(copie);
}

} // namespace

struct PeintreFilm::Etat {
    double budgetRemplissages = kBudgetRemplissages;
    double budgetTraits = kBudgetTraits;
    std::optional<std::chrono::steady_clock::time_point> limite;
    bool interrompu = false;
    double largeurMaxPixels = 4096; // twice the device's diagonal
    double hauteurDevice = 4096;
    int niveau = 0;
    double echelleScene = 1; // pixels per twip of the stage itself
    double budgetFiltres = kBudgetFiltres;
    double pixelsCalques = 0;
    // Pixels of radial gradients computed one by one this frame; past it Qt's gradients draw them.
    double pixelsDegrades = kPixelsDegrades;
    // The object being drawn into its own layer, whose effects are applied on the way out.
    const flash::ObjetAffiche* dansCalque = nullptr;
};

PeintreFilm::PeintreFilm(const flash::Film& film)
    : film_(film), images_(film.caracteres), textes_(film.caracteres) {
    film.caracteres.pourChaque<flash::Forme>([this](std::uint16_t id, const flash::Forme& forme) {
        formes_.emplace(id, construireChemins(forme)).first->second.identifiant = id;
    });
}

QTransform PeintreFilm::transformationScene(const flash::Rect& scene, const QSizeF& zone) {
    // The player counts its stage in whole pixels, the fraction of a pixel dropped: a stage of
    // 101.3 pixels shown in 101 is drawn at its own size, not shrunk to fit.
    const double l = std::floor(scene.largeur() / 20.0);
    const double h = std::floor(scene.hauteur() / 20.0);
    if (l <= 0 || h <= 0) return QTransform::fromScale(1 / 20.0, 1 / 20.0);
    const double e = std::min(zone.width() / l, zone.height() / h);
    QTransform t;
    t.translate((zone.width() - l * e) / 2, (zone.height() - h * e) / 2);
    t.scale(e / 20.0, e / 20.0);
    t.translate(-scene.xMin, -scene.yMin);
    return t;
}

bool PeintreFilm::dessiner(QPainter& p, const flash::TeteLecture& racine, const QTransform& scene,
                           std::optional<std::chrono::milliseconds> delai) const {
    Etat etat;
    if (delai) etat.limite = std::chrono::steady_clock::now() + *delai;
    etat.echelleScene = std::sqrt(std::abs(scene.determinant()));
    if (const QPaintDevice* d = p.device()) {
        etat.largeurMaxPixels = std::max(16.0, 2 * std::hypot(d->width(), d->height()));
        etat.hauteurDevice = std::max(1, d->height());
    }
    // What Qt draws without anti-aliasing is nudged (see kPousseeLiens).
    const QTransform t = scene * QTransform::fromTranslate(-poussee(p), -poussee(p));
    p.save();
    dessinerListe(p, racine.liste(), t, flash::TransformCouleur{}, etat);
    p.restore();
    return !etat.interrompu;
}

void PeintreFilm::dessinerListe(QPainter& p, const flash::ListeAffichage& liste, const QTransform& t,
                                const flash::TransformCouleur& c, Etat& etat) const {
    // A mask is what its shapes cover as the player samples it: four samples a pixel when
    // smoothed, without anti-aliasing the pixels the player would paint for them.
    struct Masque {
        std::uint16_t jusqua;
        QPainterPath chemin;
        QRegion region;
    };
    const bool net = !p.testRenderHint(QPainter::Antialiasing);
    std::vector<Masque> masques;
    for (const auto& [profondeur, objet] : liste) {
        while (!masques.empty() && masques.back().jusqua < profondeur)
            masques.pop_back();
        const QTransform to = composerEnTwips(t, objet.matrice, poussee(p));
        if (objet.profondeurMasque) {
            if (net)
                masques.push_back({*objet.profondeurMasque, {}, regionMasque(objet, to, 0, etat)});
            else
                masques.push_back({*objet.profondeurMasque, cheminMasque(p, objet, to), {}});
            continue;
        }
        if (!objet.visible()) continue;
        if (masques.empty()) {
            dessinerObjet(p, objet, to, c, etat);
            continue;
        }
        p.save();
        const QTransform monde = p.worldTransform();
        p.setWorldTransform(QTransform());
        for (const auto& m : masques)
            if (net)
                p.setClipRegion(m.region, Qt::IntersectClip);
            else
                p.setClipPath(m.chemin, Qt::IntersectClip);
        p.setWorldTransform(monde);
        dessinerObjet(p, objet, to, c, etat);
        p.restore();
    }
}

void PeintreFilm::dessinerObjet(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                                const flash::TransformCouleur& c, Etat& etat) const {
    const flash::TransformCouleur co = flash::TransformCouleur::composer(c, objet.couleursEffectives());
    // Alpha and erase act on the layer of a parent: with none, the reference player shows
    // nothing of the object (it would act on the stage itself, which stays opaque).
    if ((objet.fusion == flash::ModeFusion::alpha || objet.fusion == flash::ModeFusion::effacement) &&
        etat.dansCalque == nullptr)
        return;
    if ((!objet.filtres.empty() || objet.enCache || compositionFusion(objet.fusion)) &&
        etat.dansCalque != &objet && dessinerAvecEffets(p, objet, t, co, etat))
        return;
    dessinerContenu(p, objet, t, co, etat);
}

bool PeintreFilm::dessinerAvecEffets(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                                     const flash::TransformCouleur& co, Etat& etat) const {
    if (etat.interrompu) return true;
    const QPaintDevice* device = p.device();
    if (device == nullptr) return false;
    const double echelle = etat.echelleScene * 20;
    const QMargins portee = porteeFiltres(objet.filtres, echelle);
    // Beyond the device by more than the filters' reach, nothing can show.
    const QRect zone = QRect(0, 0, device->width(), device->height()).marginsAdded(portee);
    // An object drawn as a bitmap of its own (cached, or filtered, which caches it) is
    // placed by the player on whole pixels: the corner of that bitmap (its bounds, widened as
    // the player widens them for its filters) is rounded, half a pixel away from zero, and its
    // content moves with it.
    const QRectF bornes = cadre(objet, t, echelle, etat.niveau);
    if ((objet.enCache || !objet.filtres.empty()) && bornes.isValid()) {
        const QRectF contenu = etendue(objet, t, echelle, etat.niveau);
        const QPoint d = debordLecteur(objet.filtres, echelle);
        double x = contenu.left() + poussee(p) - d.x();
        double y = contenu.top() + poussee(p) - d.y();
        if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
        const QTransform place = t * QTransform::fromTranslate(std::round(x) - x, std::round(y) - y);
        return dessinerCalque(p, objet, place, cadre(objet, place, echelle, etat.niveau), zone, co, etat);
    }
    return dessinerCalque(p, objet, t, bornes, zone, co, etat);
}

bool PeintreFilm::dessinerCalque(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                                 const QRectF& bornes, const QRect& zone, const flash::TransformCouleur& co,
                                 Etat& etat) const {
    const QPaintDevice* device = p.device();
    const double echelle = etat.echelleScene * 20;
    const QRect rect = bornes.toAlignedRect().intersected(zone);
    if (rect.isEmpty()) return true;
    const double pixels = static_cast<double>(rect.width()) * rect.height();
    const double cout = coutFiltres(objet.filtres, pixels) + pixels;
    if (pixels > kPixelsCalque || etat.pixelsCalques + pixels > kPixelsCalquesVivants ||
        cout > etat.budgetFiltres)
        return false;
    if (etat.limite && std::chrono::steady_clock::now() > *etat.limite) {
        etat.interrompu = true;
        return true;
    }
    etat.budgetFiltres -= cout;
    QImage calque(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (calque.isNull()) return false;
    calque.fill(Qt::transparent);
    etat.pixelsCalques += pixels;
    {
        QPainter lp(&calque);
        lp.setRenderHints(p.renderHints());
        const flash::ObjetAffiche* avant = etat.dansCalque;
        etat.dansCalque = &objet;
        // Filters see the object's own colours; its colour transform, the parents' included,
        // then tints and fades the filtered image as a whole, glow and shadow with it.
        dessinerContenu(lp, objet, t * QTransform::fromTranslate(-rect.x(), -rect.y()),
                        flash::TransformCouleur{}, etat);
        etat.dansCalque = avant;
    }
    appliquerFiltres(calque, objet.filtres, echelle);
    appliquerTransformCouleur(calque, co);
    if (objet.fusion == flash::ModeFusion::inversion) blancOpaciteEgale(calque);
    QPoint origine = rect.topLeft();
    auto mode = compositionFusion(objet.fusion).value_or(QPainter::CompositionMode_SourceOver);
    if (objet.fusion == flash::ModeFusion::soustraction) {
        // The pixels below, less the layer, put back in place of what was there (within the
        // masks in force); on a device that is no image, the object is drawn as normal.
        const QImage* dessous =
            device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
        const QRect r = dessous != nullptr ? rect & dessous->rect() : QRect();
        if (!r.isEmpty()) {
            QImage fond = dessous->copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            soustraire(fond, calque.copy(r.translated(-rect.topLeft())));
            calque = std::move(fond);
            origine = r.topLeft();
        } else {
            mode = QPainter::CompositionMode_SourceOver;
        }
    }
    p.save();
    p.resetTransform();
    p.setCompositionMode(mode);
    p.drawImage(origine, calque);
    p.restore();
    etat.pixelsCalques -= pixels;
    return true;
}

QRectF PeintreFilm::cadre(const flash::ObjetAffiche& objet, const QTransform& t, double echelle,
                          int niveau) const {
    const QRectF r = etendue(objet, t, echelle, niveau);
    if (r.isEmpty()) return r;
    const QMargins m = porteeFiltres(objet.filtres, echelle);
    // One pixel more for the anti-aliased edges.
    return r.adjusted(-m.left() - 1, -m.top() - 1, m.right() + 1, m.bottom() + 1);
}

QRectF PeintreFilm::etendue(const flash::ObjetAffiche& objet, const QTransform& t, double echelle,
                            int niveau) const {
    QRectF r;
    if (objet.clip) {
        if (niveau >= kNiveauMax) return r;
        for (const auto& [profondeur, enfant] : objet.clip->liste())
            if (!enfant.profondeurMasque && enfant.visible()) {
                const QRectF e = etendue(enfant, qtransformation(enfant.matrice) * t, echelle, niveau + 1);
                if (e.isEmpty()) continue;
                const QMargins m = porteeFiltres(enfant.filtres, echelle);
                r |= e.adjusted(-m.left(), -m.top(), m.right(), m.bottom());
            }
    } else if (const auto forme = formes_.find(objet.caractere); forme != formes_.end()) {
        r = t.mapRect(forme->second.cadre);
    } else if (const FormeDessinable* m = morphe(objet.caractere, objet.ratio)) {
        r = t.mapRect(m->cadre);
    } else if (textes_.possede(objet.caractere)) {
        r = t.mapRect(textes_.silhouette(objet.caractere).boundingRect());
    }
    return r;
}

void PeintreFilm::dessinerContenu(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                                  const flash::TransformCouleur& co, Etat& etat) const {
    if (objet.fondOpaque && !etat.interrompu) {
        // An opaque background fills the object's bounding box on the device, under its content.
        flash::Couleur fond = *objet.fondOpaque;
        fond.a = 255;
        p.save();
        p.setTransform(QTransform());
        // Filled as a path, like shapes, so that its edges settle on pixels as theirs do.
        QPainterPath boite;
        boite.addRect(etendue(objet, t, etat.echelleScene * 20, etat.niveau));
        p.fillPath(boite, qcouleur(co.appliquer(fond)));
        p.restore();
    }
    if (objet.clip) {
        if (etat.niveau >= kNiveauMax) return;
        ++etat.niveau;
        dessinerListe(p, objet.clip->liste(), t, co, etat);
        --etat.niveau;
        return;
    }
    const auto forme = formes_.find(objet.caractere);
    if (forme != formes_.end()) {
        dessinerForme(p, forme->second, t, co, etat);
    } else if (const FormeDessinable* m = morphe(objet.caractere, objet.ratio)) {
        dessinerForme(p, *m, t, co, etat);
    } else if (textes_.possede(objet.caractere) && !etat.interrompu) {
        // Texts are paid for once drawn, from the fills' budget: each is small beside it.
        if (etat.budgetRemplissages <= 0 ||
            (etat.limite && std::chrono::steady_clock::now() > *etat.limite)) {
            etat.interrompu = true;
            return;
        }
        etat.budgetRemplissages -= static_cast<double>(textes_.dessiner(p, objet.caractere, t, co));
    }
}

const FormeDessinable* PeintreFilm::morphe(std::uint16_t id, std::uint16_t ratio) const {
    const auto* m = film_.caracteres.trouver<flash::MorpheForme>(id);
    if (m == nullptr) return nullptr;
    const std::uint32_t cle = (static_cast<std::uint32_t>(id) << 16) | ratio;
    if (const auto it = morphes_.find(cle); it != morphes_.end()) return &it->second;
    // A morph that plays through many ratios must not fill memory with its stages.
    if (morphes_.size() >= 256) morphes_.clear();
    FormeDessinable& d =
        morphes_.emplace(cle, construireChemins(flash::formeAuRatio(*m, ratio))).first->second;
    d.identifiant = (std::uint64_t{1} << 32) | cle;
    return &d;
}

void PeintreFilm::dessinerForme(QPainter& p, const FormeDessinable& forme, const QTransform& t,
                                const flash::TransformCouleur& c, Etat& etat) const {
    if (etat.interrompu) return;
    if (etat.limite && std::chrono::steady_clock::now() > *etat.limite) {
        etat.interrompu = true;
        return;
    }
    const double etirement = etirementMax(t);
    const double lignes = std::min(etat.hauteurDevice, t.mapRect(forme.cadre).height());
    const double coutRemplissages = static_cast<double>(forme.elementsRemplissage) + lignes;
    double coutTraits = 0;
    for (const auto& groupe : forme.groupes)
        for (const auto& tr : groupe.traits)
            coutTraits += tr.chemin.elementCount() *
                          (1 + std::min(etat.largeurMaxPixels, tr.style.largeur * etirement));
    if (!(coutRemplissages <= etat.budgetRemplissages && coutTraits <= etat.budgetTraits)) {
        etat.interrompu = true;
        return;
    }
    etat.budgetRemplissages -= coutRemplissages;
    etat.budgetTraits -= coutTraits;
    p.setTransform(t);
    QImage* image = coutRemplissages + coutTraits >= kCoutMinCache ? imageCible(p) : nullptr;
    if (image == nullptr) {
        peindreForme(p, forme, t, c, etat);
        return;
    }
    const QRect zone =
        zoneTouchee(forme, t, c, etat.echelleScene, etat.largeurMaxPixels, image->rect(), images_);
    if (zone.isEmpty()) {
        peindreForme(p, forme, t, c, etat);
        return;
    }
    const CleRendu cle =
        cleRendu(forme, t, c, etat.echelleScene, *image, p.testRenderHint(QPainter::Antialiasing));
    if (const RenduMemorise* r = cache_.trouver(cle);
        r != nullptr && r->zone == zone && memesPixels(*image, zone, r->avant)) {
        // Every shape sets its own pen, brush and hints before it paints, so the blit may leave
        // the painter as it found it.
        p.save();
        p.setWorldTransform(QTransform());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(zone.topLeft(), r->apres);
        p.restore();
        cache_.noterReutilisation();
        return;
    }
    RenduMemorise rendu{zone, image->copy(zone), {}};
    peindreForme(p, forme, t, c, etat);
    rendu.apres = image->copy(zone);
    cache_.ranger(cle, std::move(rendu));
}

void PeintreFilm::peindreForme(QPainter& p, const FormeDessinable& forme, const QTransform& t,
                               const flash::TransformCouleur& c, Etat& etat) const {
    for (const auto& groupe : forme.groupes) {
        p.setPen(Qt::NoPen);
        for (const auto& r : groupe.remplissages) {
            const bool image = r.style.type == flash::TypeRemplissage::image;
            p.setRenderHint(QPainter::SmoothPixmapTransform, !image || r.style.lisse);
            const auto radiale = brosseRadiale(p, r, c, t, etat.pixelsDegrades);
            // Without anti-aliasing nor smoothing a bitmap fill takes, as on the player's
            // hardware, the texel each pixel's centre falls in; a bitmap drawn once extends its
            // edge pixels beyond itself.
            if (image && !r.style.lisse && !p.testRenderHint(QPainter::Antialiasing)) {
                const QImage* im = images_.image(r.style.image);
                const QTransform m = qtransformation(r.style.matrice) * sansPoussee(t);
                if (im != nullptr && m.isInvertible()) {
                    remplirPolygonesImage(p, r.polygones(), r.chemin.fillRule(), sansPoussee(t),
                                          recolorer(*im, c), m.inverted(), r.style.repete);
                    continue;
                }
            }
            if (!image && !p.testRenderHint(QPainter::Antialiasing)) {
                // Without anti-aliasing the player's own rules decide each edge pixel (see
                // remplirPolygones).
                remplirPolygones(p, r.polygones(), r.chemin.fillRule(), sansPoussee(t),
                                 surDevice(radiale ? *radiale : brosse(r.style, c, images_), t));
                continue;
            }
            if (image && !r.style.repete) {
                const QImage* bordee = images_.imageBordee(r.style.image);
                const QTransform m = qtransformation(r.style.matrice);
                p.setBrush(bordee != nullptr && m.isInvertible()
                               ? brosseImage(*bordee, QTransform::fromTranslate(-1, -1) * m, c)
                               : brosse(r.style, c, images_));
                tracer(p, cheminImageUnique(r.chemin, r.style, images_));
                continue;
            }
            p.setBrush(radiale ? *radiale : brosse(r.style, c, images_));
            tracer(p, r.chemin);
        }
        p.setBrush(Qt::NoBrush);
        for (const auto& tr : groupe.traits) {
            QPen pen = plume(tr.style, c, t, etat.echelleScene, etat.largeurMaxPixels, images_);
            if (!p.testRenderHint(QPainter::Antialiasing) &&
                traitDuLecteur(tr.style, t, etat.largeurMaxPixels)) {
                remplirPolygones(p, tr.contour(), Qt::WindingFill, sansPoussee(t), surDevice(pen.brush(), t));
                continue;
            }
            if (!pen.isCosmetic() || pen.widthF() <= 1) {
                p.setPen(pen);
                tracer(p, tr.chemin);
                continue;
            }
            // A round pen on the device: Qt would flatten the curves in twips even for a
            // cosmetic pen, so the path is taken to the device first, the pen's brush with it.
            pen.setBrush(surDevice(pen.brush(), t));
            p.setPen(pen);
            p.setTransform(QTransform());
            p.drawPath(t.map(tr.chemin));
            p.setTransform(t);
        }
    }
}

QPainterPath PeintreFilm::silhouette(const flash::ObjetAffiche& objet, const QTransform& t,
                                     int niveau) const {
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    if (objet.clip) {
        if (niveau >= kNiveauMax) return chemin;
        for (const auto& [profondeur, enfant] : objet.clip->liste())
            chemin.addPath(silhouette(enfant, composerEnTwips(t, enfant.matrice, 0), niveau + 1));
        return chemin;
    }
    const auto forme = formes_.find(objet.caractere);
    if (forme != formes_.end())
        chemin.addPath(t.map(forme->second.silhouette()));
    else if (const FormeDessinable* m = morphe(objet.caractere, objet.ratio))
        chemin.addPath(t.map(m->silhouette()));
    else if (textes_.possede(objet.caractere))
        chemin.addPath(t.map(textes_.silhouette(objet.caractere)));
    return chemin;
}

void PeintreFilm::piecesMasque(const flash::ObjetAffiche& objet, const QTransform& t, double poussee,
                               int niveau, std::vector<PieceMasque>& pieces,
                               std::deque<std::vector<Polygone>>& textes) const {
    if (objet.clip) {
        if (niveau >= kNiveauMax) return;
        for (const auto& [profondeur, enfant] : objet.clip->liste())
            piecesMasque(enfant, composerEnTwips(t, enfant.matrice, poussee), poussee, niveau + 1, pieces,
                         textes);
        return;
    }
    const QTransform juste = poussee > 0 ? sansPoussee(t) : t;
    const FormeDessinable* forme = nullptr;
    if (const auto f = formes_.find(objet.caractere); f != formes_.end())
        forme = &f->second;
    else
        forme = morphe(objet.caractere, objet.ratio);
    if (forme != nullptr) {
        for (const auto& groupe : forme->groupes)
            for (const auto& r : groupe.remplissages)
                pieces.push_back({&r.polygones(), r.chemin.fillRule(), juste});
    } else if (textes_.possede(objet.caractere)) {
        const QPainterPath chemin = juste.map(textes_.silhouette(objet.caractere));
        textes.push_back(aplatirCommeLeLecteur(chemin, 1));
        pieces.push_back({&textes.back(), chemin.fillRule(), QTransform()});
    }
}

QRegion PeintreFilm::regionMasque(const flash::ObjetAffiche& objet, const QTransform& t, int niveau,
                                  const Etat& etat) const {
    std::vector<PieceMasque> pieces;
    std::deque<std::vector<Polygone>> textes;
    piecesMasque(objet, t, kPousseeLiens, niveau, pieces, textes);
    QRegion region;
    for (const PieceMasque& piece : pieces)
        region |=
            regionPolygones(*piece.polygones, piece.regle, piece.t, static_cast<int>(etat.hauteurDevice));
    return region;
}

QPainterPath PeintreFilm::cheminMasque(const QPainter& p, const flash::ObjetAffiche& objet,
                                       const QTransform& t) const {
    std::vector<PieceMasque> pieces;
    std::deque<std::vector<Polygone>> textes;
    piecesMasque(objet, t, 0, 0, pieces, textes);
    // Only what lies on the device and within the clip in force can show.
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
    x0 = std::max(x0, -kLoin), y0 = std::max(y0, -kLoin), x1 = std::min(x1, kLoin), y1 = std::min(y1, kLoin);
    const QPaintDevice* device = p.device();
    QRect zone = QRectF(QPointF(x0, y0), QPointF(x1, y1)).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (device != nullptr) zone &= QRect(0, 0, device->width(), device->height());
    if (p.hasClipping()) zone &= p.deviceTransform().mapRect(p.clipBoundingRect()).toAlignedRect();
    if (static_cast<double>(zone.width()) * zone.height() > kPixelsCalque)
        return silhouette(objet, t, 0); // a smoothed outline, when sampling would cost too much
    return cheminQuatreEchantillons(pieces, zone);
}

} // namespace brv
