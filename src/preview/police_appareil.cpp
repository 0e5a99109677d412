#include "preview/police_appareil.hpp"

#include <QList>
#include <QString>
#include <cmath>

namespace brv {

PoliceAppareil::PoliceAppareil(const QFont& police) : brute_(QRawFont::fromFont(police)) {
    if (!brute_.isValid()) return;
    unitesParEm_ = brute_.unitsPerEm() > 0 ? brute_.unitsPerEm() : 1000;
    // At a pixel size of one em, the face's pixels are its own units.
    brute_.setPixelSize(unitesParEm_);
    ascendante_ = std::round(brute_.ascent());
    descendante_ = std::round(brute_.descent());
}

const PoliceAppareil::Glyphe* PoliceAppareil::glyphe(char32_t c) const {
    if (const auto it = glyphes_.find(c); it != glyphes_.end()) return &it->second;
    if (!valide() || absents_.count(c) != 0) return nullptr;
    const QList<quint32> indices = brute_.glyphIndexesForString(QString::fromUcs4(&c, 1));
    if (indices.size() != 1 || indices.front() == 0) {
        absents_.insert(c);
        return nullptr;
    }
    Glyphe g;
    g.contour = brute_.pathForGlyph(indices.front());
    g.contour.setFillRule(Qt::WindingFill); // TrueType outlines fill non-zero
    const QList<QPointF> avances = brute_.advancesForGlyphIndexes(indices, QRawFont::UseDesignMetrics);
    g.avance = avances.isEmpty() ? 0 : std::round(avances.front().x());
    return &glyphes_.emplace(c, std::move(g)).first->second;
}

const std::vector<Polygone>& PoliceAppareil::polygones(char32_t c) const {
    static const std::vector<Polygone> aucun;
    if (const auto it = polygones_.find(c); it != polygones_.end()) return it->second;
    const Glyphe* g = glyphe(c);
    if (g == nullptr) return aucun;
    // The outline's units are read as twips, as the player reads them: 20 to its pixel.
    return polygones_.emplace(c, aplatirCommeLeLecteur(g->contour, 20)).first->second;
}

} // namespace brv
