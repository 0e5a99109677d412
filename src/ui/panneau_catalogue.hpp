#pragma once

#include "catalogue/catalogue.hpp"
#include "ui/dialogues.hpp"
#include "ui/garde_remplissage.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class QListWidget;
class QTabBar;
class QWidget;

namespace brv {

class Session;
class TShockwaveFlashEx;

// The catalogue tabs, the chapter list, the page list and the preview, as the main window and the
// scenario editor both show them: which catalogue and chapter are shown (the window's own view),
// what the lists hold, which page a row is, and when a row counts as clicked. The window builds
// and places the controls; the panel fills them from the session.
class PanneauCatalogue {
public:
    struct Controles {
        QTabBar* onglets = nullptr;
        QListWidget* chapitres = nullptr;
        QListWidget* pages = nullptr;
        TShockwaveFlashEx* apercu = nullptr;
    };
    // The main window lists the pages a chapter shows, with their tick; the scenario editor lists
    // every page of the chapter, without ticks.
    enum class Lignes { Listees, Toutes };

    PanneauCatalogue(const Session& session, Lignes lignes) : session_(session), lignes_(lignes) {}
    // The controls, once the window has built them.
    void installer(Controles controles) { c_ = controles; }

    // The pack's tab exists exactly when the session found the pack.
    void suivreOngletPack();

    const Catalogue& catalogueAffiche() const;
    const chapitre* chapitreAffiche() const;
    int onglet() const;
    std::size_t numeroChapitre() const { return chapitre_; }
    void choisirChapitre(std::size_t numero) { chapitre_ = static_cast<std::uint16_t>(numero); }

    void remplirChapitres();
    // The rows of the chapter shown; ticks can be changed unless `lectureSeule`.
    void remplirPages(bool lectureSeule = true);
    // The ticks of the rows shown, set from the configuration without raising the check event.
    void majCoches();
    // The ticks as the rows show them, in row order.
    std::vector<bool> coches() const;
    // The page of row `ligne` of the page list, or nothing.
    const page* pageDeLaLigne(int ligne) const;

    // The preview shows the installation's title movie, or a page's movie under its current name.
    void montrerGarde();
    void montrerPage(const page& p);

    // True while the lists are being filled: their events are not the user's.
    bool remplissage() const { return remplissage_; }
    // Marks the window's lists as being filled for the life of the object it returns.
    [[nodiscard]] GardeRemplissage remplir() { return GardeRemplissage(remplissage_); }

    // The row selected in a list, or -1 when none is.
    static int ligneChoisie(const QListWidget* liste);
    // Wires a list so that a click on a row, or a move of the selection with the keyboard, runs
    // `gestionnaire` inside the window's error wrapper; never while the lists are being filled,
    // and never for a row made current without being selected (focus from the Tab key).
    void relierClic(Dialogues& dialogues, QWidget* fenetre, QListWidget* liste,
                    std::function<void()> gestionnaire);

private:
    const Session& session_;
    Controles c_;
    Lignes lignes_;
    std::uint16_t chapitre_ = 0;
    bool remplissage_ = false;
};

} // namespace brv
