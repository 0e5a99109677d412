#pragma once

#include "salle/application_salle.hpp"
#include "salle/postes.hpp"
#include "session/session.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace brv {

// "Postes de la salle": the stations of the room with a tick each, applying the configuration
// in effect to the ticked ones, and checking and repairing installations (the stations' or the
// main window's target). Work runs on its own thread; results are posted back to the window.
class TFormSalle : public QWidget {
    Q_OBJECT
public:
    TFormSalle(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);
    ~TFormSalle() override;

    // Reads the stations file of the working directory and shows the window; a window not yet on
    // screen appears centred over `devant` (the main window), or over the screen.
    void ouvrir(const QWidget* devant = nullptr);
    // Checks the main window's target and shows the result here, "Réparer" acting on it.
    void verifierCible(const QWidget* devant = nullptr);
    // True while stations are being applied, checked or repaired.
    bool occupee() const { return travail_.joinable() && !fini_; }

signals:
    // The work under way has ended and its summary is shown.
    void travailTermine();

private:
    struct Cible {
        std::string nom, dossier;
        int ligne = -1; // row in the list, or -1 for the main window's target
    };

    void construire();
    void connecterCommandes();
    void remplirListe();
    void enregistrer(const std::vector<Poste>& postes);
    std::vector<Cible> cochees() const;
    void majBoutons();
    void remettreBarre(int total);
    void etatLigne(int ligne, const QString& texte);
    void lancer(std::function<void()> travail, int total);
    void poster(std::function<void()> f);
    // The follow-up of a run over `cibles`: each row "En cours...", then the state `court`
    // gives of its result, and the bar one step on.
    template <class Resultat>
    SuiviPostes<Resultat> suivreLignes(const std::vector<Cible>& cibles,
                                       std::function<QString(const Resultat&)> court) {
        SuiviPostes<Resultat> suivi;
        suivi.arret = &arret_;
        suivi.debut = [this, &cibles](std::size_t i) {
            poster([this, l = cibles[i].ligne] { etatLigne(l, QStringLiteral("En cours...")); });
        };
        suivi.fin = [this, &cibles, court](std::size_t i, const Resultat& r) {
            poster([this, l = cibles[i].ligne, t = court(r)] {
                etatLigne(l, t);
                avancerBarre();
            });
        };
        return suivi;
    }
    void avancerBarre();
    void terminer(const QString& resume);

    void ButtonAjouterClick();
    void ButtonRetirerClick();
    void ButtonAppliquerClick();
    void ButtonArreterClick();
    void ButtonVerifierClick();
    void ButtonReparerClick();
    void ButtonCopierClick();
    void verifier(std::vector<Cible> cibles, bool reparer);

    // Its catalogues outlive every run: this window waits for its work to end before it goes.
    const Session& session_;
    Dialogues& dialogues_;
    std::vector<Poste> postes_;
    std::vector<std::string> remarquesVues_;
    std::vector<Cible> aReparer_; // what the last check found that a repair would rename
    std::atomic<bool> arret_{false};
    std::atomic<bool> fini_{true};
    std::jthread travail_;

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
