#include "ui/panneau_recherche.hpp"

#include "catalogue/correspondance.hpp"
#include "session/session.hpp"
#include "ui/garde_remplissage.hpp"
#include "ui/outils_fenetre.hpp"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace brv {
namespace {

// The chapter is not tested for null: `t` must come from a search whose chapters and pages are
// still in the catalogues.
const page& pageDe(const Session& session, const PageTrouvee& t) {
    return chapitreLu(session.catalogues().duOnglet(t.onglet), t.chapitre)->pages[t.page];
}

QString compte(std::size_t n) {
    if (n == 0) return QStringLiteral("Aucune page trouvée");
    if (n == 1) return QStringLiteral("1 page trouvée");
    return QStringLiteral("%1 pages trouvées").arg(n);
}

} // namespace

bool PanneauRecherche::active() const {
    // A box holding nothing but spaces counts as no search.
    return !c_.champ->text().trimmed().isEmpty();
}

void PanneauRecherche::filtrer(int onglet, bool lectureSeule) {
    GardeRemplissage garde(remplissage_);
    trouvees_ = session_.rechercherPages(c_.champ->text().toStdString(), onglet);
    // One repaint for the whole list, however many pages match the first letter typed.
    c_.resultats->setUpdatesEnabled(false);
    c_.resultats->clear();
    for (const PageTrouvee& t : trouvees_) {
        const chapitre* ch = chapitreLu(session_.catalogues().duOnglet(t.onglet), t.chapitre);
        const page& p = ch->pages[t.page];
        // The item is created outside the list, so setting its flags and tick raises no change
        // event there. `addItem` then gives the list ownership of it.
        auto* ligne = new QListWidgetItem(q(p.titre) + QStringLiteral(" — ") + q(titreChapitre(*ch)));
        ligne->setFlags(lectureSeule ? ligne->flags() & ~Qt::ItemIsUserCheckable
                                     : ligne->flags() | Qt::ItemIsUserCheckable);
        ligne->setCheckState(p.active ? Qt::Checked : Qt::Unchecked);
        c_.resultats->addItem(ligne);
    }
    c_.resultats->setUpdatesEnabled(true);
    c_.titre->setText(compte(trouvees_.size()));
    c_.titre->setAccessibleName(c_.titre->text());
}

// This wipes out any difference between rows and configuration, so `ligneCochee` must be asked
// before it.
void PanneauRecherche::majCoches() {
    GardeRemplissage garde(remplissage_);
    for (std::size_t r = 0; r < trouvees_.size(); ++r)
        if (auto* item = c_.resultats->item(static_cast<int>(r)))
            item->setCheckState(pageDe(session_, trouvees_[r]).active ? Qt::Checked : Qt::Unchecked);
}

const PageTrouvee* PanneauRecherche::trouvee(int ligne) const {
    return ligne >= 0 && static_cast<std::size_t>(ligne) < trouvees_.size()
               ? &trouvees_[static_cast<std::size_t>(ligne)]
               : nullptr;
}

// The row the user has just ticked or cleared is the one that disagrees with the configuration.
// The first such row is returned, or -1 when they agree.
int PanneauRecherche::ligneCochee() const {
    for (std::size_t r = 0; r < trouvees_.size(); ++r) {
        const auto* item = c_.resultats->item(static_cast<int>(r));
        if (item && (item->checkState() == Qt::Checked) != (pageDe(session_, trouvees_[r]).active != 0))
            return static_cast<int>(r);
    }
    return -1;
}

// Here `ligne` is a row of the results, while `t->ligne` is the page's row within its own chapter.
// The other ticks come from the configuration: for a chapter at 1, 0, 1, ticking the result whose
// chapter row is 1 gives true, true, true. An unknown row gives an empty vector.
std::vector<bool> PanneauRecherche::cochesDuChapitre(int ligne) const {
    std::vector<bool> coches;
    const PageTrouvee* t = trouvee(ligne);
    if (!t) return coches;
    const chapitre* ch = chapitreLu(session_.catalogues().duOnglet(t->onglet), t->chapitre);
    for (const std::size_t j : pagesDesLignes(*ch))
        coches.push_back(ch->pages[j].active != 0);
    coches[t->ligne] = c_.resultats->item(ligne)->checkState() == Qt::Checked;
    return coches;
}

// The filter belongs to the control and goes with it, but `dialogues` is kept by reference and
// must outlive it.
ToucheControle::ToucheControle(Dialogues& dialogues, QWidget* fenetre, QWidget* controle, int touche,
                               std::function<void()> action)
    : QObject(controle), dialogues_(dialogues), fenetre_(fenetre), touche_(touche),
      action_(std::move(action)) {
    controle->installEventFilter(this);
}

bool ToucheControle::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress) return QObject::eventFilter(objet, evenement);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    // An exact match on modifiers also excludes keys from the numeric keypad, which carry their
    // own modifier.
    if (touche->key() != touche_ || touche->modifiers() != Qt::NoModifier) return false;
    proteger(dialogues_, fenetre_, action_);
    // The key stops here, so the control does not handle it a second time.
    return true;
}

HistoriqueChamp::HistoriqueChamp(QLineEdit* champ, const QAction* annuler, const QAction* retablir)
    : QObject(champ), champ_(champ), annuler_(annuler), retablir_(retablir) {
    champ->installEventFilter(this);
}

bool HistoriqueChamp::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(objet, evenement);
    auto* touche = static_cast<QKeyEvent*>(evenement);
    const QKeySequence sequence(touche->keyCombination());
    const bool annuler = annuler_->shortcuts().contains(sequence);
    if (!annuler && !retablir_->shortcuts().contains(sequence)) return false;
    // Empty: the field's own history (the text Escape cleared) is never given back by these keys.
    if (champ_->text().isEmpty()) return true; // an override left unaccepted lets the action run
    if (type == QEvent::ShortcutOverride) {
        touche->accept(); // the field takes the key
        return true;
    }
    if (annuler)
        champ_->undo();
    else
        champ_->redo();
    return true;
}

} // namespace brv
