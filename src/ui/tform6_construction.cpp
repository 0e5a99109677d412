// Builds the controls of the scenario editor: menus, tool bar, the catalogue's tabs on the left,
// the step buttons and the scenario with its preview on the right.
#include "preview/tshockwaveflashex.hpp"
#include "ui/commande.hpp"
#include "ui/icones.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform6.hpp"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace brv {
namespace {

// The tool bar and the tab area add up to the client height set in the constructor: 39 + 464 =
// 503. Changing one of the three means changing another.
constexpr int hautBarreOutils = 39;
constexpr int largeurOnglets = 485;
constexpr int hautOnglets = 464;
constexpr int colonneDroite = 526; // left edge of the scenario list and the preview

// Sizes are in pixels because the controls have fixed pixel geometry; a size in points would grow
// with the screen's resolution and could overflow them. Leaving gras out also turns bold off if
// the font had it.
void taillePixels(QWidget* w, int pixels, bool gras = false) {
    QFont police = w->font();
    police.setPixelSize(pixels);
    police.setBold(gras);
    w->setFont(police);
}

// The parent owns the list, and the geometry is relative to that parent. Single selection matches
// the handlers, which work on one chosen row.
QListWidget* liste(QWidget* parent, const char* identifiant, QRect geometrie, const QString& nom) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(identifiant));
    l->setGeometry(geometrie);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setAccessibleName(nom);
    return l;
}

// Real arrow characters show the same arrows in any font, where a symbol font may be missing.
QPushButton* fleche(QWidget* parent, const char* identifiant, const QString& fleche, const QString& nom,
                    QRect geometrie, int pixels) {
    // Inside this function the parameter fleche, the arrow text, hides the function's own name.
    auto* b = new QPushButton(fleche, parent);
    b->setObjectName(QString::fromLatin1(identifiant));
    b->setGeometry(geometrie);
    taillePixels(b, pixels);
    b->setAutoDefault(false);
    // An arrow character tells a screen reader nothing, so the same sentence serves as accessible
    // name and tooltip.
    b->setAccessibleName(nom);
    b->setToolTip(nom);
    return b;
}

} // namespace

// Only creates the entries; connecterCommandes gives them their actions. It must run before the
// constructor measures the menu bar, whose height is added to that of the window.
void TForm6::construireMenus() {
    auto* barre = menuBar();
    Scnario1 = barre->addMenu(QStringLiteral("&Scénario"));
    Scnario1->setObjectName(QStringLiteral("Scnario1"));
    auto entree = [](QMenu* menu, const char* nom, const QString& texte) {
        QAction* a = menu->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        return a;
    };
    Ouvrir1 = entree(Scnario1, "Ouvrir1", QStringLiteral("Ouvrir"));
    Enregistrer1 = entree(Scnario1, "Enregistrer1", QStringLiteral("Enregistrer"));
    Enregistrersous1 = entree(Scnario1, "Enregistrersous1", QStringLiteral("Enregistrer sous..."));
    Quitter1 = entree(Scnario1, "Quitter1", QStringLiteral("Quitter"));
    // This entry is an action placed directly on the bar, with no menu under it, so one click
    // switches windows.
    Configurateur1 = barre->addAction(QStringLiteral("&Configurateur"));
    Configurateur1->setObjectName(QStringLiteral("Configurateur1"));
    Aide2 = barre->addMenu(QStringLiteral("&?"));
    Aide2->setObjectName(QStringLiteral("Aide2"));
    Aide1 = entree(Aide2, "Aide1", QStringLiteral("Aide"));
    AproposduConfigurateur1 =
        entree(Aide2, "AproposduConfigurateur1", QStringLiteral("A propos du Configurateur"));
}

void TForm6::construireBarreOutils() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The bar is fixed because the window has a fixed size and the controls below have fixed
    // coordinates: docked on another side or floating, it would change the space left for them.
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setFixedHeight(hautBarreOutils);
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    ToolBar1->setAccessibleName(QStringLiteral("Barre d'outils"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Builds an icon-only button. Its tooltip is repeated as accessible name, since there is no
    // text to read. At 38 pixels high it fits the 39 of the bar and leaves room around the
    // 32-pixel icon.
    auto bouton = [this](const char* nom, Pictogramme image, const QString& bulle) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(nom));
        b->setIcon(icone(image));
        b->setAutoRaise(true);
        b->setFixedSize(41, 38);
        b->setToolTip(bulle);
        b->setAccessibleName(bulle);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton1 = bouton("ToolButton1", Pictogramme::Ouvrir, QStringLiteral("Ouvrir un scénario"));
    ToolButton2 = bouton("ToolButton2", Pictogramme::Enregistrer, QStringLiteral("Sauvegarder le scénario"));
    ToolButton3 = bouton("ToolButton3", Pictogramme::Nouveau, QStringLiteral("Créer un scénario vide"));
    ToolBar1->addSeparator();
    ToolButton6 = bouton("ToolButton6", Pictogramme::Aide, QStringLiteral("Aide"));
}

// Places everything by fixed coordinates in two systems: children of centre count from the top
// left of the client area under the tool bar, children of zoneOnglets from that frame, which
// starts 23 pixels lower. Moving a control from one parent to the other means converting its
// position.
void TForm6::construireZone() {
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    TabControl1 = new QTabBar(centre);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // QTabBar makes the first tab current as it is added and emits currentChanged. Nothing listens
    // yet, because the signal is connected later, in connecterCommandes, so no handler runs on
    // lists still to be created.
    TabControl1->addTab(QStringLiteral("Brv"));
    TabControl1->addTab(QStringLiteral("Brv-Hydrau"));
    TabControl1->setGeometry(4, 0, 300, 24);
    TabControl1->setDrawBase(false);
    TabControl1->setAccessibleName(QStringLiteral("Catalogue"));

    auto* zoneOnglets = new QFrame(centre); // the page under the tabs that holds the catalogue's lists
    zoneOnglets->setObjectName(QStringLiteral("zoneOnglets"));
    zoneOnglets->setFrameShape(QFrame::StyledPanel);
    // The frame starts at 23 while the tabs end at 24, so they overlap by one pixel and no gap
    // shows. Its height, 464 - 23 = 441, brings its bottom edge to 464, the end of the client area
    // below the tool bar.
    zoneOnglets->setGeometry(0, 23, largeurOnglets, hautOnglets - 23);

    Label7 = etiquette(zoneOnglets, "Label7", QStringLiteral("Répertoire configuré :"), {8, 4, 136, 16});
    // This text is only a starting value: FormCreate replaces it with the session's label, and
    // FormActivate refreshes it. It can be selected with the mouse so that the user can copy it.
    Label6 = etiquette(zoneOnglets, "Label6", textes::local, {146, 4, 330, 16});
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);

    StaticText1 = etiquette(zoneOnglets, "StaticText1", QStringLiteral("Chapitres :"), {8, 28, 225, 18});
    taillePixels(StaticText1, 13, true);
    ListBox1 = liste(zoneOnglets, "ListBox1", {8, 48, 225, 359}, StaticText1->text());
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: palette(window); }"));

    Label2 = etiquette(zoneOnglets, "Label2", QString(), {240, 20, 241, 49});
    taillePixels(Label2, 21);
    // A long chapter title wraps within its 49 pixels. The label ends at 20 + 49 = 69, exactly
    // where the page list starts, so a taller label would cover the list.
    Label2->setWordWrap(true);
    ListBox3 = liste(zoneOnglets, "ListBox3", {244, 69, 233, 345}, QStringLiteral("Pages du chapitre"));
    ListBox3->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));

    Label4 = etiquette(zoneOnglets, "Label4", QStringLiteral("Scénario en cours : "), {8, 420, 120, 16});
    Label3 = etiquette(zoneOnglets, "Label3", QString(), {128, 420, 348, 16});

    // The step buttons stand between the two halves with 7 pixels on each side: 485 + 7 = 492, and
    // 492 + 27 = 519, which is 7 short of colonneDroite. Widening them needs colonneDroite moved
    // as well.
    const int xBoutons = largeurOnglets + 7;
    Button6 = fleche(centre, "Button6", QStringLiteral("→"),
                     QStringLiteral("Ajouter la page choisie au scénario"), {xBoutons, 140, 27, 25}, 15);
    Button5 = fleche(centre, "Button5", QStringLiteral("←"),
                     QStringLiteral("Retirer du scénario l'étape choisie"), {xBoutons, 172, 27, 25}, 15);
    Button3 = fleche(centre, "Button3", QStringLiteral("↑"), QStringLiteral("Monter l'étape choisie"),
                     {xBoutons, 220, 27, 25}, 15);
    Button4 = fleche(centre, "Button4", QStringLiteral("↓"), QStringLiteral("Descendre l'étape choisie"),
                     {xBoutons, 252, 27, 25}, 15);

    // The heading is wider than the list under it, so it starts above the step buttons.
    Label1 = etiquette(centre, "Label1", QStringLiteral("Pages sélectionnées dans le scénario : "),
                       {largeurOnglets + 7, 4, 274, 18});
    taillePixels(Label1, 13);
    // The right column is stacked from here down: the list ends at 24 + 198 = 222, the preview
    // runs from 228 to 413, the arrows from 418 to 439 and the credits start at 440. A change of
    // one height shifts those below it.
    ListBox2 = liste(centre, "ListBox2", {colonneDroite, 24, 233, 198}, Label1->text());
    ListBox2->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));

    ShockwaveFlash1 = new TShockwaveFlashEx(centre);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));
    ShockwaveFlash1->setAccessibleName(QStringLiteral("Aperçu de la page"));
    ShockwaveFlash1->setGeometry(colonneDroite, 228, 233, 185);

    // The two arrows are centred under the preview: 72 pixels to the left, 41 for each button, 7
    // between them, and 233 - 161 = 72 to the right.
    Button7 = fleche(centre, "Button7", QStringLiteral("⇦"), QStringLiteral("Montrer l'étape précédente"),
                     {colonneDroite + 72, 418, 41, 21}, 21);
    Button8 = fleche(centre, "Button8", QStringLiteral("⇨"), QStringLiteral("Montrer l'étape suivante"),
                     {colonneDroite + 120, 418, 41, 21}, 21);
    // They have no use before a step is shown; a click in ListBox2 reveals them.
    Button7->hide();
    Button8->hide();

    Label5 = etiquette(centre, "Label5", textes::credits, {largeurOnglets + 7, 440, 274, 24});
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setWordWrap(true);
    QFont petit = Label5->font();
    petit.setPointSize(8);
    Label5->setFont(petit);
    // Disabling the label only draws it greyed, as it takes no input.
    Label5->setEnabled(false);

    // Labels whose text changes have no fixed name: assistive tools then read their text.
    for (QLabel* l : {Label1, Label4, Label5, Label7, StaticText1})
        l->setAccessibleName(l->text());

    // The keyboard follows the order of work: catalogue, chapter, page, step buttons, scenario,
    // preview. Each call links one control to the next, so a control inserted in the chain needs
    // both neighbouring calls changed. Buttons 7 and 8 are skipped while hidden.
    setTabOrder(TabControl1, ListBox1);
    setTabOrder(ListBox1, ListBox3);
    setTabOrder(ListBox3, Button6);
    setTabOrder(Button6, Button5);
    setTabOrder(Button5, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, ListBox2);
    setTabOrder(ListBox2, ShockwaveFlash1);
    setTabOrder(ShockwaveFlash1, Button7);
    setTabOrder(Button7, Button8);
}

// Menu entries and tool buttons for the same command share one handler, so a change to the handler
// reaches both. The controls must all have been built, since they are used here without a null
// test.
void TForm6::connecterCommandes() {
    const auto declenche = &QAction::triggered;
    const auto clic = &QAbstractButton::clicked;
    relierCommande(dialogues_, this, Ouvrir1, declenche, [this] { Ouvrir1Click(); });
    relierCommande(dialogues_, this, ToolButton1, clic, [this] { Ouvrir1Click(); });
    relierCommande(dialogues_, this, Enregistrer1, declenche, [this] { Enregistrer1Click(); });
    relierCommande(dialogues_, this, ToolButton2, clic, [this] { Enregistrer1Click(); });
    relierCommande(dialogues_, this, Enregistrersous1, declenche, [this] { Enregistrersous1Click(); });
    relierCommande(dialogues_, this, ToolButton3, clic, [this] { ToolButton3Click(); });
    relierCommande(dialogues_, this, Quitter1, declenche, [this] { Quitter1Click(); });
    relierCommande(dialogues_, this, Configurateur1, declenche, [this] { Configurateur1Click(); });
    relierCommande(dialogues_, this, Aide1, declenche, [this] { Aide1Click(); });
    relierCommande(dialogues_, this, ToolButton6, clic, [this] { Aide1Click(); });
    relierCommande(dialogues_, this, AproposduConfigurateur1, declenche,
                   [this] { AproposduConfigurateur1Click(); });
    relierCommande(dialogues_, this, Button6, clic, [this] { Button6Click(); });
    relierCommande(dialogues_, this, Button5, clic, [this] { Button5Click(); });
    relierCommande(dialogues_, this, Button3, clic, [this] { Button3Click(); });
    relierCommande(dialogues_, this, Button4, clic, [this] { Button4Click(); });
    relierCommande(dialogues_, this, Button7, clic, [this] { Button7Click(); });
    relierCommande(dialogues_, this, Button8, clic, [this] { Button8Click(); });
    relierCommande(dialogues_, this, ShockwaveFlash1, &TShockwaveFlashEx::OnMouseMove,
                   [this] { ShockwaveFlash1MouseMove(); });
    // The panel receives the catalogue controls and the preview, which it needs before FormCreate
    // fills them. ListBox2 is not among them: the editor fills that list itself from scenario_.
    panneau_.installer({TabControl1, ListBox1, ListBox3, ShockwaveFlash1});
    relierCommande(dialogues_, this, TabControl1, &QTabBar::currentChanged, [this] {
        // currentChanged is also emitted when code changes the tab. The test keeps such a change
        // during a fill from being taken for the user's choice, which would reset the chapter and
        // start another refill.
        if (!panneau_.remplissage()) TabControl1Change();
    });
    panneau_.relierClic(dialogues_, this, ListBox1, [this] { ListBox1Click(); });
    panneau_.relierClic(dialogues_, this, ListBox3, [this] { ListBox3Click(); });
    // ListBox2 takes its clicks through the panel like the catalogue lists, although the panel was
    // not handed it above.
    panneau_.relierClic(dialogues_, this, ListBox2, [this] { ListBox2Click(); });
}

} // namespace brv
