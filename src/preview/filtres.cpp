#include "preview/filtres.hpp"

#include "preview/composition.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace brv {

namespace {

using flash::Filtre;
using flash::TypeFiltre;

// The player's blur value is the width of its box in pixels: 2r + 1 whole pixels, and what is
// left over shared by the two pixels just beyond, in 256ths.
struct Boite {
    int r = 0;
    std::uint32_t bords = 0; // weight of each outer pixel, 0..255
    std::uint32_t largeur256 = 256;
};

Boite boite(float flou, double echelle) {
    // The zoom stretches the box's reach on either side of its centre pixel, not its width: a
    // blur of one pixel stays none at any zoom.
    const double demi = std::max(0.0, (flou - 1) / 2 * echelle);
    Boite b;
    b.r = static_cast<int>(demi);
    b.bords = static_cast<std::uint32_t>(std::lround((demi - b.r) * 256));
    if (b.bords >= 256) {
        ++b.r;
        b.bords = 0;
    }
    b.largeur256 = static_cast<std::uint32_t>(2 * b.r + 1) * 256 + 2 * b.bords;
    return b;
}

// How far one pass reaches beyond the object.
int rayon(float flou, double echelle) {
    const Boite b = boite(flou, echelle);
    return b.r + (b.bords > 0 ? 1 : 0);
}

// The plane a bevel blurs a layer's alpha in: the layer and as far around it as the blur spreads.
QSize planBiseau(QSize calque, const Filtre& f, double echelle) {
    const int passes = std::max<int>(1, f.passes);
    return calque.grownBy(QMargins(rayon(f.flouX, echelle) * passes, rayon(f.flouY, echelle) * passes,
                                   rayon(f.flouX, echelle) * passes, rayon(f.flouY, echelle) * passes));
}

struct Decalage {
    int dx = 0, dy = 0;
};

Decalage decalage(const Filtre& f, double echelle) {
    if (f.type != TypeFiltre::ombrePortee && f.type != TypeFiltre::biseau) return {};
    return {static_cast<int>(std::lround(std::cos(f.angle) * f.distance * echelle)),
            static_cast<int>(std::lround(std::sin(f.angle) * f.distance * echelle))};
}

// One box pass over a line of n values `pas` apart, values beyond the line being `bord`.
void passeBoite(std::uint8_t* d, int n, std::ptrdiff_t pas, const Boite& b, std::uint8_t bord,
                std::vector<std::uint8_t>& ligne) {
    ligne.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ligne[static_cast<std::size_t>(i)] = d[i * pas];
    const auto valeur = [&](int i) -> std::uint64_t {
        return i < 0 || i >= n ? bord : ligne[static_cast<std::size_t>(i)];
    };
    const int r = b.r;
    // Division by the width as a multiplication. The player keeps each pass in 8 bits with the
    // fraction dropped, so a long blur's tail comes out a unit or two fainter than rounding to
    // nearest would leave it.
    const std::uint64_t inverse = (std::uint64_t{1} << 40) / b.largeur256 + 1;
    std::uint64_t somme = 0;
    for (int i = -r; i <= r; ++i)
        somme += valeur(i);
    for (int i = 0; i < n; ++i) {
        const std::uint64_t total = somme * 256 + b.bords * (valeur(i - r - 1) + valeur(i + r + 1));
        d[i * pas] = static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (total * inverse) >> 40));
        somme += valeur(i + r + 1);
        somme -= valeur(i - r);
    }
}

// A plane of bytes: one channel of an image, or an alpha map of its own.
struct Plan {
    std::uint8_t* donnees;
    int largeur, hauteur;
    std::ptrdiff_t pas;   // between neighbours in a row
    std::ptrdiff_t ligne; // between rows
};

void flouPlan(const Plan& p, const Boite& bx, const Boite& by, int passes, std::uint8_t bord) {
    std::vector<std::uint8_t> tampon;
    for (int k = 0; k < passes; ++k) {
        if (bx.largeur256 > 256)
            for (int y = 0; y < p.hauteur; ++y)
                passeBoite(p.donnees + y * p.ligne, p.largeur, p.pas, bx, bord, tampon);
        if (by.largeur256 > 256)
            for (int x = 0; x < p.largeur; ++x)
                passeBoite(p.donnees + x * p.pas, p.hauteur, p.ligne, by, bord, tampon);
    }
}

void flouComplet(QImage& im, const Filtre& f, double echelle) {
    const Boite bx = boite(f.flouX, echelle), by = boite(f.flouY, echelle);
    for (int canal = 0; canal < 4; ++canal)
        flouPlan({im.bits() + canal, im.width(), im.height(), 4, im.bytesPerLine()}, bx, by, f.passes, 0);
}

// Glows and shadows: the object's alpha (its inverse for an inner one), moved by the shadow's
// offset, blurred, raised by the strength, then painted in the filter's colour around the
// object (outer) or inside it (inner).
void haloOuOmbre(QImage& im, const Filtre& f, double echelle) {
    const int w = im.width(), h = im.height();
    const auto [dx, dy] = decalage(f, echelle);
    const std::uint8_t dehors = f.interieur ? 255 : 0;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), dehors);
    for (int y = 0; y < h; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= h) continue;
        const auto* src = reinterpret_cast<const QRgb*>(im.constScanLine(sy));
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx;
            if (sx < 0 || sx >= w) continue;
            const int a = qAlpha(src[sx]);
            alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(f.interieur ? 255 - a : a);
        }
    }
    flouPlan({alpha.data(), w, h, 1, w}, boite(f.flouX, echelle), boite(f.flouY, echelle), f.passes, dehors);
    const std::uint32_t ca = f.couleur.a;
    const double force = f.force;
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double brut = alpha[static_cast<std::size_t>(y) * w + x] * force;
            const std::uint32_t couverture = static_cast<std::uint32_t>(std::min(255.0, brut + 0.5));
            const std::uint32_t ga = mul255(ca, couverture);
            const QRgb s = d[x];
            const std::uint32_t sa = qAlpha(s);
            if (!f.interieur) {
                // The glow lies under the object; a knockout keeps it only where the object is not.
                const std::uint32_t a = f.knockout ? mul255(ga, 255 - sa) : ga;
                const QRgb g =
                    qRgba(mul255(f.couleur.r, a), mul255(f.couleur.g, a), mul255(f.couleur.b, a), a);
                d[x] = f.knockout || !f.avecObjet ? g : pardessus(s, g);
            } else {
                // Inside the object only, over it.
                const std::uint32_t a = mul255(ga, sa);
                const QRgb g =
                    qRgba(mul255(f.couleur.r, a), mul255(f.couleur.g, a), mul255(f.couleur.b, a), a);
                if (f.knockout || !f.avecObjet) {
                    d[x] = g;
                } else {
                    const std::uint32_t reste = 255 - ga;
                    d[x] = qRgba(qRed(g) + mul255(qRed(s), reste), qGreen(g) + mul255(qGreen(s), reste),
                                 qBlue(g) + mul255(qBlue(s), reste), a + mul255(sa, reste));
                }
            }
        }
    }
}

QRgb teinte(flash::Couleur c, std::uint32_t couverture) {
    const std::uint32_t a = mul255(c.a, couverture);
    return qRgba(mul255(c.r, a), mul255(c.g, a), mul255(c.b, a), a);
}

// Bevels: the object's alpha, blurred, seen from a step towards the light and a step away from
// it. Where the step away is more covered than the step towards it, the edge faces the light and
// takes the first colour; the other way round it takes the shaded colour. Both maps are raised by
// the strength, then kept inside the object (inner), outside it (outer) or both
// (full), over the object, or under it for an outer bevel.
void biseau(QImage& im, const Filtre& f, double echelle) {
    const int w = im.width(), h = im.height();
    const auto [dx, dy] = decalage(f, echelle);
    const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // The blur spreads beyond the layer (an inner bevel's has no margin) and the steps read it
    // there: the alpha is blurred in a plane that reaches as far as the blur does.
    const QSize plan = planBiseau(im.size(), f, echelle);
    const int lw = plan.width(), lh = plan.height();
    const int mx = (lw - w) / 2, my = (lh - h) / 2;
    std::vector<std::uint8_t> flou(static_cast<std::size_t>(lw) * static_cast<std::size_t>(lh), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            flou[static_cast<std::size_t>(y + my) * lw + x + mx] =
                static_cast<std::uint8_t>(qAlpha(reinterpret_cast<const QRgb*>(im.constScanLine(y))[x]));
    flouPlan({flou.data(), lw, lh, 1, lw}, boite(f.flouX, echelle), boite(f.flouY, echelle), f.passes, 0);
    const auto alphaEn = [&](int x, int y) -> int {
        if (x < -mx || y < -my || x >= w + mx || y >= h + my) return 0;
        return flou[static_cast<std::size_t>(y + my) * lw + x + mx];
    };
    std::vector<std::uint8_t> lumiere(n), ombre(n);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = alphaEn(x + dx, y + dy) - alphaEn(x - dx, y - dy);
            const auto i = static_cast<std::size_t>(y) * w + x;
            lumiere[i] = static_cast<std::uint8_t>(std::max(0, v));
            ombre[i] = static_cast<std::uint8_t>(std::max(0, -v));
        }
    const auto fort = [&](std::uint8_t v) {
        return static_cast<std::uint32_t>(std::min(255.0, v * static_cast<double>(f.force) + 0.5));
    };
    for (int y = 0; y < h; ++y) {
        auto* d = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y) * w + x;
            const QRgb s = d[x];
            const std::uint32_t sa = qAlpha(s);
            const QRgb b =
                pardessus(teinte(f.couleur, fort(lumiere[i])), teinte(f.couleurOmbre, fort(ombre[i])));
            if (f.knockout || !f.avecObjet) {
                // Knocked out, an inner bevel is kept where the object is, an outer one where it
                // is not, a full one everywhere.
                const std::uint32_t garde = f.interieur ? sa : f.dessus ? 255 : 255 - sa;
                d[x] = qRgba(mul255(qRed(b), garde), mul255(qGreen(b), garde), mul255(qBlue(b), garde),
                             mul255(qAlpha(b), garde));
            } else if (f.interieur) {
                // An inner bevel lies on the object: it takes the object's place in proportion to
                // its own opacity where the object is, and the object's opacity stays.
                const std::uint32_t reste = 255 - qAlpha(b);
                d[x] = qRgba(mul255(qRed(b), sa) + mul255(qRed(s), reste),
                             mul255(qGreen(b), sa) + mul255(qGreen(s), reste),
                             mul255(qBlue(b), sa) + mul255(qBlue(s), reste), sa);
            } else {
                // A full bevel is drawn over the object, an outer one under it, whole.
                d[x] = f.dessus ? pardessus(b, s) : pardessus(s, b);
            }
        }
    }
}

int octet(double v) {
    return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}

void matriceCouleurs(QImage& im, const Filtre& f) {
    const auto& m = f.matrice;
    for (int y = 0; y < im.height(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < im.width(); ++x) {
            const QRgb c = qUnpremultiply(d[x]);
            const double r = qRed(c), g = qGreen(c), b = qBlue(c), a = qAlpha(c);
            const auto ligne = [&](int i) {
                return octet(m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4]);
            };
            d[x] = qPremultiply(qRgba(ligne(0), ligne(5), ligne(10), ligne(15)));
        }
    }
}

} // namespace

QMargins porteeFiltres(const std::vector<Filtre>& filtres, double echelle) {
    QMargins m;
    for (const auto& f : filtres) {
        if (f.type == TypeFiltre::matriceCouleurs || f.interieur) continue;
        const int rx = rayon(f.flouX, echelle) * f.passes, ry = rayon(f.flouY, echelle) * f.passes;
        const auto [dx, dy] = decalage(f, echelle);
        if (f.type == TypeFiltre::biseau) {
            // Lit on one side, shaded on the other: it reaches its step both ways.
            m += QMargins(rx + std::abs(dx), ry + std::abs(dy), rx + std::abs(dx), ry + std::abs(dy));
            continue;
        }
        m += QMargins(rx + std::max(0, -dx), ry + std::max(0, -dy), rx + std::max(0, dx),
                      ry + std::max(0, dy));
    }
    return m;
}

QPoint debordLecteur(const std::vector<Filtre>& filtres, double echelle) {
    constexpr double kEchellesPasses[15] = {1.0, 2.1, 2.7, 3.1, 3.5, 3.8, 4.0, 4.2,
                                            4.4, 4.6, 5.0, 6.0, 6.0, 7.0, 7.0};
    QPoint d;
    for (const auto& f : filtres) {
        if (f.type == TypeFiltre::matriceCouleurs || (f.interieur && f.type != TypeFiltre::biseau)) continue;
        const double k = kEchellesPasses[std::clamp<int>(f.passes, 1, 15) - 1];
        const auto longueur = [&](float flou) {
            return static_cast<int>(std::ceil(std::clamp(k * flou * echelle, 0.0, 1e6)));
        };
        const auto [dx, dy] = decalage(f, echelle);
        const bool deuxSens = f.type == TypeFiltre::biseau;
        d += QPoint(longueur(f.flouX) + (deuxSens ? std::abs(dx) : std::max(0, -dx)),
                    longueur(f.flouY) + (deuxSens ? std::abs(dy) : std::max(0, -dy)));
    }
    return d;
}

double coutFiltres(const std::vector<Filtre>& filtres, QSize calque, double echelle) {
    const double pixels = static_cast<double>(calque.width()) * calque.height();
    double cout = 0;
    for (const auto& f : filtres) {
        const double passes = std::max<int>(1, f.passes);
        if (f.type == TypeFiltre::biseau) {
            const QSize plan = planBiseau(calque, f, echelle);
            cout += 2 * passes * static_cast<double>(plan.width()) * plan.height();
            continue;
        }
        cout += f.type == TypeFiltre::flou ? 4 * passes * pixels : passes * pixels;
    }
    return cout;
}

void appliquerFiltres(QImage& calque, const std::vector<Filtre>& filtres, double echelle) {
    for (const auto& f : filtres) {
        switch (f.type) {
        case TypeFiltre::flou:
            flouComplet(calque, f, echelle);
            break;
        case TypeFiltre::halo:
        case TypeFiltre::ombrePortee:
            haloOuOmbre(calque, f, echelle);
            break;
        case TypeFiltre::matriceCouleurs:
            matriceCouleurs(calque, f);
            break;
        case TypeFiltre::biseau:
            biseau(calque, f, echelle);
            break;
        }
    }
}

} // namespace brv
