// Commands of the main window that open the favourites editor, the standard window, the help and
// the About window; the five favourite buttons and the favourites step of every refresh; the
// drawing standard applied to the preview.
#include "access/favoris.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "standard/appliquer_norme.hpp"
#include "ui/aide.hpp"
#include "ui/commande.hpp"
#include "ui/taboutbox.hpp"
#include "ui/tform1.hpp"
#include "ui/tform5.hpp"
#include "ui/tform8.hpp"

#include <QAction>
#include <QToolButton>

namespace brv {
namespace {

// Shows one of the program's windows, created once at start-up, in front.
void montrer(QWidget* fenetre) {
    if (!fenetre) return;
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

} // namespace

void TForm1::connecterFavorisNormeAide() {
    relierCommande(dialogues_, this, Editer1, &QAction::triggered, [this] { Editer1Click(); });
    relierCommande(dialogues_, this, Norme1, &QAction::triggered, [this] { Norme1Click(); });
    relierCommande(dialogues_, this, Aide1, &QAction::triggered, [this] { Aide1Click(); });
    relierCommande(dialogues_, this, ToolButton6, &QToolButton::clicked, [this] { Aide1Click(); });
    relierCommande(dialogues_, this, AproposduConfigurateur1, &QAction::triggered,
                   [this] { AproposduConfigurateur1Click(); });
    for (int i = 0; i < static_cast<int>(std::size(ToolButtonFavori)); ++i) {
        QToolButton* bouton = ToolButtonFavori[i];
        relierCommande(dialogues_, this, bouton, &QToolButton::clicked,
                       [this, i] { ToolButtonFavoriClick(i); });
    }
}

void TForm1::relierFavoris() {
    if (fenetres_.favoris)
        relierCommande(dialogues_, this, fenetres_.favoris, &TForm5::fermee, [this] { rafraichirPages(); });
}

void TForm1::afficherFavoris() {
    const Favoris& favoris = session_.favoris();
    for (std::size_t i = 0; i < favoris.size(); ++i) {
        const QString bulle = QString::fromStdString(bulleFavori(i, favoris[i]));
        ToolButtonFavori[i]->setToolTip(bulle);
        ToolButtonFavori[i]->setAccessibleName(bulle);
    }
}

void TForm1::ToolButtonFavoriClick(int i) {
    if (!estAffecte(session_.favoris()[static_cast<std::size_t>(i)]) ||
        !confirmerConfiguration(session_.examinerFavori(static_cast<std::size_t>(i))))
        return;
    executer([&](const Progression& p) { return session_.ouvrirFavori(static_cast<std::size_t>(i), p); });
    rafraichirPages();
}

void TForm1::appliquerNorme() {
    brv::appliquerNorme(*ShockwaveFlash1, session_.norme());
}

void TForm1::Editer1Click() {
    montrer(fenetres_.favoris);
}

void TForm1::Norme1Click() {
    montrer(fenetres_.norme);
}

void TForm1::AproposduConfigurateur1Click() {
    montrer(fenetres_.aPropos);
}

void TForm1::Aide1Click() {
    ouvrirAide(dialogues_, session_.installation(), fenetres_.aide);
}

} // namespace brv
