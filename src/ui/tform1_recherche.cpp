// The main window's page search: the field above the chapter list, the results in place of the
// chapters and pages while it holds a text, and what ticking or choosing a result does.
#include "catalogue/correspondance.hpp"
#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/tform1.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace brv {

void TForm1::construireRecherche(QWidget* zone) {
    EditRecherche = new QLineEdit(zone);
    EditRecherche->setObjectName(QStringLiteral("EditRecherche"));
    EditRecherche->setGeometry(8, 28, 225, 24);
    EditRecherche->setPlaceholderText(QStringLiteral("Rechercher une page (Ctrl+F)"));
    EditRecherche->setAccessibleName(QStringLiteral("Rechercher une page"));
    EditRecherche->setToolTip(QStringLiteral("Rechercher une page par son titre, sans tenir compte des "
                                             "majuscules ni des accents ; Échap revient aux chapitres"));

    LabelResultats = etiquette(zone, "LabelResultats", QString(), {8, 56, 502, 18});
    LabelResultats->setFont(StaticText1->font());
    ListeResultats = new QListWidget(zone);
    ListeResultats->setObjectName(QStringLiteral("ListeResultats"));
    ListeResultats->setGeometry(8, 76, 502, 304);
    ListeResultats->setAccessibleName(QStringLiteral("Résultats de la recherche"));
    recherche_.installer({EditRecherche, LabelResultats, ListeResultats});
    montrerRecherche(false);

    relierCommande(dialogues_, this, EditRecherche, &QLineEdit::textChanged,
                   [this] { EditRechercheChange(); });
    relierCommande(dialogues_, this, EditRecherche, &QLineEdit::returnPressed, [this] {
        choisirResultat(ListeResultats->currentRow() >= 0 ? ListeResultats->currentRow() : 0);
    });
    relierCommande(dialogues_, this, ListeResultats, &QListWidget::itemChanged, [this] {
        if (!recherche_.remplissage()) ListeResultatsClickCheck(recherche_.ligneCochee());
    });
    // Enter, or a double click, on a row: the row is the current one.
    relierCommande(dialogues_, this, ListeResultats, &QListWidget::itemActivated,
                   [this] { choisirResultat(ListeResultats->currentRow()); });
    for (QWidget* controle : {static_cast<QWidget*>(EditRecherche), static_cast<QWidget*>(ListeResultats)})
        new ToucheControle(dialogues_, this, controle, Qt::Key_Escape, [this] { EditRecherche->clear(); });
    new ToucheControle(dialogues_, this, EditRecherche, Qt::Key_Down, [this] {
        if (!recherche_.active() || ListeResultats->count() == 0) return;
        ListeResultats->setFocus(Qt::TabFocusReason);
        ListeResultats->setCurrentRow(0);
    });
}

void TForm1::montrerRecherche(bool recherche) {
    for (QWidget* vueChapitres : {static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(ListBox1),
                                  static_cast<QWidget*>(Label2), static_cast<QWidget*>(CheckListBox1)})
        vueChapitres->setVisible(!recherche);
    LabelResultats->setVisible(recherche);
    ListeResultats->setVisible(recherche);
}

void TForm1::EditRechercheChange() {
    const bool recherche = recherche_.active();
    if (recherche) recherche_.filtrer(TabControl1->currentIndex(), session_.lectureSeule());
    montrerRecherche(recherche);
    majSelectionGroupee();
}

void TForm1::ListeResultatsClickCheck(int ligne) {
    const PageTrouvee* t = recherche_.trouvee(ligne);
    if (!t || session_.lectureSeule()) return;
    // The same command as a tick in the page list: the whole chapter's ticks, that row's changed.
    const auto coches = recherche_.cochesDuChapitre(ligne);
    const PageTrouvee ou = *t;
    if (!executer([&](const Progression& p) {
             return session_.cocher(ou.onglet, ou.chapitre, coches, p);
         }).reussi())
        recherche_.majCoches(); // the ticks go back to the flags the session kept
}

void TForm1::choisirResultat(int ligne) {
    const PageTrouvee* t = recherche_.trouvee(ligne);
    if (!t) return;
    const PageTrouvee choisie = *t;
    EditRecherche->clear(); // the chapter view back
    // A change of tab fills the other catalogue's chapters, as the user's own change does.
    if (TabControl1->currentIndex() != choisie.onglet) TabControl1->setCurrentIndex(choisie.onglet);
    {
        auto garde = panneau_.remplir();
        ListBox1->setCurrentRow(static_cast<int>(choisie.chapitre));
    }
    ListBox1Click();
    {
        auto garde = panneau_.remplir();
        CheckListBox1->setCurrentRow(static_cast<int>(choisie.ligne));
    }
    CheckListBox1Click();
    CheckListBox1->setFocus(Qt::OtherFocusReason);
}

} // namespace brv
