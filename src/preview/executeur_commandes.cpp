#include "preview/executeur_commandes.hpp"

#include "preview/composition.hpp"
#include "preview/filtres.hpp"
#include "preview/plume_trait.hpp"

#include <QPainterPath>
#include <algorithm>
#include <cstring>

namespace brv {

namespace {

// A layer larger than kPixelsCalque is not made (the object is drawn without its effects), nor
// one that would bring the layers alive at once, nested clips each having theirs, over
// kPixelsCalquesVivants.
constexpr double kPixelsCalque = 4 * 1024 * 1024;
constexpr double kPixelsCalquesVivants = 8 * 1024 * 1024;
// Shapes that cost less than this to paint (a plain square a hundred pixels high) are painted
// each time: keeping and comparing their pixels would cost more than it saves.
constexpr double kCoutMinCache = 128;

// The image being painted, when shapes painted on it may be kept and copied back: painted
// straight (no clip, no blend, no opacity), one device pixel to one pixel.
QImage* imageCible(const QPainter& p) {
    QPaintDevice* d = p.device();
    if (d == nullptr || d->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(d);
    if (image->devicePixelRatio() != 1 || p.hasClipping() ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1)
        return nullptr;
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    return image;
}

bool memesPixels(const QImage& image, const QRect& zone, const QImage& avant) {
    const auto octets = static_cast<std::size_t>(zone.width()) * 4;
    for (int y = 0; y < zone.height(); ++y)
        if (std::memcmp(image.constScanLine(zone.y() + y) + static_cast<std::size_t>(zone.x()) * 4,
                        avant.constScanLine(y), octets) != 0)
            return false;
    return true;
}

CleRendu cleRendu(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur& c,
                  double echelleScene, const QImage& image, bool lisse) {
    CleRendu cle;
    cle.forme = forme.identifiant;
    cle.transformation = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    cle.couleurs = {c.mr, c.mg, c.mb, c.ma, c.ar, c.ag, c.ab, c.aa};
    cle.device = {static_cast<double>(image.width()), static_cast<double>(image.height()), echelleScene};
    cle.lisse = lisse;
    return cle;
}

// The device pixels a shape may touch: its paths' control points, widened by what a stroke's
// width, joins and caps add and by a pixel of smoothing either side, within the device.
QRect zoneTouchee(const FormeDessinable& forme, const QTransform& t, const ContexteRendu& contexte,
                  const QRect& device) {
    constexpr double kLissage = 2;
    QRectF r;
    if (!forme.etendueRemplissages.isNull())
        r = t.mapRect(forme.etendueRemplissages).adjusted(-kLissage, -kLissage, kLissage, kLissage);
    for (const auto& groupe : forme.groupes)
        for (const auto& tr : groupe.traits) {
            const QPen pen = plume(tr.style, QBrush(), t, contexte.echelleScene, contexte.largeurMaxPixels);
            const double largeur = largeurSurDevice(tr.style, pen, t, contexte.largeurMaxPixels);
            const double marge = largeur * (std::max(1.0, pen.miterLimit()) + 1) + kLissage;
            r |= t.mapRect(tr.chemin.controlPointRect()).adjusted(-marge, -marge, marge, marge);
        }
    r &= QRectF(device);
    if (r.isEmpty()) return {};
    return r.toAlignedRect() & device;
}

} // namespace

struct ExecuteurCommandes::CalqueOuvert {
    QImage image;
    std::unique_ptr<QPainter> peintre;
    QPoint origine;
    double pixels = 0;
    const flash::ObjetAffiche* objet = nullptr;
    flash::TransformCouleur couleurs;
};

ExecuteurCommandes::ExecuteurCommandes(QPainter& p, const ContexteRendu& contexte,
                                       const CaracteresPeints& caracteres, CacheRendu& cache)
    : racine_(p), contexte_(contexte), rasteriseur_(rasteriseurPour(contexte.qualite)),
      caracteres_(caracteres), cache_(cache),
      peintures_(caracteres.images(), contexte.budgets.pixelsDegrades), restant_(contexte.budgets) {
    rasteriseur_.preparer(p);
}

ExecuteurCommandes::~ExecuteurCommandes() = default;

QPainter& ExecuteurCommandes::peintre() const {
    return calques_.empty() ? racine_ : *calques_.back()->peintre;
}

bool ExecuteurCommandes::payer(double remplissages, double traits) {
    if (interrompu_) return false;
    if (contexte_.delaiDepasse() || !(remplissages <= restant_.remplissages && traits <= restant_.traits)) {
        interrompu_ = true;
        return false;
    }
    restant_.remplissages -= remplissages;
    restant_.traits -= traits;
    return true;
}

void ExecuteurCommandes::forme(const FormeDessinable& forme, const QTransform& t,
                               const flash::TransformCouleur& c) {
    if (dansMasque_) {
        masque_.push_back({&forme, {}, t});
        return;
    }
    if (interrompu_) return;
    const double etirement = etirementMax(t);
    const double lignes = std::min(contexte_.hauteurDevice, t.mapRect(forme.cadre).height());
    const double coutRemplissages = static_cast<double>(forme.elementsRemplissage) + lignes;
    double coutTraits = 0;
    for (const auto& groupe : forme.groupes)
        for (const auto& tr : groupe.traits)
            coutTraits += tr.chemin.elementCount() *
                          (1 + std::min(contexte_.largeurMaxPixels, tr.style.largeur * etirement));
    if (!payer(coutRemplissages, coutTraits)) return;
    QPainter& p = peintre();
    p.setTransform(t);
    QImage* image = coutRemplissages + coutTraits >= kCoutMinCache ? imageCible(p) : nullptr;
    const QRect zone = image != nullptr ? zoneTouchee(forme, t, contexte_, image->rect()) : QRect();
    if (zone.isEmpty()) {
        peindreForme(forme, t, c);
        return;
    }
    const CleRendu cle = cleRendu(forme, t, c, contexte_.echelleScene, *image, rasteriseur_.lisse());
    if (const RenduMemorise* r = cache_.trouver(cle);
        r != nullptr && r->zone == zone && memesPixels(*image, zone, r->avant)) {
        // Every shape sets its own pen, brush and hints before it paints, so the blit may leave
        // the painter as it found it.
        p.save();
        p.setWorldTransform(QTransform());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(zone.topLeft(), r->apres);
        p.restore();
        cache_.noterReutilisation();
        return;
    }
    RenduMemorise rendu{zone, image->copy(zone), {}};
    peindreForme(forme, t, c);
    rendu.apres = image->copy(zone);
    cache_.ranger(cle, std::move(rendu));
}

void ExecuteurCommandes::peindreForme(const FormeDessinable& forme, const QTransform& t,
                                      const flash::TransformCouleur& c) {
    QPainter& p = peintre();
    for (const auto& groupe : forme.groupes) {
        for (const auto& r : groupe.remplissages)
            rasteriseur_.remplir(p, r, t, c, peintures_);
        for (const auto& tr : groupe.traits) {
            const QBrush b = tr.style.remplissage ? peintures_.brosse(*tr.style.remplissage, c)
                                                  : QBrush(qcouleur(tr.style.couleur, c));
            rasteriseur_.tracer(p, tr, t,
                                plume(tr.style, b, t, contexte_.echelleScene, contexte_.largeurMaxPixels),
                                contexte_.largeurMaxPixels);
        }
    }
}

void ExecuteurCommandes::texte(std::uint16_t id, const QTransform& t, const flash::TransformCouleur& c) {
    if (dansMasque_) {
        masque_.push_back({nullptr, caracteres_.textes().silhouette(id), t});
        return;
    }
    // Texts are paid for once drawn, from the fills' budget: each is small beside it.
    if (restant_.remplissages <= 0 || !payer(0, 0)) {
        interrompu_ = true;
        return;
    }
    restant_.remplissages -=
        static_cast<double>(caracteres_.textes().dessiner(peintre(), rasteriseur_, id, t, c));
}

void ExecuteurCommandes::fond(const QRectF& boite, const QColor& couleur) {
    if (interrompu_ || dansMasque_) return;
    QPainter& p = peintre();
    p.save();
    p.setTransform(QTransform());
    // Filled as a path, like shapes, so that its edges settle on pixels as theirs do.
    QPainterPath chemin;
    chemin.addRect(boite);
    p.fillPath(chemin, couleur);
    p.restore();
}

bool ExecuteurCommandes::ouvrirMasque() {
    masque_.clear();
    dansMasque_ = true;
    return true;
}

void ExecuteurCommandes::activerMasque() {
    dansMasque_ = false;
    QPainter& p = peintre();
    p.save();
    rasteriseur_.masquer(p, masque_, contexte_);
    masque_.clear();
}

void ExecuteurCommandes::retirerMasque() {
    peintre().restore();
}

OuvertureCalque ExecuteurCommandes::ouvrirCalque(const Calque& calque) {
    if (interrompu_) return {OuvertureCalque::rien, {}};
    const QPaintDevice* device = peintre().device();
    if (device == nullptr) return {};
    const double echelle = contexte_.echelleScene * 20;
    // Beyond the device by more than the filters' reach, nothing can show.
    const QMargins portee = porteeFiltres(calque.objet.filtres, echelle);
    const QRect zone = QRect(0, 0, device->width(), device->height()).marginsAdded(portee);
    const QRect rect = calque.bornes.toAlignedRect().intersected(zone);
    if (rect.isEmpty()) return {OuvertureCalque::rien, {}};
    const double pixels = static_cast<double>(rect.width()) * rect.height();
    const double cout = coutFiltres(calque.objet.filtres, rect.size(), echelle) + pixels;
    if (pixels > kPixelsCalque || pixelsCalques_ + pixels > kPixelsCalquesVivants || cout > restant_.filtres)
        return {};
    if (contexte_.delaiDepasse()) {
        interrompu_ = true;
        return {OuvertureCalque::rien, {}};
    }
    restant_.filtres -= cout;
    auto ouvert = std::make_unique<CalqueOuvert>();
    ouvert->image = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (ouvert->image.isNull()) return {};
    ouvert->image.fill(Qt::transparent);
    ouvert->peintre = std::make_unique<QPainter>(&ouvert->image);
    rasteriseur_.preparer(*ouvert->peintre);
    ouvert->origine = rect.topLeft();
    ouvert->pixels = pixels;
    ouvert->objet = &calque.objet;
    ouvert->couleurs = calque.couleurs;
    pixelsCalques_ += pixels;
    calques_.push_back(std::move(ouvert));
    return {OuvertureCalque::ouvert, rect.topLeft()};
}

void ExecuteurCommandes::fermerCalque() {
    std::unique_ptr<CalqueOuvert> c = std::move(calques_.back());
    calques_.pop_back();
    c->peintre->end();
    appliquerFiltres(c->image, c->objet->filtres, contexte_.echelleScene * 20);
    appliquerTransformCouleur(c->image, c->couleurs);
    composerCalque(peintre(), std::move(c->image), c->origine, c->objet->fusion);
    pixelsCalques_ -= c->pixels;
}

} // namespace brv
