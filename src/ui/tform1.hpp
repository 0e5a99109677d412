#pragma once

#include "activation/rapport.hpp"
#include "session/session.hpp"
#include "ui/dialogues.hpp"
#include "ui/panneau_catalogue.hpp"
#include "ui/panneau_recherche.hpp"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;

namespace brv {

class TAboutBox;
class TForm5;
class TForm8;
class TFormAide;
class TFormSalle;
class TShockwaveFlashEx;

// The configurator's main window: chapters and pages of the selected catalogue, the ticks that
// enable pages, a description and a preview of the clicked page.
// The size of the chapter's title over its pages, in points, when it fits.
inline constexpr int kPointsTitre = 13;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and starts the session in the working directory.
    TForm1(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);
    ~TForm1() override;

    // Windows created after this one that its commands show.
    struct Fenetres {
        QWidget* nouveauMotDePasse = nullptr;
        TAboutBox* aPropos = nullptr;
        TForm5* favoris = nullptr;
        TForm8* norme = nullptr;
        QWidget* editeurScenario = nullptr;
        TFormSalle* salle = nullptr;
        TFormAide* aide = nullptr;
    };
    void relier(const Fenetres& fenetres) {
        fenetres_ = fenetres;
        relierFavoris();
        relierSalle();
    }

    void rafraichirPages();
    // The chapter shown (the window's own view).
    std::size_t chapitreCourant() const { return panneau_.numeroChapitre(); }

signals:
    // The window closed: the run ends.
    void fermee();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    // Shows a chapter's title in Label2 at its full size, made smaller until it fits.
    void montrerTitre(const QString& titre);
    // After the target's activation file was read: when it could not be, asks whether to write
    // a complete configuration there, and does so on "Oui".
    void proposerTransfert(const Resultat& lecture);
    // What the session tells of its changes: the title, the target, the ticks, the favourites and
    // whether commands that write are offered.
    void suivreSession(unsigned changements);
    // The whole window and its actions follow the password gate; then suivreLectureSeule.
    void suivrePorte();
    void suivreLectureSeule();
    // A command's result: its failure told (false), or its write's report told once.
    bool signaler(const Resultat& resultat);

    // Event handlers.
    void ListBox1Click();
    void CheckListBox1Click();
    void CheckListBox1ClickCheck();
    void TabControl1Change();
    void ShockwaveFlash1MouseMove();
    void modfifier1Click();
    void Visualisation1Click();
    void Quitter1Click();
    void ouvrir1Click();
    void Enregistrersous1Click();
    void Ouvrirconfigurationvide1Click();
    void Ouvrirconfigurationcomplte1Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void Changerlacible1Click();
    void MenuItem2Click();
    void Editer1Click();
    void Norme1Click();
    void Aide1Click();
    void AproposduConfigurateur1Click();
    void ToolButtonFavoriClick(int i); // ToolButton12Click ... ToolButton16Click, slots 0 to 4
    void Annuler1Click();
    void Retablir1Click();
    void Rechercher1Click();
    void EditRechercheChange();
    void ListeResultatsClickCheck(int ligne);
    // Shows the chapter of result `ligne`, selects its page and previews it.
    void choisirResultat(int ligne);

    // Shows the preview in the session's drawing standard.
    void appliquerNorme();
    void Importerconfiguration1Click();
    void Configurationactuel1Click();

    // Imports the chosen ".brv" file: the flags of the main catalogue, then the activation file
    // and the movies, then the ".cfg" beside it.
    void OpenDialog2CanClose(const std::string& nom);

    // Controls, named as the rest of the program refers to them; each carries that name as its
    // object name.
    QToolBar* ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr,
                *ToolButton4 = nullptr, *ToolButton18 = nullptr, *ToolButton5 = nullptr,
                *ToolButton6 = nullptr;
    QToolButton* ToolButtonFavori[nbFavoris] = {}; // ToolButton12 to ToolButton16
    QAction *Ouvrirconfigurationvide1 = nullptr, *Ouvrirconfigurationcomplte1 = nullptr,
            *Ouvrirconfigurationexistante1 = nullptr, *MenuChangerlacible = nullptr, *MenuItem2 = nullptr;
    QMenu *Fichier1 = nullptr, *Voir1 = nullptr, *Favoris1 = nullptr, *Motdepasse1 = nullptr,
          *Aide2 = nullptr;
    QAction *ouvrir1 = nullptr, *Enregistrersous1 = nullptr, *Importerconfiguration1 = nullptr,
            *Changerlacible1 = nullptr, *Quitter1 = nullptr, *AfficherConfiguration1 = nullptr,
            *Editer1 = nullptr, *modfifier1 = nullptr, *Scnario1 = nullptr, *Norme1 = nullptr,
            *Aide1 = nullptr, *AproposduConfigurateur1 = nullptr;
    // "Fichier" > "Postes de la salle" and "Vérifier l'installation": the room window's commands.
    QAction *Postesdelasalle1 = nullptr, *Verifierinstallation1 = nullptr;
    QAction* Choisirdossierdidacticiel1 = nullptr; // the installation remembered for the next starts
    QTabBar* TabControl1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *StaticText1 = nullptr;
    // The status line: how many pages of the target have no movie, and the check that lists them.
    QLabel* LabelFilmsManquants = nullptr;
    QToolButton* ButtonFilmsManquants = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    // "Édition" and the search above the chapter list.
    QMenu* Edition1 = nullptr;
    QAction *Annuler1 = nullptr, *Retablir1 = nullptr, *Rechercher1 = nullptr;
    QToolButton *ToolButtonAnnuler = nullptr, *ToolButtonRetablir = nullptr;
    QLineEdit* EditRecherche = nullptr;
    QLabel* LabelResultats = nullptr;
    QListWidget* ListeResultats = nullptr;
    TShockwaveFlashEx* ShockwaveFlash1 = nullptr;

    void construireMenus();
    void construireMenusSalle();
    void relierSalle();
    void Choisirdossierdidacticiel1Click();
    void nommerControles();
    void construireBarreOutils();
    void construireZone();
    void FormCreate();
    void connecterCommandes();
    // Favourites, standard, help and About: their commands, and the refresh's favourites step.
    void connecterFavorisNormeAide();
    void relierFavoris();
    void afficherFavoris();
    void connecterImportEtRapport();
    void construireLigneEtat();
    // "Édition": undo, redo and the search, in the menu and on the tool bar.
    void construireEdition();
    void construireRecherche(QWidget* zone);
    // Undo (`arriere`) or redo, asking first when the target was written since by someone else.
    void parcourirHistorique(bool arriere);
    // The "Annuler" and "Rétablir" entries name the step they would take, greyed without one.
    void majHistorique();
    // The results in place of the chapters and pages, or the chapter view back.
    void montrerRecherche(bool recherche);
    // Select all (true) or clear all, as one command of the session, on what is shown, decided
    // here alone: the pages the results list while they are shown, the chapter shown otherwise;
    // nothing while the search finds no page.
    bool selectionPossible() const;
    void fixerPagesAffichees(bool active);
    // Select all and clear all are offered when they have pages to act on and the session may write.
    void majSelectionGroupee();
    // The command's progress while it writes the target: a busy cursor, then a progress dialog.
    // Runs `commande` with the progress callback and tells its result once the indication is gone.
    Resultat executer(const std::function<Resultat(const Progression&)>& commande);
    // Whether to go on with a configuration file as the session examined it: one that names no
    // page of the catalogues is applied only when the user answers "Oui".
    bool confirmerConfiguration(const ResultatAvec<ExamenConfiguration>& examen);
    // The status line, from the target's folders as they are (start-up, change of target, check).
    void compterFilmsManquants();
    void afficherFilmsManquants(const std::vector<std::string>& manquants);

    Session& session_;
    Dialogues& dialogues_;
    Fenetres fenetres_;
    PanneauCatalogue panneau_;
    PanneauRecherche recherche_;
    int suivi_ = -1;
    // The target's activation file could not be read before the gate opened: the question of
    // writing a whole one is asked once it opens.
    std::optional<Resultat> transfertEnAttente_;
};

} // namespace brv
