#pragma once

#include "preview/cache_rendu.hpp"
#include "preview/chemins_forme.hpp"
#include "preview/images_film.hpp"
#include "preview/texte_film.hpp"
#include "swf/liste_affichage.hpp"
#include "swf/swf_film.hpp"

#include <QPainter>
#include <QRegion>
#include <QSizeF>
#include <QTransform>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

namespace brv {

// Draws display lists of one movie with QPainter: shapes with solid, gradient and bitmap fills
// and their lines, morph shapes at their ratio, static and edit texts, buttons in their up
// state, matrices, colour transforms, the script's opacity and visibility, masks, the blur,
// glow, drop shadow and colour matrix filters, and the blend modes Qt can compose.
class PeintreFilm {
public:
    explicit PeintreFilm(const flash::Film& film);

    // Twips to pixels for the stage shown whole in `zone`, proportions kept, centred.
    static QTransform transformationScene(const flash::Rect& scene, const QSizeF& zone);

    // Draws the root's display list. Painting stops quietly once a generous budget is spent,
    // counted by what rasterising costs (path elements, the rows a fill covers, the width of
    // each stroke element), and no stroke is drawn wider than the device: whatever the movie,
    // one painting stays short and the window never freezes. With `delai`, painting also stops
    // at the first shape begun after it. False when painting stopped before the end.
    bool dessiner(QPainter& p, const flash::TeteLecture& racine, const QTransform& scene,
                  std::optional<std::chrono::milliseconds> delai = std::nullopt) const;

    // The shapes painted lately, reused when the same shape is painted again in the same place
    // over the same pixels.
    const CacheRendu& cache() const { return cache_; }
    void limiterCache(std::size_t octetsMax) const { cache_ = CacheRendu(octetsMax); }

private:
    struct Etat;
    void dessinerListe(QPainter& p, const flash::ListeAffichage& liste, const QTransform& t,
                       const flash::TransformCouleur& c, Etat& etat) const;
    void dessinerObjet(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                       const flash::TransformCouleur& c, Etat& etat) const;
    bool dessinerCalque(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                        const QRectF& bornes, const QRect& zone, const flash::TransformCouleur& co,
                        Etat& etat) const;
    void dessinerContenu(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                         const flash::TransformCouleur& co, Etat& etat) const;
    // Draws an object with filters or a blend mode through a layer of its own. False when the
    // layer would be too large or the filters' budget is spent: the object is then drawn as is.
    bool dessinerAvecEffets(QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t,
                            const flash::TransformCouleur& co, Etat& etat) const;
    // What an object covers on the device, its filters' spread included.
    QRectF cadre(const flash::ObjetAffiche& objet, const QTransform& t, double echelle, int niveau) const;
    // What an object's content covers on the device, filters left out.
    QRectF etendue(const flash::ObjetAffiche& objet, const QTransform& t, double echelle, int niveau) const;
    void dessinerForme(QPainter& p, const FormeDessinable& forme, const QTransform& t,
                       const flash::TransformCouleur& c, Etat& etat) const;
    void peindreForme(QPainter& p, const FormeDessinable& forme, const QTransform& t,
                      const flash::TransformCouleur& c, Etat& etat) const;
    // What an object covers, in device pixels, when it masks the depths above it.
    QPainterPath silhouette(const flash::ObjetAffiche& objet, const QTransform& t, int niveau) const;
    // A mask without anti-aliasing: the pixels the player would paint for its shapes.
    QRegion regionMasque(const flash::ObjetAffiche& objet, const QTransform& t, int niveau,
                         const Etat& etat) const;
    // A mask with anti-aliasing: the share of each pixel's four samples it covers, as a path
    // for a smoothed clip (see cheminQuatreEchantillons).
    QPainterPath cheminMasque(const QPainter& p, const flash::ObjetAffiche& objet, const QTransform& t) const;
    // The shapes an object masks with, placed on the device by `t` (moved by `poussee` as the
    // painter is); the chords of texts, cut on the device, are kept in `textes`.
    void piecesMasque(const flash::ObjetAffiche& objet, const QTransform& t, double poussee, int niveau,
                      std::vector<PieceMasque>& pieces, std::deque<std::vector<Polygone>>& textes) const;

    // A morph shape's paths at one ratio, built when first drawn there.
    const FormeDessinable* morphe(std::uint16_t id, std::uint16_t ratio) const;

    const flash::Film& film_;
    std::unordered_map<std::uint16_t, FormeDessinable> formes_;
    ImagesFilm images_;
    TextesFilm textes_;
    mutable std::unordered_map<std::uint32_t, FormeDessinable> morphes_;
    mutable CacheRendu cache_;
};

} // namespace brv
