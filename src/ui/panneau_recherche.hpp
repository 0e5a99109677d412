#pragma once

#include "catalogue/recherche.hpp"
#include "ui/dialogues.hpp"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace brv {

class Session;

// The page search of the main window: the field, the list of the pages found with their tick,
// the heading that counts them, and which page each row is. The window builds and places the
// controls and decides what choosing a row does; the session finds the pages.
class PanneauRecherche {
public:
    struct Controles {
        QLineEdit* champ = nullptr;
        QLabel* titre = nullptr;
        QListWidget* resultats = nullptr;
    };

    explicit PanneauRecherche(const Session& session) : session_(session) {}
    void installer(Controles controles) { c_ = controles; }

    // The field holds a text to search for: the results are what the window shows.
    bool active() const;
    // The rows for the field's text, the catalogue of tab `onglet` first: "<page> — <chapter>"
    // with the page's tick, which can be changed unless `lectureSeule`.
    void filtrer(int onglet, bool lectureSeule);
    // The ticks of the rows, set from the configuration without raising the check event.
    void majCoches();
    // The pages of the rows, in row order, as the last filtering found them.
    const std::vector<PageTrouvee>& trouvees() const { return trouvees_; }
    // The page of row `ligne`, or nothing.
    const PageTrouvee* trouvee(int ligne) const;
    // The row whose tick no longer shows its page's flag (the one the user just changed), or -1.
    int ligneCochee() const;
    // The ticks of the page list of row `ligne`'s chapter, that row's page ticked as its row
    // shows it: what the page list would hand the session for the same tick.
    std::vector<bool> cochesDuChapitre(int ligne) const;

    // True while the list is being filled: its events are not the user's.
    bool remplissage() const { return remplissage_; }

private:
    const Session& session_;
    Controles c_;
    std::vector<PageTrouvee> trouvees_;
    bool remplissage_ = false;
};

// Runs `action` inside the window's error wrapper when a control receives one key, pressed
// without a modifier (Escape leaves the search, Down goes from the field to the results). The
// key goes no further.
class ToucheControle : public QObject {
public:
    ToucheControle(Dialogues& dialogues, QWidget* fenetre, QWidget* controle, int touche,
                   std::function<void()> action);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    Dialogues& dialogues_;
    QWidget* fenetre_;
    int touche_;
    std::function<void()> action_;
};

// The keys of the window's "Annuler" and "Rétablir" (Ctrl+Z, Ctrl+Y, ...) in the search field: while
// it holds text they undo and redo its text, whatever key the platform gives its own undo; empty,
// they reach the window's actions, which undo and redo the configuration.
class HistoriqueChamp : public QObject {
public:
    HistoriqueChamp(QLineEdit* champ, const QAction* annuler, const QAction* retablir);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QLineEdit* champ_;
    const QAction* annuler_;
    const QAction* retablir_;
};

} // namespace brv
