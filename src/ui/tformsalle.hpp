#pragma once

#include "session/salle_session.hpp"
#include "session/session.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace brv {

// "Postes de la salle": the stations of the room with a tick each, applying the configuration
// in effect to the ticked ones, and checking and repairing installations (the stations' or the
// main window's target). The stations and the jobs are the session's (Session::salle()); this
// window shows them, and turns what a job tells from its threads into rows and a bar.
class TFormSalle : public QWidget {
    Q_OBJECT
public:
    TFormSalle(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);
    ~TFormSalle() override;

    // Reads the stations file of the installation again and shows the window; a window not yet on
    // screen appears centred over `devant` (the main window), or over the screen.
    void ouvrir(const QWidget* devant = nullptr);
    // Checks the main window's target and shows the result here, "Réparer" acting on it.
    void verifierCible(const QWidget* devant = nullptr);
    // True while stations are being applied, checked or repaired.
    bool occupee() const { return session_.salle().occupee(); }

signals:
    // The work under way has ended and its summary is shown.
    void travailTermine();

private:
    void construire();
    void connecterCommandes();
    // False when the stations file could not be read: the failure was shown.
    bool montrer(const QWidget* devant);
    void remplirListe();
    std::vector<std::size_t> cochees() const;
    void majBoutons();
    void remettreBarre(int total);
    void etatLigne(std::size_t poste, const QString& texte);
    // What the session's next job tells, queued to this window.
    SuiviTravailSalle suivre();
    void poster(int travail, std::function<void()> f);
    // After a command that starts a job: its failure, or the rows and the bar of the job begun.
    void commencer(const Resultat& r);
    void avancerBarre();
    void terminer(const QString& resume);

    void ButtonAjouterClick();
    void ButtonRetirerClick();
    void ButtonAppliquerClick();
    void ButtonArreterClick();
    void ButtonVerifierClick();
    void ButtonReparerClick();
    void ButtonCopierClick();

    Session& session_;
    Dialogues& dialogues_;
    std::vector<std::string> remarquesVues_;
    // The job this window shows: what an earlier one tells late is not shown over it.
    int travail_ = 0;

    QLabel* LabelPostes = nullptr;
    QTreeWidget* ListePostes = nullptr;
    QPushButton *ButtonAjouter = nullptr, *ButtonRetirer = nullptr, *ButtonAppliquer = nullptr,
                *ButtonArreter = nullptr, *ButtonVerifier = nullptr, *ButtonReparer = nullptr,
                *ButtonCopier = nullptr;
    QProgressBar* BarreProgression = nullptr;
    QLabel* LabelResume = nullptr;
    QPlainTextEdit* MemoResume = nullptr;
};

} // namespace brv
