// The main window's "Édition" menu: undo and redo of the commands that changed the target, and
// the way to the page search; their tool bar buttons.
#include "ui/commande.hpp"
#include "ui/icones.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform1.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace brv {
namespace {

// The bare verbs. construireEdition uses them as first labels, and entree returns them unchanged
// when there is no step to name.
const QString annuler = QStringLiteral("Annuler");
const QString retablir = QStringLiteral("Rétablir");

// A step's name in a menu entry, where "&" would mark a shortcut letter.
QString entree(const QString& verbe, const EtapeHistorique* etape) {
    // A null step means there is nothing to undo or redo. Otherwise a step labelled "A & B"
    // becomes "Annuler : A && B", which the menu draws with a single "&".
    if (!etape) return verbe;
    return verbe + QStringLiteral(" : ") + q(etape->libelle).replace('&', QStringLiteral("&&"));
}

} // namespace

void TForm1::construireEdition() {
    // Between "Fichier" and "Voir", wherever the other menus put those.
    Edition1 = new QMenu(QStringLiteral("É&dition"), menuBar());
    menuBar()->insertMenu(Voir1->menuAction(), Edition1);
    Annuler1 = Edition1->addAction(iconeTheme("edit-undo", Pictogramme::Annuler), annuler);
    Annuler1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Retablir1 = Edition1->addAction(iconeTheme("edit-redo", Pictogramme::Retablir), retablir);
    Retablir1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Edition1->addSeparator();
    Rechercher1 = Edition1->addAction(QStringLiteral("Rechercher une page"));
    Rechercher1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

    // After the open and save buttons, before select and clear all.
    QAction* avant = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == ToolButton3) avant = a;
    auto bouton = [this, avant](QAction* action) {
        auto* b = new QToolButton(ToolBar1);
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setFixedSize(39, 38);
        ToolBar1->insertWidget(avant, b);
        return b;
    };
    ToolButtonAnnuler = bouton(Annuler1);
    ToolButtonRetablir = bouton(Retablir1);
    ToolBar1->insertSeparator(avant);

    nommer({{Edition1, "Edition1"},
            {Annuler1, "Annuler1"},
            {Retablir1, "Retablir1"},
            {Rechercher1, "Rechercher1"},
            {ToolButtonAnnuler, "ToolButtonAnnuler"},
            {ToolButtonRetablir, "ToolButtonRetablir"}});
    new HistoriqueChamp(EditRecherche, Annuler1, Retablir1);
    relierCommande(dialogues_, this, Annuler1, &QAction::triggered, [this] { Annuler1Click(); });
    relierCommande(dialogues_, this, Retablir1, &QAction::triggered, [this] { Retablir1Click(); });
    relierCommande(dialogues_, this, Rechercher1, &QAction::triggered, [this] { Rechercher1Click(); });
    majHistorique();
}

void TForm1::majHistorique() {
    const Historique& h = session_.historique();
    const bool ecriture = session_.ecritureAutorisee();
    const struct {
        QAction* action;
        QToolButton* bouton;
        QString texte;
        bool possible;
    } entrees[] = {
        {Annuler1, ToolButtonAnnuler, entree(annuler, h.aAnnuler()), h.aAnnuler() != nullptr},
        {Retablir1, ToolButtonRetablir, entree(retablir, h.aRetablir()), h.aRetablir() != nullptr}};
    for (const auto& e : entrees) {
        e.action->setText(e.texte);
        e.action->setEnabled(ecriture && e.possible);
        // The button names the step as the menu does, with its shortcut.
        QString bulle = e.action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        e.bouton->setToolTip(bulle + QStringLiteral(" (") + e.action->shortcut().toString() +
                             QStringLiteral(")"));
        e.bouton->setAccessibleName(bulle);
    }
}

void TForm1::Annuler1Click() {
    parcourirHistorique(true);
}

void TForm1::Retablir1Click() {
    parcourirHistorique(false);
}

void TForm1::parcourirHistorique(bool arriere) {
    auto commande = [this, arriere](bool forcer) {
        return executer([&](const Progression& p) {
            return arriere ? session_.annuler(forcer, p) : session_.retablir(forcer, p);
        });
    };
    // The first try doesn't force. Only modifieeDepuis leads to the question; any other outcome,
    // success or failure, ends here.
    if (!commande(false).modifieeDepuis) return;
    if (dialogues_.message(this, textes::avertissement,
                           arriere ? textes::questionAnnulerModifiee : textes::questionRetablirModifiee,
                           Icone::Avertissement, Boutons::OuiNon) != Reponse::Oui)
        return;
    // Repeats the same step with forcer set, once the user has answered yes.
    commande(true);
}

void TForm1::Rechercher1Click() {
    EditRecherche->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the previous search, even if the field already had the focus.
    EditRecherche->selectAll();
}

} // namespace brv
