// Builds the controls of the main window: menus, tool bar and the tab area.
#include "preview/tshockwaveflashex.hpp"
#include "ui/commande.hpp"
#include "ui/icones.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"
#include "ui/tform1.hpp"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace brv {
// Creates the entries and keeps their pointers, but connects only the three handled at the end;
// ouvrir1, Enregistrersous1 and Changerlacible1, for instance, are connected later by
// connecterCommandes.
void TForm1::construireMenus() {
    auto* barre = menuBar();
    Fichier1 = barre->addMenu(QStringLiteral("&Fichier"));
    ouvrir1 = Fichier1->addAction(QStringLiteral("Charger une configuration"));
    ouvrir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Enregistrersous1 = Fichier1->addAction(QStringLiteral("Enregistrer sous..."));
    Enregistrersous1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Importerconfiguration1 = Fichier1->addAction(QStringLiteral("Importer configuration"));
    Changerlacible1 = Fichier1->addAction(QStringLiteral("Changer la cible"));
    Quitter1 = Fichier1->addAction(QStringLiteral("Quitter"));
    Voir1 = barre->addMenu(QStringLiteral("&Voir"));
    AfficherConfiguration1 = Voir1->addAction(QStringLiteral("Afficher Configuration"));
    // The access key is the "a", since "&Fichier" already takes the "F".
    Favoris1 = barre->addMenu(QStringLiteral("F&avoris"));
    Editer1 = Favoris1->addAction(QStringLiteral("Editer"));
    Motdepasse1 = barre->addMenu(QStringLiteral("&Mot de passe"));
    modfifier1 = Motdepasse1->addAction(QStringLiteral("Modifier"));
    // Scnario1 and Norme1 are actions placed directly on the bar, so a click triggers them at once
    // instead of opening a menu.
    Scnario1 = barre->addAction(QStringLiteral("&Scénario"));
    Norme1 = barre->addAction(QStringLiteral("&Norme"));
    Aide2 = barre->addMenu(QStringLiteral("&?"));
    Aide1 = Aide2->addAction(QStringLiteral("Aide"));
    AproposduConfigurateur1 = Aide2->addAction(QStringLiteral("A propos du Configurateur"));

    relierCommande(dialogues_, this, modfifier1, &QAction::triggered, [this] { modfifier1Click(); });
    relierCommande(dialogues_, this, Quitter1, &QAction::triggered, [this] { Quitter1Click(); });
    relierCommande(dialogues_, this, Scnario1, &QAction::triggered, [this] { Visualisation1Click(); });
}

void TForm1::construireBarreOutils() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setAccessibleName(QStringLiteral("Barre d'outils"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // The button shows only an icon, so its hint also serves as the name given to assistive tools.
    auto bouton = [this](const QIcon& image, const QString& bulle) {
        auto* b = new QToolButton(ToolBar1);
        b->setIcon(image);
        b->setAutoRaise(true);
        b->setFixedSize(39, 38);
        b->setToolTip(bulle);
        b->setAccessibleName(bulle);
        ToolBar1->addWidget(b);
        return b;
    };
    // `entrees` holds the addresses of the member pointers, which lets the loop store each new
    // action in its member. Texts are matched by position, so both lists need the same length and
    // order: for ToolButton5, the first text goes to MenuChangerlacible and the second to
    // MenuItem2.
    auto deroulant = [this](QToolButton* b, std::initializer_list<QAction**> entrees, QStringList textes) {
        auto* menu = new QMenu(b);
        int i = 0;
        for (QAction** a : entrees)
            *a = menu->addAction(textes[i++]);
        b->setMenu(menu);
        // In this mode the button keeps its own click and only the arrow beside it opens the menu.
        // The arrow is why the width goes from 39 to 51.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setFixedSize(51, 38);
    };

    ToolButton1 = bouton(icone(Pictogramme::Ouvrir), QStringLiteral("Ouvrir une configuration"));
    deroulant(ToolButton1,
              {&Ouvrirconfigurationvide1, &Ouvrirconfigurationcomplte1, &Ouvrirconfigurationexistante1},
              {QStringLiteral("Ouvrir configuration vide"), QStringLiteral("Ouvrir configuration complète"),
               QStringLiteral("Ouvrir configuration existante")});
    ToolButton2 = bouton(icone(Pictogramme::Enregistrer), QStringLiteral("Sauvegarder la configuration"));
    ToolBar1->addSeparator();
    ToolButton3 = bouton(icone(Pictogramme::ToutDecocher), QStringLiteral("Désélectionner toutes les pages"));
    ToolButton4 = bouton(icone(Pictogramme::ToutCocher), QStringLiteral("Séléctionner toutes les pages"));
    ToolBar1->addSeparator();
    ToolButton18 = bouton(icone(Pictogramme::Voir), QStringLiteral("Voir la configuration"));
    ToolBar1->addSeparator();
    ToolButton5 = bouton(icone(Pictogramme::Cible), QStringLiteral("Changer de cible"));
    deroulant(ToolButton5, {&MenuChangerlacible, &MenuItem2},
              {QStringLiteral("Changer la cible"), QStringLiteral("Mode local")});
    ToolBar1->addSeparator();
    ToolBar1->addSeparator();
    for (int i = 0; i < static_cast<int>(nbFavoris); ++i) {
        // The favourites' hints are set by the first refresh that reads them.
        ToolButtonFavori[i] = bouton(iconeFavori(i + 1), QString());
        // The hint passed to bouton was empty, and so was the accessible name copied from it; a
        // real one is set here. With i = 0 the button becomes "Favori 1" and "ToolButton12", with
        // i = 4 "Favori 5" and "ToolButton16".
        ToolButtonFavori[i]->setAccessibleName(QStringLiteral("Favori %1").arg(i + 1));
        ToolButtonFavori[i]->setObjectName(QStringLiteral("ToolButton%1").arg(12 + i));
    }
    ToolBar1->addSeparator();
    ToolButton6 = bouton(icone(Pictogramme::Aide), QStringLiteral("Aide"));
}

// Places everything at fixed positions, which works because the window cannot be resized. The
// frame is 761 wide with 4 pixels on each side, which makes the 769 of the constructor. Inside it
// stand three columns, in the frame's own coordinates: chapters from 8 to 233, pages from 245 to
// 510, description and preview from 524 to 749.
void TForm1::construireZone() {
    auto* centre = new QWidget(this);
    setCentralWidget(centre);

    TabControl1 = new QTabBar(centre);
    TabControl1->addTab(QStringLiteral("Brv"));
    TabControl1->addTab(QStringLiteral("Brv-Hydrau"));
    TabControl1->setGeometry(4, 2, 300, 26);
    TabControl1->setAccessibleName(QStringLiteral("Catalogue"));
    TabControl1->setDrawBase(false);

    auto* zone = new QFrame(centre);
    zone->setFrameShape(QFrame::StyledPanel);
    zone->setGeometry(4, 27, 761, 430);

    Label7 = etiquette(zone, "Label7", QStringLiteral("Répertoire configuré :"), {8, 6, 130, 18});
    Label6 = etiquette(zone, "Label6", textes::local, {140, 6, 610, 18});
    // The target's folder can be selected and copied from the label.
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);

    StaticText1 = etiquette(zone, "StaticText1", QStringLiteral("Chapitres :"), {8, 56, 225, 18});
    QFont gras = StaticText1->font();
    gras.setBold(true);
    StaticText1->setFont(gras);

    ListBox1 = new QListWidget(zone);
    ListBox1->setGeometry(8, 76, 225, 304);
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: palette(window); }"));
    ListBox1->setAccessibleName(QStringLiteral("Chapitres :"));

    // The title ends at 22 + 26 = 48, just above the page list at 50, so it has a single line's
    // height; montrerTitre shrinks the font when a title is too wide.
    Label2 = etiquette(zone, "Label2", QString(), {245, 22, 265, 26});
    QFont grand = Label2->font();
    grand.setPointSize(kPointsTitre);
    Label2->setFont(grand);

    CheckListBox1 = new QListWidget(zone);
    CheckListBox1->setGeometry(245, 50, 265, 330);
    CheckListBox1->setAccessibleName(QStringLiteral("Pages du chapitre"));

    Label1 = etiquette(zone, "Label1", textes::consigne, {524, 8, 225, 145});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ShockwaveFlash1 = new TShockwaveFlashEx(zone);
    ShockwaveFlash1->setGeometry(524, 160, 225, 177);
    ShockwaveFlash1->setAccessibleName(QStringLiteral("Aperçu de la page"));

    Label4 = etiquette(zone, "Label4", QStringLiteral("Configuration en cours : "), {8, 398, 150, 18});
    Label3 = etiquette(zone, "Label3", QString(), {158, 398, 350, 18});
    Label5 = etiquette(zone, "Label5", textes::credits, {420, 404, 330, 18});
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont petit = Label5->font();
    petit.setPointSize(8);
    Label5->setFont(petit);
    // A disabled label is drawn greyed, and this one has no command to lose.
    Label5->setEnabled(false);

    construireRecherche(zone);
    // The table in nommerControles reads the member pointers when it is called, so this must
    // follow the creation of the last control it lists; the menus and the tool bar are already
    // built by then.
    nommerControles();

    // The panel gets its controls before any signal is connected, since the handlers below work
    // through it.
    panneau_.installer({TabControl1, ListBox1, CheckListBox1, ShockwaveFlash1});
    // Connected after the tabs are added: the first addTab makes its tab current and emits
    // currentChanged, which would otherwise run TabControl1Change before the session has started.
    relierCommande(dialogues_, this, TabControl1, &QTabBar::currentChanged, [this] {
        if (!panneau_.remplissage()) TabControl1Change();
    });
    panneau_.relierClic(dialogues_, this, ListBox1, [this] { ListBox1Click(); });
    panneau_.relierClic(dialogues_, this, CheckListBox1, [this] { CheckListBox1Click(); });
    // itemChanged is emitted for changes made by the program as well as for the user's ticks.
    // Without the test, filling the list would call CheckListBox1ClickCheck and write the
    // configuration again.
    relierCommande(dialogues_, this, CheckListBox1, &QListWidget::itemChanged, [this] {
        if (!panneau_.remplissage()) CheckListBox1ClickCheck();
    });
    relierCommande(dialogues_, this, ShockwaveFlash1, &TShockwaveFlashEx::OnMouseMove,
                   [this] { ShockwaveFlash1MouseMove(); });
}

void TForm1::construireLigneEtat() {
    auto* ligne = statusBar();
    ligne->setObjectName(QStringLiteral("StatusBar1"));
    // The window has a fixed size, so a grip would have nothing to do.
    ligne->setSizeGripEnabled(false);
    LabelFilmsManquants = new QLabel(ligne);
    LabelFilmsManquants->setObjectName(QStringLiteral("LabelFilmsManquants"));
    ButtonFilmsManquants = new QToolButton(ligne);
    ButtonFilmsManquants->setObjectName(QStringLiteral("ButtonFilmsManquants"));
    ButtonFilmsManquants->setText(QStringLiteral("Vérifier l'installation"));
    ButtonFilmsManquants->setAccessibleName(ButtonFilmsManquants->text());
    ButtonFilmsManquants->setToolTip(QStringLiteral("Lister les pages sans film"));
    // The stretch of 1 gives the label all the free width, and the permanent widget stays at the
    // right end, where temporary messages do not cover it.
    ligne->addWidget(LabelFilmsManquants, 1);
    ligne->addPermanentWidget(ButtonFilmsManquants);
    // The check's own command: it lists the pages and its end updates this line.
    relierCommande(dialogues_, this, ButtonFilmsManquants, &QToolButton::clicked, [this] {
        // The lambda captures the window and reads the member at the time of the click, because
        // construireMenusSalle runs only after this method. While the action is null, a click does
        // nothing.
        if (Verifierinstallation1) Verifierinstallation1->trigger();
    });
    // An empty list gives the label its first text and sets the visibility of both controls before
    // anything has been counted.
    afficherFilmsManquants({});
}

// Gives each listed control its member's name as object name, so that it can be found by that
// name. The labels receive theirs through etiquette, and the favourite buttons in
// construireBarreOutils. A renamed member needs its string changed too, as nothing ties the two
// together.
void TForm1::nommerControles() {
    setObjectName(QStringLiteral("Form1"));
    nommer({
        {ToolBar1, "ToolBar1"},
        {ToolButton1, "ToolButton1"},
        {ToolButton2, "ToolButton2"},
        {ToolButton3, "ToolButton3"},
        {ToolButton4, "ToolButton4"},
        {ToolButton18, "ToolButton18"},
        {ToolButton5, "ToolButton5"},
        {ToolButton6, "ToolButton6"},
        {Ouvrirconfigurationvide1, "Ouvrirconfigurationvide1"},
        {Ouvrirconfigurationcomplte1, "Ouvrirconfigurationcomplte1"},
        {Ouvrirconfigurationexistante1, "Ouvrirconfigurationexistante1"},
        {MenuChangerlacible, "MenuChangerlacible"},
        {MenuItem2, "MenuItem2"},
        {Fichier1, "Fichier1"},
        {Voir1, "Voir1"},
        {Favoris1, "Favoris1"},
        {Motdepasse1, "Motdepasse1"},
        {Aide2, "Aide2"},
        {ouvrir1, "ouvrir1"},
        {Enregistrersous1, "Enregistrersous1"},
        {Importerconfiguration1, "Importerconfiguration1"},
        {Changerlacible1, "Changerlacible1"},
        {Quitter1, "Quitter1"},
        {AfficherConfiguration1, "AfficherConfiguration1"},
        {Editer1, "Editer1"},
        {modfifier1, "modfifier1"},
        {Scnario1, "Scnario1"},
        {Norme1, "Norme1"},
        {Aide1, "Aide1"},
        {AproposduConfigurateur1, "AproposduConfigurateur1"},
        {TabControl1, "TabControl1"},
        {ListBox1, "ListBox1"},
        {CheckListBox1, "CheckListBox1"},
        {ShockwaveFlash1, "ShockwaveFlash1"},
    });
}

} // namespace brv
