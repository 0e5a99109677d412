// The secondary windows as built: captions, sizes, names for assistive tools, and commands that
// cannot be chosen while they do nothing.
#include "dialogues_factices.hpp"
#include "dossier_temp.hpp"
#include "enfant.hpp"
#include "preview/tshockwaveflashex.hpp"
#include "ui/taboutbox.hpp"
#include "ui/tform5.hpp"
#include "ui/tform6.hpp"
#include "ui/tform7.hpp"
#include "ui/tform8.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brv;
using brv::test::enfant;

namespace {

// A window just built, with what the test expects of its controls.
struct Construite {
    // Owns the window; the other members are bare pointers into it, valid as long as it lives.
    std::unique_ptr<QWidget> fenetre;
    std::vector<QObject*> actifs;      // the only buttons and menu entries that may be chosen
    QAbstractButton* fermer = nullptr; // a button that closes the window by hiding it
    std::vector<QWidget*> ordreTab;    // controls in the order the Tab key visits them
    std::vector<QObject*> caches;      // hidden until the user's work shows them
};

// One case of the parameterised test. It holds a function rather than a window, because the table
// is filled before main, when there is no QApplication to build widgets with.
struct Fenetre {
    const char* nom;
    QString titre;
    QSize client; // below the menu bar, if any
    std::function<Construite(Session&, Dialogues&)> creer;
};

const std::vector<Fenetre> fenetres = {
    {"TAboutBox",
     "A propos du Configurateur",
     {298, 209},
     [](Session&, Dialogues& d) {
         // The controls are looked up through f before it is handed over, and their addresses stay
         // good because moving a unique_ptr does not move the window. Each function of the table
         // ends in the same way.
         auto f = std::make_unique<TAboutBox>(d);
         auto* ok = enfant<QPushButton>(*f, "OKButton");
         // The web links are labels that show their address even before they open it.
         Construite c{nullptr,
                      {ok, enfant<QLabel>(*f, "Comments"), enfant<QLabel>(*f, "Label1")},
                      ok,
                      {ok, enfant<QLabel>(*f, "Comments"), enfant<QLabel>(*f, "Label1")},
                      {}};
         c.fenetre = std::move(f);
         return c;
     }},
    {"TForm5",
     "Favoris",
     {336, 386},
     [](Session& e, Dialogues& d) {
         auto f = std::make_unique<TForm5>(e, d);
         // The same two buttons go in both lists, whose element types differ: menu entries are
         // QObjects but not widgets, and only widgets take part in the Tab order.
         std::vector<QObject*> actifs{enfant<QPushButton>(*f, "Button6"), enfant<QPushButton>(*f, "Button7")};
         std::vector<QWidget*> ordre{enfant<QPushButton>(*f, "Button6"), enfant<QPushButton>(*f, "Button7")};
         // Both the icon and the panel around it answer to a click, for the five choices and the
         // five clearings alike.
         for (int k = 1; k <= 10; ++k) {
             const std::string n = std::to_string(k);
             actifs.push_back(enfant<QLabel>(*f, "Image" + n));
             actifs.push_back(enfant<QWidget>(*f, "Panel" + n));
         }
         // Tab goes slot by slot, from the choice to the clearing of the same slot: Image1,
         // Image6, Image2, Image7 and so on up to Image5, Image10.
         for (int k = 1; k <= 5; ++k) {
             ordre.push_back(enfant<QLabel>(*f, "Image" + std::to_string(k)));
             ordre.push_back(enfant<QLabel>(*f, "Image" + std::to_string(k + 5)));
         }
         Construite c{nullptr, actifs, nullptr, ordre, {}};
         c.fenetre = std::move(f);
         return c;
     }},
    {"TForm6",
     "Création d'un scénario",
     {768, 503},
     [](Session& e, Dialogues& d) {
         auto f = std::make_unique<TForm6>(e, d);
         auto b = [&f](const char* nom) { return enfant<QAbstractButton>(*f, nom); };
         auto a = [&f](const char* nom) { return enfant<QAction>(*f, nom); };
         std::vector<QObject*> actifs;
         // Button7 and Button8 are listed here and among the hidden controls as well: they start
         // out of sight but not disabled, and the two states are checked apart.
         for (const char* nom : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6", "Button6",
                                 "Button5", "Button3", "Button4", "Button7", "Button8"})
             actifs.push_back(b(nom));
         for (const char* nom : {"Ouvrir1", "Enregistrer1", "Enregistrersous1", "Quitter1", "Configurateur1",
                                 "Aide1", "AproposduConfigurateur1"})
             actifs.push_back(a(nom));
         Construite c{nullptr,
                      actifs,
                      nullptr,
                      {enfant<QTabBar>(*f, "TabControl1"), enfant<QListWidget>(*f, "ListBox1"),
                       enfant<QListWidget>(*f, "ListBox3"), b("Button6"), b("Button5"), b("Button3"),
                       b("Button4"), enfant<QListWidget>(*f, "ListBox2"), b("Button7"), b("Button8")},
                      {b("Button7"), b("Button8")}};
         c.fenetre = std::move(f);
         return c;
     }},
    {"TForm7",
     "",
     {261, 83},
     [](Session&, Dialogues& d) {
         // Button1 is left out of the active controls, so it must start disabled, yet it keeps its
         // place in the Tab order: a disabled widget stays in Qt's focus chain. Edit1 is no
         // command, so its state is not checked.
         auto f = std::make_unique<TForm7>(d);
         auto* annuler = enfant<QPushButton>(*f, "Button2");
         Construite c{nullptr,
                      {annuler},
                      annuler,
                      {enfant<QLineEdit>(*f, "Edit1"), enfant<QPushButton>(*f, "Button1"), annuler},
                      {}};
         c.fenetre = std::move(f);
         return c;
     }},
    {"TForm8",
     "Choix de la norme",
     {289, 205},
     [](Session& s, Dialogues& d) {
         auto f = std::make_unique<TForm8>(s, d);
         auto* r10 = enfant<QRadioButton>(*f, "RadioGroup1Item0");
         auto* r11 = enfant<QRadioButton>(*f, "RadioGroup1Item1");
         auto* r20 = enfant<QRadioButton>(*f, "RadioGroup2Item0");
         auto* r21 = enfant<QRadioButton>(*f, "RadioGroup2Item1");
         auto* valider = enfant<QPushButton>(*f, "Button1");
         auto* annuler = enfant<QPushButton>(*f, "Button2");
         Construite c{nullptr,
                      {r10, r11, r20, r21, valider, annuler},
                      nullptr,
                      {r10, r11, r20, r21, valider, annuler},
                      {}};
         c.fenetre = std::move(f);
         return c;
     }},
};

// GoogleTest finds this by the type of its argument, which is why it stands in the namespace of
// Fenetre. Without it a failing case would be printed as raw bytes.
void PrintTo(const Fenetre& f, std::ostream* os) {
    *os << f.nom;
}

// Qt's own helpers (the tool bar's extension, the tabs' scroll buttons) are not ours to name.
bool interne(const QWidget* w) {
    // A tab bar's scroll buttons are recognised by their parent, the tool bar's extension by its
    // "qt_" name.
    return w->objectName().startsWith("qt_") || qobject_cast<const QTabBar*>(w->parentWidget());
}

// A hand cursor says that a click does something.
bool cliquable(const QWidget* w) {
    // cursor() gives the parent's cursor when a widget has none of its own. The attribute is
    // tested first so that a plain label inside a clickable panel does not count as clickable.
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// Wider than the set of commands: lists, tabs, group boxes and the preview need a name for
// assistive tools too, although a click on them is not checked as a command.
bool interactif(const QWidget* w) {
    return cliquable(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const TShockwaveFlashEx*>(w);
}

// Walks the menus to any depth and returns the entries a user can choose. An entry that opens a
// submenu gives way to its content, and a window without a menu bar gives an empty list.
std::vector<QAction*> entreesMenus(QWidget& fenetre) {
    std::vector<QAction*> entrees;
    auto* principale = qobject_cast<QMainWindow*>(&fenetre);
    if (!principale) return entrees;
    // A std::function because a plain lambda held in auto cannot call itself by name.
    std::function<void(const QList<QAction*>&)> parcourir = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            if (a->menu())
                parcourir(a->menu()->actions());
            else
                entrees.push_back(a);
        }
    };
    parcourir(principale->menuBar()->actions());
    return entrees;
}

class Construction : public testing::TestWithParam<Fenetre> {};

TEST_P(Construction, WindowMatchesItsDescription) {
    const Fenetre& cas = GetParam();
    // A folder with no catalogue: the windows are built read-only.
    const test::DossierTemp vide;
    Session etat{Installation(vide.chemin())};
    test::DialoguesFactices dialogues;
    const Construite c = cas.creer(etat, dialogues);
    QWidget& w = *c.fenetre;
    EXPECT_TRUE(w.isWindow());
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.windowTitle(), cas.titre);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* principale = qobject_cast<QMainWindow*>(&w);
    const int hautMenu = principale ? principale->menuBar()->height() : 0;
    EXPECT_EQ(QSize(w.width(), w.height() - hautMenu), cas.client);

    const auto& actifs = c.actifs;
    const auto& caches = c.caches;
    auto dans = [](const std::vector<QObject*>& v, QObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    for (QWidget* e : w.findChildren<QWidget*>()) {
        if (interne(e) || e->isWindow()) continue;
        const QRect place(e->mapTo(&w, QPoint(0, 0)), e->size());
        EXPECT_TRUE(w.rect().contains(place))
            << e->metaObject()->className() << " " << e->accessibleName().toStdString();
        if (auto* l = qobject_cast<QLabel*>(e); l && !l->wordWrap()) {
            EXPECT_LE(l->sizeHint().width(), l->width()) << "clipped: " << l->text().toStdString();
        }
        if (!interactif(e)) continue;
        EXPECT_FALSE(e->accessibleName().isEmpty()) << e->metaObject()->className();
        EXPECT_EQ(e->isVisible(), !dans(caches, e)) << e->accessibleName().toStdString();
        // Controls of the preview belong to it; lists and tabs only show.
        const bool commande = cliquable(e) || qobject_cast<QAbstractButton*>(e);
        if (commande && !qobject_cast<TShockwaveFlashEx*>(e->parentWidget())) {
            EXPECT_EQ(e->isEnabled(), dans(actifs, e)) << e->accessibleName().toStdString();
        }
    }
    for (QAction* a : entreesMenus(w)) {
        EXPECT_FALSE(a->text().isEmpty());
        EXPECT_EQ(a->isEnabled(), dans(actifs, a)) << a->text().toStdString();
    }

    // One turn of the focus chain from the first control meets the others in the order given.
    if (!c.ordreTab.empty()) {
        std::vector<QWidget*> chaine{c.ordreTab.front()};
        for (QWidget* s = chaine.back()->nextInFocusChain(); s != chaine.front(); s = s->nextInFocusChain())
            chaine.push_back(s);
        std::vector<QWidget*> vus;
        for (QWidget* s : chaine)
            if (std::find(c.ordreTab.begin(), c.ordreTab.end(), s) != c.ordreTab.end()) vus.push_back(s);
        EXPECT_EQ(vus, c.ordreTab);
    }

    if (c.fermer) {
        QTest::mouseClick(c.fermer, Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
        w.show();
    }
    // The close box hides the window, which lives for the whole run.
    w.close();
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(dialogues.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Fenetres, Construction, testing::ValuesIn(fenetres),
                         [](const testing::TestParamInfo<Fenetre>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so a new case needs a distinct class name in
                             // nom.
                             return std::string(info.param.nom);
                         });

} // namespace
