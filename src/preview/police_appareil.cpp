#include "preview/police_appareil.hpp"

#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <cmath>

namespace brv {

namespace {

// Characters looked up in the system's fallback faces, at most, for one device font.
constexpr int kSecoursMax = 1024;

} // namespace

PoliceAppareil::PoliceAppareil(const QFont& police) : police_(police), brute_(QRawFont::fromFont(police)) {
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
    if (indices.size() == 1 && indices.front() != 0)
        return &glyphes_.emplace(c, glypheDe(brute_, indices.front())).first->second;
    // A character the face lacks is taken, as Qt would draw it, from the face the system falls
    // back on for it, at the same size; a text of thousands of such characters, each looked up
    // once, is bounded in what the lookups cost.
    if (secoursCherches_ >= kSecoursMax) {
        absents_.insert(c);
        return nullptr;
    }
    ++secoursCherches_;
    QFont police = police_;
    police.setPixelSize(static_cast<int>(unitesParEm_));
    QTextLayout mise(QString::fromUcs4(&c, 1), police);
    mise.beginLayout();
    mise.createLine();
    mise.endLayout();
    for (const QGlyphRun& suite : mise.glyphRuns()) {
        const QList<quint32> secours = suite.glyphIndexes();
        if (secours.size() != 1 || secours.front() == 0) continue;
        QRawFont brute = suite.rawFont();
        brute.setPixelSize(unitesParEm_);
        return &glyphes_.emplace(c, glypheDe(brute, secours.front())).first->second;
    }
    absents_.insert(c);
    return nullptr;
}

PoliceAppareil::Glyphe PoliceAppareil::glypheDe(const QRawFont& brute, quint32 indice) {
    Glyphe g;
    g.contour = brute.pathForGlyph(indice);
    g.contour.setFillRule(Qt::WindingFill); // TrueType outlines fill non-zero
    const QList<QPointF> avances = brute.advancesForGlyphIndexes({indice}, QRawFont::UseDesignMetrics);
    g.avance = avances.isEmpty() ? 0 : std::round(avances.front().x());
    return g;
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
