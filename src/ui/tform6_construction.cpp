// Builds the controls of the scenario editor: menus, tool bar, the catalogue's tabs on the left,
// the step buttons and the scenario with its preview on the right.
#include "preview/tshockwaveflashex.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"
#include "ui/tform6.hpp"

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

constexpr int hautBarreOutils = 39;
constexpr int largeurOnglets = 485;
constexpr int hautOnglets = 464;
constexpr int colonneDroite = 526; // left edge of the scenario list and the preview

QLabel* etiquette(QWidget* parent, const QString& texte, QRect geometrie) {
    auto* l = new QLabel(texte, parent);
    l->setGeometry(geometrie);
    return l;
}

void taillePixels(QWidget* w, int pixels, bool gras = false) {
    QFont police = w->font();
    police.setPixelSize(pixels);
    police.setBold(gras);
    w->setFont(police);
}

QListWidget* liste(QWidget* parent, QRect geometrie, const QString& nom) {
    auto* l = new QListWidget(parent);
    l->setGeometry(geometrie);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setAccessibleName(nom);
    return l;
}

// The original drew these arrows with a symbol font; real arrow characters say the same in any font.
QPushButton* fleche(QWidget* parent, const QString& fleche, const QString& nom, QRect geometrie, int pixels) {
    auto* b = new QPushButton(fleche, parent);
    b->setGeometry(geometrie);
    taillePixels(b, pixels);
    b->setAutoDefault(false);
    b->setAccessibleName(nom);
    b->setToolTip(nom);
    return b;
}

} // namespace

void TForm6::construireMenus() {
    auto* barre = menuBar();
    Scnario1 = barre->addMenu(QStringLiteral("&Scénario"));
    Ouvrir1 = Scnario1->addAction(QStringLiteral("Ouvrir"));
    Enregistrer1 = Scnario1->addAction(QStringLiteral("Enregistrer"));
    Enregistrersous1 = Scnario1->addAction(QStringLiteral("Enregistrer sous..."));
    Quitter1 = Scnario1->addAction(QStringLiteral("Quitter"));
    Configurateur1 = barre->addAction(QStringLiteral("&Configurateur"));
    Aide2 = barre->addMenu(QStringLiteral("&?"));
    Aide1 = Aide2->addAction(QStringLiteral("Aide"));
    AproposduConfigurateur1 = Aide2->addAction(QStringLiteral("A propos du Configurateur"));

    // Commands whose behaviour is not there yet stay visible but cannot be chosen.
    for (QAction* a :
         {Ouvrir1, Enregistrer1, Enregistrersous1, Quitter1, Configurateur1, Aide1, AproposduConfigurateur1})
        a->setEnabled(false);
}

void TForm6::construireBarreOutils() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setFixedHeight(hautBarreOutils);
    ToolBar1->setContentsMargins(0, 0, 0, 0);
    ToolBar1->setAccessibleName(QStringLiteral("Barre d'outils"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto bouton = [this](Pictogramme image, const QString& bulle) {
        auto* b = new QToolButton(ToolBar1);
        b->setIcon(icone(image));
        b->setAutoRaise(true);
        b->setFixedSize(41, 38);
        b->setToolTip(bulle);
        b->setAccessibleName(bulle);
        b->setEnabled(false);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton1 = bouton(Pictogramme::Ouvrir, QStringLiteral("Ouvrir un scénario"));
    ToolButton2 = bouton(Pictogramme::Enregistrer, QStringLiteral("Sauvegarder le scénario"));
    ToolButton3 = bouton(Pictogramme::Nouveau, QStringLiteral("Créer un scénario vide"));
    ToolBar1->addSeparator();
    ToolButton6 = bouton(Pictogramme::Aide, QStringLiteral("Aide"));
}

void TForm6::construireZone() {
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    TabControl1 = new QTabBar(centre);
    TabControl1->addTab(QStringLiteral("Brv"));
    TabControl1->addTab(QStringLiteral("Brv-Hydrau"));
    TabControl1->setGeometry(4, 0, 300, 24);
    TabControl1->setDrawBase(false);
    TabControl1->setAccessibleName(QStringLiteral("Catalogue"));

    zoneOnglets = new QFrame(centre);
    zoneOnglets->setFrameShape(QFrame::StyledPanel);
    zoneOnglets->setGeometry(0, 23, largeurOnglets, hautOnglets - 23);

    Label7 = etiquette(zoneOnglets, QStringLiteral("Répertoire configuré :"), {8, 4, 136, 16});
    Label6 = etiquette(zoneOnglets, textes::local, {146, 4, 330, 16});
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);

    StaticText1 = etiquette(zoneOnglets, QStringLiteral("Chapitres :"), {8, 28, 225, 18});
    taillePixels(StaticText1, 13, true);
    ListBox1 = liste(zoneOnglets, {8, 48, 225, 359}, StaticText1->text());
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: palette(window); }"));

    Label2 = etiquette(zoneOnglets, QString(), {240, 20, 241, 49});
    taillePixels(Label2, 21);
    Label2->setWordWrap(true);
    ListBox3 = liste(zoneOnglets, {244, 69, 233, 345}, QStringLiteral("Pages du chapitre"));
    ListBox3->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));

    Label4 = etiquette(zoneOnglets, QStringLiteral("Scénario en cours : "), {8, 420, 120, 16});
    Label3 = etiquette(zoneOnglets, QString(), {128, 420, 348, 16});

    const int xBoutons = largeurOnglets + 7;
    Button6 =
        fleche(centre, QStringLiteral("→"), QStringLiteral("Ajouter la page"), {xBoutons, 140, 27, 25}, 15);
    Button5 =
        fleche(centre, QStringLiteral("←"), QStringLiteral("Retirer l'étape"), {xBoutons, 172, 27, 25}, 15);
    Button3 =
        fleche(centre, QStringLiteral("↑"), QStringLiteral("Monter l'étape"), {xBoutons, 220, 27, 25}, 15);
    Button4 =
        fleche(centre, QStringLiteral("↓"), QStringLiteral("Descendre l'étape"), {xBoutons, 252, 27, 25}, 15);

    // The heading is wider than the list under it, so it starts above the step buttons.
    Label1 = etiquette(centre, QStringLiteral("Pages sélectionnées dans le scénario : "),
                       {largeurOnglets + 7, 4, 274, 18});
    taillePixels(Label1, 13);
    ListBox2 = liste(centre, {colonneDroite, 24, 233, 198}, Label1->text());
    ListBox2->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));

    ShockwaveFlash1 = new TShockwaveFlashEx(centre);
    ShockwaveFlash1->setGeometry(colonneDroite, 228, 233, 185);

    Button7 = fleche(centre, QStringLiteral("⇦"), QStringLiteral("Étape précédente"),
                     {colonneDroite + 72, 418, 41, 21}, 21);
    Button8 = fleche(centre, QStringLiteral("⇨"), QStringLiteral("Étape suivante"),
                     {colonneDroite + 120, 418, 41, 21}, 21);
    Button7->hide();
    Button8->hide();

    Label5 = etiquette(centre, textes::credits, {largeurOnglets + 7, 440, 274, 24});
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setWordWrap(true);
    QFont petit = Label5->font();
    petit.setPointSize(8);
    Label5->setFont(petit);
    Label5->setEnabled(false);

    for (QLabel* l : {Label1, Label4, Label5, Label7, StaticText1})
        l->setAccessibleName(l->text());
    // Labels whose text changes are named after the label beside them.
    Label6->setAccessibleName(Label7->text());
    Label3->setAccessibleName(Label4->text());
    Label2->setAccessibleName(QStringLiteral("Chapitre affiché"));
    // Nothing of the scenario can be changed yet.
    for (QPushButton* b : {Button6, Button5, Button3, Button4, Button7, Button8})
        b->setEnabled(false);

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

} // namespace brv
