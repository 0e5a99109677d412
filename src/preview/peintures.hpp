#pragma once

#include "preview/chemins_forme.hpp"
#include "preview/images_film.hpp"
#include "preview/peinture_unie.hpp"
#include "swf/swf_formes.hpp"
#include "swf/swf_types.hpp"

#include <QBrush>
#include <QPaintDevice>
#include <QTransform>
#include <optional>

namespace brv {

// The paints of one painting: solid colours, gradients (peinture_degrade) and bitmaps
// (peinture_image), each through the object's colour transform.
class Peintures {
public:
    Peintures(const ImagesFilm& images, double pixelsDegrades)
        : images_(images), pixelsDegrades_(pixelsDegrades) {}

    const ImagesFilm& images() const { return images_; }
    // The brush of a fill style, in the shape's units. A fill that cannot be drawn (a bitmap
    // missing, a gradient without stops or squashed flat) is neutral grey.
    QBrush brosse(const flash::StyleRemplissage& s, const flash::TransformCouleur& c) const;
    // The exact brush of a radial or focal gradient over the device pixels its fill covers,
    // while the painting's budget of such pixels lasts; nothing for other fills.
    std::optional<QBrush> radiale(const QPaintDevice* device, const FormeDessinable::Remplissage& r,
                                  const flash::TransformCouleur& c, const QTransform& t);

private:
    const ImagesFilm& images_;
    double pixelsDegrades_;
};

} // namespace brv
