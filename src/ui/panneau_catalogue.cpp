/*
 * Fills the chapter and page lists from the session's catalogue and translates between list rows
 * and pages. The tab and `chapitre_` select the chapter, which is looked up again at each call, so
 * a change of either needs the lists refilled. Methods that change the controls' contents hold a
 * `GardeRemplissage` on `remplissage_`, and the handlers wired by `relierClic` stay silent while
 * it is set.
 */
#include "ui/panneau_catalogue.hpp"

#include "activation/nom_film.hpp"
#include "catalogue/correspondance.hpp"
#include "common/chemins.hpp"
#include "common/noms_installation.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "session/session.hpp"
#include "ui/commande.hpp"
#include "ui/garde_remplissage.hpp"
#include "ui/outils_fenetre.hpp"

#include <QApplication>
#include <QListWidget>
#include <QTabBar>

namespace brv {

void PanneauCatalogue::suivreOngletPack() {
    // Tab 1 is the pack's. Once it is removed the count is below 2, so calling this again does
    // nothing.
    if (session_.packHydrau() || c_.onglets->count() < 2) return;
    GardeRemplissage garde(remplissage_);
    c_.onglets->removeTab(1);
}

int PanneauCatalogue::onglet() const {
    return c_.onglets->currentIndex();
}

const Catalogue& PanneauCatalogue::catalogueAffiche() const {
    return session_.catalogues().duOnglet(onglet());
}

const chapitre* PanneauCatalogue::chapitreAffiche() const {
    return chapitreLu(catalogueAffiche(), chapitre_);
}

void PanneauCatalogue::remplirChapitres() {
    // The guard puts back the earlier value, so when the window already holds one from `remplir`,
    // the flag stays true after this returns.
    GardeRemplissage garde(remplissage_);
    c_.chapitres->clear();
    for (const auto& nom : nomsChapitresLus(catalogueAffiche()))
        c_.chapitres->addItem(q(nom));
}

void PanneauCatalogue::remplirPages(bool lectureSeule) {
    GardeRemplissage garde(remplissage_);
    c_.pages->clear();
    const chapitre* ch = chapitreAffiche();
    // Without a chapter the list stays empty.
    if (!ch) return;
    if (lignes_ == Lignes::Toutes) {
        for (const auto& p : ch->pages)
            c_.pages->addItem(q(p.titre));
        return;
    }
    // Row r stands for the r-th index of this list. `majCoches` relies on the same order, so rows
    // must be added in it without skipping any.
    for (const std::size_t j : pagesDesLignes(*ch)) {
        const page& p = ch->pages[j];
        auto* ligne = new QListWidgetItem(q(p.titre), c_.pages);
        // Removing this flag stops the user from changing the tick, but the tick is still drawn
        // because a check state is set.
        ligne->setFlags(lectureSeule ? ligne->flags() & ~Qt::ItemIsUserCheckable
                                     : ligne->flags() | Qt::ItemIsUserCheckable);
        ligne->setCheckState(p.active ? Qt::Checked : Qt::Unchecked);
    }
}

void PanneauCatalogue::majCoches() {
    const chapitre* ch = chapitreAffiche();
    if (!ch || lignes_ != Lignes::Listees) return;
    GardeRemplissage garde(remplissage_);
    const auto pages = pagesDesLignes(*ch);
    // The list may hold fewer rows than the chapter now has, hence the test on each item.
    for (std::size_t r = 0; r < pages.size(); ++r)
        if (auto* item = c_.pages->item(static_cast<int>(r)))
            item->setCheckState(ch->pages[pages[r]].active ? Qt::Checked : Qt::Unchecked);
}

// Rows added for `Lignes::Toutes` have no check state, so they come out as false.
std::vector<bool> PanneauCatalogue::coches() const {
    std::vector<bool> etats;
    for (int r = 0; r < c_.pages->count(); ++r)
        etats.push_back(c_.pages->item(r)->checkState() == Qt::Checked);
    return etats;
}

// The result points into the chapter's own pages, not at a copy, so do not keep it once those
// pages may change. A row out of range gives null.
const page* PanneauCatalogue::pageDeLaLigne(int ligne) const {
    const chapitre* ch = chapitreAffiche();
    if (!ch || ligne < 0) return nullptr;
    if (lignes_ == Lignes::Toutes)
        return static_cast<std::size_t>(ligne) < ch->pages.size()
                   ? &ch->pages[static_cast<std::size_t>(ligne)]
                   : nullptr;
    const auto j = pageDeLigne(*ch, ligne);
    return j ? &ch->pages[*j] : nullptr;
}

void PanneauCatalogue::montrerGarde() {
    c_.apercu->setMovie(q(texteDe(cheminFichier(session_.cible(), nomFilmGarde))));
}

void PanneauCatalogue::montrerPage(const page& p) {
    // The file name depends on `active`, so a path set before that state changed does not follow
    // it.
    c_.apercu->setMovie(q(texteDe(cheminFichier(session_.cible(), nomFilm(p.fichier, p.active)))));
}

int PanneauCatalogue::ligneChoisie(const QListWidget* liste) {
    const QListWidgetItem* item = liste->currentItem();
    return item && item->isSelected() ? liste->currentRow() : -1;
}

// A mouse click can raise both signals. The row changes while the button is still down, so the
// second handler ignores it and `itemClicked` runs the action once; a keyboard move has no button
// down and goes through the second. A row selected by code outside a guard also runs it. Both
// handlers capture the panel, which must outlive the list's signals.
void PanneauCatalogue::relierClic(Dialogues& dialogues, QWidget* fenetre, QListWidget* liste,
                                  std::function<void()> gestionnaire) {
    relierCommande(dialogues, fenetre, liste, &QListWidget::itemClicked, [this, gestionnaire] {
        if (!remplissage_) gestionnaire();
    });
    relierCommande(dialogues, fenetre, liste, &QListWidget::currentRowChanged, [this, liste, gestionnaire] {
        if (!remplissage_ && QApplication::mouseButtons() == Qt::NoButton && ligneChoisie(liste) >= 0)
            gestionnaire();
    });
}

} // namespace brv
