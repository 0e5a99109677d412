/*
 * Turns a film shape's fills and lines into Qt paths, group by group, recording the element count
 * and extent of the fills on the way. The hard-edged polygons and the mask silhouette are derived
 * from those paths on first request and then kept, so a path or style must not change once they
 * have been built.
 */
#include "preview/chemins_forme.hpp"

#include "preview/trait_sans_lissage.hpp"

namespace brv {

namespace {

void ajouterSegment(QPainterPath& chemin, const flash::Segment& s) {
    if (s.courbe)
        chemin.quadTo(s.controle.x, s.controle.y, s.arrivee.x, s.arrivee.y);
    else
        chemin.lineTo(s.arrivee.x, s.arrivee.y);
}

QPainterPath cheminRemplissage(const std::vector<flash::Contour>& contours, Qt::FillRule regle) {
    QPainterPath chemin;
    chemin.setFillRule(regle);
    for (const auto& contour : contours) {
        // `front()` on an empty contour would be undefined.
        if (contour.empty()) continue;
        chemin.moveTo(contour.front().depart.x, contour.front().depart.y);
        for (const auto& s : contour)
            ajouterSegment(chemin, s);
        chemin.closeSubpath();
    }
    return chemin;
}

// Edges drawn one after the other make one stroke, so that their joins are drawn as joins.
QPainterPath cheminTrait(const std::vector<flash::Segment>& segments) {
    QPainterPath chemin;
    bool premier = true;
    flash::Point courant;
    for (const auto& s : segments) {
        // A new subpath starts only where an edge does not begin at the previous end. Edges
        // (0,0)-(10,0), (10,0)-(10,5), (20,0)-(30,0) give two subpaths, with a join at (10,0).
        if (premier || !(s.depart == courant)) chemin.moveTo(s.depart.x, s.depart.y);
        ajouterSegment(chemin, s);
        courant = s.arrivee;
        premier = false;
    }
    return chemin;
}

} // namespace

const std::vector<Polygone>& FormeDessinable::Remplissage::polygones() const {
    // The optional tells "not built yet" from "built but empty", so an empty result is not
    // computed again.
    if (!polygones_) polygones_ = aplatirCommeLeLecteur(chemin, 20);
    return *polygones_;
}

const std::vector<Polygone>& FormeDessinable::Trait::contour() const {
    if (!contour_)
        contour_ = contourTrait(chemin, largeurTraitLecteur(style), style.extremite, style.jointure,
                                style.limiteOnglet);
    return *contour_;
}

const QPainterPath& FormeDessinable::silhouette() const {
    if (!silhouette_) {
        QPainterPath chemin;
        // With the winding rule, an area covered by two fills wound the same way counts 2 and
        // stays covered; odd-even would make it a hole. Strokes add nothing to the silhouette.
        chemin.setFillRule(Qt::WindingFill);
        for (const auto& groupe : groupes)
            for (const auto& r : groupe.remplissages)
                chemin.addPath(r.chemin);
        silhouette_ = std::move(chemin);
    }
    return *silhouette_;
}

FormeDessinable construireChemins(const flash::Forme& forme) {
    FormeDessinable d;
    const Qt::FillRule regle = forme.enroulementNonNul ? Qt::WindingFill : Qt::OddEvenFill;
    for (const auto& groupe : forme.groupes) {
        FormeDessinable::Groupe g;
        // Styles and contours pair up by index, so the loop stops at the shorter list.
        for (std::size_t i = 0; i < groupe.remplissages.size() && i < groupe.contoursRemplissage.size();
             ++i) {
            // Skipping an empty entry shifts those after it: positions in `g.remplissages` need
            // not match the film's style indices.
            if (groupe.contoursRemplissage[i].empty()) continue;
            QPainterPath chemin = cheminRemplissage(groupe.contoursRemplissage[i], regle);
            // The count and the extent are read here because the path is moved away just below.
            d.elementsRemplissage += static_cast<std::size_t>(chemin.elementCount());
            d.etendueRemplissages |= chemin.controlPointRect();
            g.remplissages.push_back({std::move(chemin), groupe.remplissages[i]});
        }
        for (std::size_t i = 0; i < groupe.lignes.size() && i < groupe.traitsLigne.size(); ++i) {
            if (groupe.traitsLigne[i].empty()) continue;
            QPainterPath chemin = cheminTrait(groupe.traitsLigne[i]);
            g.traits.push_back({std::move(chemin), groupe.lignes[i]});
        }
        d.groupes.push_back(std::move(g));
    }
    d.cadre =
        QRectF(forme.limites.xMin, forme.limites.yMin, forme.limites.largeur(), forme.limites.hauteur());
    return d;
}

} // namespace brv
