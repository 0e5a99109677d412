#pragma once

#include "preview/chemins_forme.hpp"
#include "swf/liste_affichage.hpp"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <cstdint>

namespace brv {

// An object drawn through a layer of its own: its filters, blend mode and colour transform
// apply to the layer as a whole. `bornes` is what it covers on the device, filters included.
struct Calque {
    const flash::ObjetAffiche& objet;
    QRectF bornes;
    flash::TransformCouleur couleurs;
};

// What the receiver of a layer did with it.
struct OuvertureCalque {
    enum Issue {
        sansCalque, // the layer could not be made: the object is drawn as is, without its effects
        rien,       // nothing of the object can show
        ouvert,     // the content goes into the layer, whose corner on the device is `origine`
    };
    Issue issue = sansCalque;
    QPoint origine;
};

// The draw commands the visit of a display list emits, in painting order. A painting executes
// them; other receivers take from the same visit what objects cover (bounds, masks).
class Recepteur {
public:
    virtual ~Recepteur() = default;
    // A shape (or a morph shape at its ratio) placed by `t`, twips to device pixels: its fills,
    // each a path with its paint, then its strokes.
    virtual void forme(const FormeDessinable& forme, const QTransform& t,
                       const flash::TransformCouleur& c) = 0;
    // A text character, its glyph runs placed by `t`.
    virtual void texte(std::uint16_t id, const QTransform& t, const flash::TransformCouleur& c) = 0;
    // An opaque background over `boite`, on the device.
    virtual void fond(const QRectF& boite, const QColor& couleur) = 0;
    // A mask: what the visit emits between ouvrirMasque and activerMasque is the mask's content
    // (false: the receiver wants none of it, and no mask follows); what follows until
    // retirerMasque is drawn through it.
    virtual bool ouvrirMasque() = 0;
    virtual void activerMasque() = 0;
    virtual void retirerMasque() = 0;
    // A layer; its content follows, then fermerCalque when it was opened.
    virtual OuvertureCalque ouvrirCalque(const Calque& calque) = 0;
    virtual void fermerCalque() = 0;
    // The receiver wants nothing more (its budget or time is spent).
    virtual bool interrompu() const { return false; }
};

} // namespace brv
