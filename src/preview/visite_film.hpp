#pragma once

#include "preview/caracteres_peints.hpp"
#include "preview/commandes_dessin.hpp"
#include "swf/liste_affichage.hpp"

#include <QRectF>
#include <QTransform>

namespace brv {

// The visit of a display list: each object resolved once (its kind, its matrix composed in
// twips, its colour transform, its mask depth, filters, blend mode and caching) and turned into
// draw commands for a receiver. What objects cover (a layer's bounds, an opaque background's
// box, a mask's content) comes from this same visit.
class VisiteFilm {
public:
    // `poussee` is the rasteriser's nudge; `echelle` device pixels per stage pixel.
    VisiteFilm(const CaracteresPeints& caracteres, double poussee, double echelle)
        : caracteres_(caracteres), poussee_(poussee), echelle_(echelle) {}

    // Emits the commands of a display list placed by `t` (twips to device pixels).
    void visiter(const flash::ListeAffichage& liste, const QTransform& t, Recepteur& r) const;

    // What an object's content covers on the device, filters left out.
    QRectF etendue(const flash::ObjetAffiche& objet, const QTransform& t, int niveau = 0) const;

private:
    // Where the visit stands: how deep in nested clips, inside a layer, or gathering bounds
    // (where layers are not placed on pixels nor backgrounds drawn).
    struct Position {
        int niveau = 0;
        bool dansCalque = false;
        bool pourBornes = false;
    };
    // An object's kind, decided here alone.
    struct Genre {
        const flash::TeteLecture* clip = nullptr;
        const FormeDessinable* forme = nullptr;
        bool texte = false;
    };
    Genre genre(const flash::ObjetAffiche& objet) const;

    void liste(const flash::ListeAffichage& liste, const QTransform& t, const flash::TransformCouleur& c,
               Recepteur& r, Position pos) const;
    void objet(const flash::ObjetAffiche& objet, const QTransform& t, const flash::TransformCouleur& c,
               Recepteur& r, Position pos) const;
    // An object with filters, caching or a blend mode, through a layer; false when it is to be
    // drawn as is.
    bool avecEffets(const flash::ObjetAffiche& objet, const QTransform& t, const flash::TransformCouleur& co,
                    Recepteur& r, Position pos) const;
    void contenu(const flash::ObjetAffiche& objet, const QTransform& t, const flash::TransformCouleur& co,
                 Recepteur& r, Position pos) const;
    // A mask's content: every shape and text of the object, whatever their own masks and effects.
    void silhouette(const flash::ObjetAffiche& objet, const QTransform& t, Recepteur& r, int niveau) const;
    // The object's bounds widened by its filters' reach and a pixel for smoothed edges.
    QRectF cadre(const QRectF& etendue, const flash::ObjetAffiche& objet) const;

    const CaracteresPeints& caracteres_;
    double poussee_;
    double echelle_;
};

} // namespace brv
