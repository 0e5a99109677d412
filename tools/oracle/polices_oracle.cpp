/*
 * Loads a font file through Qt at 1024 pixels to the em and turns the requested characters into a
 * swf::Font. Metrics, advances and outline points are all read at that one size and rounded to
 * integers, so they share the same units.
 */
#include "oracle/polices_oracle.hpp"

#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace brv::oracle {
namespace {

std::int32_t entier(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}

// Qt's outline (cubic curves from TrueType's quadratics come back as quadratics raised to cubics)
// turned into moves, lines and quadratic curves: a cubic is replaced by the quadratic through its
// mid control point, close enough at an em of 1024 for a test movie.
swf::GlyphOutline contour(const QPainterPath& chemin) {
    swf::GlyphOutline o;
    QPointF courant;
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const auto e = chemin.elementAt(i);
        if (e.isMoveTo()) {
            o.path.push_back(swf::GlyphOutline::MoveTo{entier(e.x), entier(e.y)});
            // Kept unrounded, since the next curve's control point is computed from it.
            courant = e;
        } else if (e.isLineTo()) {
            o.path.push_back(swf::GlyphOutline::LineTo{entier(e.x), entier(e.y)});
            courant = e;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < chemin.elementCount()) {
            const QPointF c1 = e, c2 = chemin.elementAt(i + 1), fin = chemin.elementAt(i + 2);
            // Undoes the raising of a quadratic to a cubic. On one axis, start 0, control 9 and
            // end 12 give c1 = 6 and c2 = 10, and (3 * 16 - 0 - 12) / 4 returns 9.
            const QPointF q = (3 * (c1 + c2) - courant - fin) / 4;
            o.path.push_back(
                swf::GlyphOutline::CurveTo{entier(q.x()), entier(q.y()), entier(fin.x()), entier(fin.y())});
            courant = fin;
            // A cubic takes three path elements; the loop's own step covers the third.
            i += 2;
        }
    }
    return o;
}

} // namespace

swf::Font policeDepuisFichier(const std::string& fichier, const std::string& nom, bool gras, bool italique,
                              const std::string& caracteres) {
    QRawFont brute(QString::fromStdString(fichier), 1024);
    if (!brute.isValid()) throw std::runtime_error("police illisible : " + fichier);
    swf::Font f;
    f.name = nom;
    f.bold = gras;
    f.italic = italique;
    f.ascent = static_cast<std::int16_t>(entier(brute.ascent()));
    f.descent = static_cast<std::int16_t>(entier(brute.descent()));
    f.leading = static_cast<std::int16_t>(entier(brute.leading()));
    // The set drops repeated characters and yields the codes in ascending order, the order an SWF
    // font's code table requires.
    std::set<char16_t> codes;
    for (const QChar c : QString::fromStdString(caracteres))
        codes.insert(c.unicode());
    for (const char16_t code : codes) {
        const QString s(QChar(static_cast<ushort>(code)));
        const auto indices = brute.glyphIndexesForString(s);
        // A code that does not map to exactly one glyph index is left out of the font without an
        // error.
        if (indices.size() != 1) continue;
        const auto avances = brute.advancesForGlyphIndexes(indices);
        swf::Glyph g;
        g.code = code;
        g.outline = contour(brute.pathForGlyph(indices[0]));
        g.advance = static_cast<std::int16_t>(entier(avances[0].x()));
        f.glyphs.push_back(std::move(g));
    }
    return f;
}

} // namespace brv::oracle
