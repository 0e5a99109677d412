#pragma once

#include "preview/cache_rendu.hpp"
#include "preview/caracteres_peints.hpp"
#include "preview/commandes_dessin.hpp"
#include "preview/contexte_rendu.hpp"
#include "preview/peintures.hpp"
#include "preview/rasteriseur.hpp"

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

namespace brv {

// Executes the draw commands of one painting on a painter through the rasteriser its quality
// chose: it spends the painting's budgets and stops once they or its time are spent, keeps the
// shapes it paints for the next frames, gathers masks and paints layers apart before laying
// them down.
class ExecuteurCommandes final : public Recepteur {
public:
    ExecuteurCommandes(QPainter& p, const ContexteRendu& contexte, const CaracteresPeints& caracteres,
                       CacheRendu& cache);
    ~ExecuteurCommandes() override;

    void forme(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur& c) override;
    void texte(std::uint16_t id, const QTransform& t, const flash::TransformCouleur& c) override;
    void fond(const QRectF& boite, const QColor& couleur) override;
    bool ouvrirMasque() override;
    void activerMasque() override;
    void retirerMasque() override;
    OuvertureCalque ouvrirCalque(const Calque& calque) override;
    void fermerCalque() override;
    bool interrompu() const override { return interrompu_; }

private:
    struct CalqueOuvert;
    QPainter& peintre() const;
    // Whether the budgets allow what is about to be painted, its time not spent; marks the
    // painting interrupted otherwise.
    bool payer(double remplissages, double traits);
    void peindreForme(const FormeDessinable& forme, const QTransform& t, const flash::TransformCouleur& c);

    QPainter& racine_;
    ContexteRendu contexte_;
    const Rasteriseur& rasteriseur_;
    const CaracteresPeints& caracteres_;
    CacheRendu& cache_;
    Peintures peintures_;
    Budgets restant_;
    double pixelsCalques_ = 0;
    bool interrompu_ = false;
    // A mask's content being gathered, when one is.
    std::vector<ElementMasque> masque_;
    bool dansMasque_ = false;
    std::vector<std::unique_ptr<CalqueOuvert>> calques_;
};

} // namespace brv
