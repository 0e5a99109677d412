#pragma once

#include "catalogue/etat_partage.hpp"
#include "ui/dialogues.hpp"

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;

namespace brv {

class TShockwaveFlashEx;

// The scenario editor: browses the chapters of either catalogue, previews a page, and builds
// an ordered tour of pages, each at a chosen frame.
class TForm6 : public QMainWindow {
    Q_OBJECT
public:
    TForm6(EtatPartage& etat, Dialogues& dialogues, QWidget* parent = nullptr);

    QMenu *Scnario1 = nullptr, *Aide2 = nullptr;
    QAction *Ouvrir1 = nullptr, *Enregistrer1 = nullptr, *Enregistrersous1 = nullptr, *Quitter1 = nullptr,
            *Configurateur1 = nullptr, *Aide1 = nullptr, *AproposduConfigurateur1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
                *ToolButton6 = nullptr;

    QTabBar* TabControl1 = nullptr;
    QFrame* zoneOnglets = nullptr; // the page under the tabs that holds the catalogue's lists
    QLabel *Label7 = nullptr, *Label6 = nullptr, *StaticText1 = nullptr, *Label2 = nullptr, *Label4 = nullptr,
           *Label3 = nullptr, *Label1 = nullptr, *Label5 = nullptr;
    QListWidget* ListBox1 = nullptr; // chapters
    QListWidget* ListBox3 = nullptr; // pages of the chapter
    QListWidget* ListBox2 = nullptr; // steps of the scenario
    QPushButton *Button6 = nullptr, *Button5 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    TShockwaveFlashEx* ShockwaveFlash1 = nullptr;
    QPushButton *Button7 = nullptr, *Button8 = nullptr;

private:
    void construireMenus();
    void construireBarreOutils();
    void construireZone();

    [[maybe_unused]] EtatPartage& etat_;
    [[maybe_unused]] Dialogues& dialogues_;
};

} // namespace brv
