#pragma once

#include "session/session.hpp"
#include "ui/dialogues.hpp"
#include "ui/panneau_catalogue.hpp"

#include <QMainWindow>

#include <cstdint>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;

namespace brv {

class TForm7;
class TFormAide;
class TShockwaveFlashEx;

// The scenario editor: browses the chapters of either catalogue, previews a page, and builds
// an ordered tour of pages, each at a chosen frame, saved by name in the courseware folder.
class TForm6 : public QMainWindow {
    Q_OBJECT
public:
    TForm6(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);
    ~TForm6() override;

    // The windows its commands reach: the main window it takes turns with, the file-name
    // prompt and the About window.
    struct Fenetres {
        QWidget* principale = nullptr;
        TForm7* invite = nullptr;
        QWidget* aPropos = nullptr;
        TFormAide* aide = nullptr;
    };
    void relier(const Fenetres& fenetres);

protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construireMenus();
    void construireBarreOutils();
    void construireZone();
    void connecterCommandes();

    void FormCreate();
    void FormActivate();
    void rafraichirScenario();
    void remplirPages();
    void remplirScenario();
    void apercuVisu(std::size_t position);
    // Shows a scenario command's failure: its fixed message in its box, the system's reason after it.
    bool signaler(const Resultat& resultat);
    void lire(const std::string& nom);
    void suivreSession(unsigned changements);
    void appliquerLaNorme();

    // Event handlers.
    void TabControl1Change();
    void ListBox1Click();
    void ListBox3Click();
    void Button6Click();
    void Button5Click();
    void Button3Click();
    void Button4Click();
    void deplacer(int ecart);
    void ListBox2Click();
    void Button7Click();
    void Button8Click();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void ToolButton3Click();
    void Quitter1Click();
    void Configurateur1Click();
    void Aide1Click();
    void AproposduConfigurateur1Click();
    void ShockwaveFlash1MouseMove();

    Session& session_;
    Dialogues& dialogues_;
    Fenetres fenetres_;
    PanneauCatalogue panneau_;
    int suivi_ = -1;
    std::uint16_t visuCourante_ = 0;

    QMenu *Scnario1 = nullptr, *Aide2 = nullptr;
    QAction *Ouvrir1 = nullptr, *Enregistrer1 = nullptr, *Enregistrersous1 = nullptr, *Quitter1 = nullptr,
            *Configurateur1 = nullptr, *Aide1 = nullptr, *AproposduConfigurateur1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
                *ToolButton6 = nullptr;
    QTabBar* TabControl1 = nullptr;
    QLabel *Label7 = nullptr, *Label6 = nullptr, *StaticText1 = nullptr, *Label2 = nullptr, *Label4 = nullptr,
           *Label3 = nullptr, *Label1 = nullptr, *Label5 = nullptr;
    QListWidget* ListBox1 = nullptr; // chapters
    QListWidget* ListBox3 = nullptr; // pages of the chapter
    QListWidget* ListBox2 = nullptr; // steps of the scenario
    QPushButton *Button6 = nullptr, *Button5 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    TShockwaveFlashEx* ShockwaveFlash1 = nullptr;
    QPushButton *Button7 = nullptr, *Button8 = nullptr;
};

} // namespace brv
