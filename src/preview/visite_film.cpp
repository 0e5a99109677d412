#include "preview/visite_film.hpp"

#include "preview/composition.hpp"
#include "preview/filtres.hpp"
#include "preview/matrice_twips.hpp"
#include "preview/peinture_unie.hpp"

#include <cmath>
#include <vector>

namespace brv {

namespace {

constexpr int kNiveauMax = 64;

// Gathers what the commands of an object cover on the device; each layer's content is widened
// by its filters' reach.
class RecepteurBornes final : public Recepteur {
public:
    RecepteurBornes(const TextesFilm& textes, double echelle) : textes_(textes), echelle_(echelle) {}

    QRectF bornes() const { return pile_.front(); }

    void forme(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur&) override {
        pile_.back() |= t.mapRect(forme.cadre);
    }
    void texte(std::uint16_t id, const QTransform& t, const flash::TransformCouleur&) override {
        pile_.back() |= t.mapRect(textes_.silhouette(id).boundingRect());
    }
    void fond(const QRectF&, const QColor&) override {}
    bool ouvrirMasque() override { return false; }
    void activerMasque() override {}
    void retirerMasque() override {}
    OuvertureCalque ouvrirCalque(const Calque& calque) override {
        filtres_.push_back(&calque.objet.filtres);
        pile_.emplace_back();
        return {OuvertureCalque::ouvert, QPoint()};
    }
    void fermerCalque() override {
        const QRectF e = pile_.back();
        const QMargins m = porteeFiltres(*filtres_.back(), echelle_);
        pile_.pop_back();
        filtres_.pop_back();
        if (!e.isEmpty()) pile_.back() |= e.adjusted(-m.left(), -m.top(), m.right(), m.bottom());
    }

private:
    const TextesFilm& textes_;
    double echelle_;
    std::vector<QRectF> pile_{QRectF()};
    std::vector<const std::vector<flash::Filtre>*> filtres_;
};

} // namespace

VisiteFilm::Genre VisiteFilm::genre(const flash::ObjetAffiche& objet) const {
    if (objet.clip) return {objet.clip.get(), nullptr, false};
    if (const FormeDessinable* f = caracteres_.forme(objet.caractere)) return {nullptr, f, false};
    if (const FormeDessinable* m = caracteres_.morphe(objet.caractere, objet.ratio))
        return {nullptr, m, false};
    return {nullptr, nullptr, caracteres_.textes().possede(objet.caractere)};
}

void VisiteFilm::visiter(const flash::ListeAffichage& l, const QTransform& t, Recepteur& r) const {
    liste(l, t, flash::TransformCouleur{}, r, Position{});
}

QRectF VisiteFilm::etendue(const flash::ObjetAffiche& objet, const QTransform& t, int niveau) const {
    RecepteurBornes b(caracteres_.textes(), echelle_);
    contenu(objet, t, flash::TransformCouleur{}, b, Position{niveau, true, true});
    return b.bornes();
}

QRectF VisiteFilm::cadre(const QRectF& etendue, const flash::ObjetAffiche& objet) const {
    if (etendue.isEmpty()) return etendue;
    const QMargins m = porteeFiltres(objet.filtres, echelle_);
    // One pixel more for the anti-aliased edges.
    return etendue.adjusted(-m.left() - 1, -m.top() - 1, m.right() + 1, m.bottom() + 1);
}

void VisiteFilm::liste(const flash::ListeAffichage& liste, const QTransform& t,
                       const flash::TransformCouleur& c, Recepteur& r, Position pos) const {
    // The depths up to which each mask in force applies.
    std::vector<std::uint16_t> masques;
    for (const auto& [profondeur, objet] : liste) {
        if (r.interrompu()) break;
        while (!masques.empty() && masques.back() < profondeur) {
            r.retirerMasque();
            masques.pop_back();
        }
        const QTransform to = composerEnTwips(t, objet.matrice, poussee_);
        if (objet.profondeurMasque) {
            if (pos.pourBornes || !r.ouvrirMasque()) continue;
            silhouette(objet, to, r, 0);
            r.activerMasque();
            masques.push_back(*objet.profondeurMasque);
            continue;
        }
        if (objet.visible()) this->objet(objet, to, c, r, pos);
    }
    for (; !masques.empty(); masques.pop_back())
        r.retirerMasque();
}

void VisiteFilm::objet(const flash::ObjetAffiche& objet, const QTransform& t,
                       const flash::TransformCouleur& c, Recepteur& r, Position pos) const {
    const flash::TransformCouleur co = flash::TransformCouleur::composer(c, objet.couleursEffectives());
    // Alpha and erase act on the layer of a parent: with none, the reference player shows
    // nothing of the object (it would act on the stage itself, which stays opaque).
    if ((objet.fusion == flash::ModeFusion::alpha || objet.fusion == flash::ModeFusion::effacement) &&
        !pos.dansCalque)
        return;
    if ((!objet.filtres.empty() || objet.enCache || compositionFusion(objet.fusion)) &&
        avecEffets(objet, t, co, r, pos))
        return;
    contenu(objet, t, co, r, pos);
}

bool VisiteFilm::avecEffets(const flash::ObjetAffiche& objet, const QTransform& t,
                            const flash::TransformCouleur& co, Recepteur& r, Position pos) const {
    Position dedans = pos;
    dedans.dansCalque = true;
    QTransform place = t;
    QRectF bornes;
    if (!pos.pourBornes) {
        // An object drawn as a bitmap of its own (cached, or filtered, which caches it) is
        // placed by the player on whole pixels: the corner of that bitmap (its bounds, widened
        // as the player widens them for its filters) is rounded, half a pixel away from zero,
        // and its content moves with it.
        const QRectF contenu = etendue(objet, t, pos.niveau);
        bornes = cadre(contenu, objet);
        if ((objet.enCache || !objet.filtres.empty()) && bornes.isValid()) {
            const QPoint d = debordLecteur(objet.filtres, echelle_);
            double x = contenu.left() + poussee_ - d.x();
            double y = contenu.top() + poussee_ - d.y();
            if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
            place = t * QTransform::fromTranslate(std::round(x) - x, std::round(y) - y);
            bornes = cadre(etendue(objet, place, pos.niveau), objet);
        }
    }
    const OuvertureCalque ouverture = r.ouvrirCalque({objet, bornes, co});
    if (ouverture.issue == OuvertureCalque::sansCalque) return false;
    if (ouverture.issue == OuvertureCalque::rien) return true;
    // Filters see the object's own colours; its colour transform, the parents' included, then
    // tints and fades the filtered image as a whole, glow and shadow with it.
    const QPoint o = ouverture.origine;
    contenu(objet, place * QTransform::fromTranslate(-o.x(), -o.y()), flash::TransformCouleur{}, r, dedans);
    r.fermerCalque();
    return true;
}

void VisiteFilm::contenu(const flash::ObjetAffiche& objet, const QTransform& t,
                         const flash::TransformCouleur& co, Recepteur& r, Position pos) const {
    if (objet.fondOpaque && !pos.pourBornes && !r.interrompu()) {
        // An opaque background fills the object's bounding box on the device, under its content.
        flash::Couleur fond = *objet.fondOpaque;
        fond.a = 255;
        r.fond(etendue(objet, t, pos.niveau), qcouleur(fond, co));
    }
    const Genre g = genre(objet);
    if (g.clip != nullptr) {
        if (pos.niveau >= kNiveauMax) return;
        ++pos.niveau;
        liste(g.clip->liste(), t, co, r, pos);
    } else if (g.forme != nullptr) {
        r.forme(*g.forme, t, co);
    } else if (g.texte) {
        r.texte(objet.caractere, t, co);
    }
}

void VisiteFilm::silhouette(const flash::ObjetAffiche& objet, const QTransform& t, Recepteur& r,
                            int niveau) const {
    const Genre g = genre(objet);
    if (g.clip != nullptr) {
        if (niveau >= kNiveauMax) return;
        for (const auto& [profondeur, enfant] : g.clip->liste())
            silhouette(enfant, composerEnTwips(t, enfant.matrice, poussee_), r, niveau + 1);
    } else if (g.forme != nullptr) {
        r.forme(*g.forme, t, {});
    } else if (g.texte) {
        r.texte(objet.caractere, t, {});
    }
}

} // namespace brv
