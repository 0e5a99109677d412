#pragma once

#include "preview/cache_rendu.hpp"
#include "preview/caracteres_peints.hpp"
#include "preview/contexte_rendu.hpp"
#include "swf/liste_affichage.hpp"
#include "swf/swf_film.hpp"

#include <QPainter>
#include <QSizeF>
#include <QTransform>
#include <chrono>
#include <optional>

namespace brv {

// Draws display lists of one movie with QPainter: shapes with solid, gradient and bitmap fills
// and their lines, morph shapes at their ratio, static and edit texts, buttons in their up
// state, matrices, colour transforms, the script's opacity and visibility, masks, the blur,
// glow, drop shadow, bevel and colour matrix filters, and blend modes. A painting is a pipeline:
// the visit (visite_film) turns the display list into draw commands (commandes_dessin), which
// the executor (executeur_commandes) paints through the rasteriser the quality chose
// (rasteriseur), with the movie's paints (peintures) and layers laid down by compositing
// (composition).
class PeintreFilm {
public:
    explicit PeintreFilm(const flash::Film& film);

    // Twips to pixels for the stage shown whole in `zone`, proportions kept, centred.
    static QTransform transformationScene(const flash::Rect& scene, const QSizeF& zone);

    // Draws the root's display list at `qualite`. Painting stops quietly once a generous budget
    // is spent, counted by what rasterising costs (path elements, the rows a fill covers, the
    // width of each stroke element), and no stroke is drawn wider than the device: whatever the
    // movie, one painting stays short and the window never freezes. With `delai`, painting also
    // stops at the first shape begun after it. False when painting stopped before the end.
    bool dessiner(QPainter& p, const flash::TeteLecture& racine, const QTransform& scene, Qualite qualite,
                  std::optional<std::chrono::milliseconds> delai = std::nullopt) const;

    // The shapes painted lately, reused when the same shape is painted again in the same place
    // over the same pixels.
    const CacheRendu& cache() const { return cache_; }
    void limiterCache(std::size_t octetsMax) const { cache_ = CacheRendu(octetsMax); }

private:
    CaracteresPeints caracteres_;
    mutable CacheRendu cache_;
};

} // namespace brv
