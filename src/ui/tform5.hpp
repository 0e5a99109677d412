#pragma once

#include "access/favoris.hpp"
#include "session/session.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace brv {

// The favourites editor: assigns a configuration file to each of the five favourite slots,
// clears slots and saves the slots to the list file. It works on its own copy of the session's
// slots, taken when it is shown; nothing reaches the list file, nor the session, before
// "Enregistrer".
class TForm5 : public QWidget {
    Q_OBJECT
public:
    TForm5(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);

    // The slots as edited, not yet saved.
    const Favoris& brouillon() const { return brouillon_; }

signals:
    // The window was closed ("Terminer" or its close box): the main window refreshes.
    void fermee();

protected:
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    // Slot k is 0 to 4 here, slot k + 1 on screen.
    void ButtonClick(int k);       // Button1Click ... Button5Click: choose the slot's file
    void ImageEffacerClick(int k); // Image6Click ... Image10Click: clear the slot
    void Button6Click();           // "Enregistrer"
    void Button7Click();           // "Terminer"
    void FormActivate();
    void montrerTitre(int k); // label k shows slot k's title
    void OpenDialogCanClose(int k, const QString& chemin);

    Session& session_;
    Dialogues& dialogues_;
    Favoris brouillon_{};
    QLabel* Label6 = nullptr;
    // Index k holds the controls of slot k + 1: Panel1/Image1/Label1 ... Panel5/Image5/Label5,
    // and the clear icons Panel6/Image6 ... Panel10/Image10.
    std::array<QFrame*, nbFavoris> PanelFavori{};
    std::array<QLabel*, nbFavoris> ImageFavori{};
    std::array<QLabel*, nbFavoris> LabelFavori{};
    std::array<QFrame*, nbFavoris> PanelEffacer{};
    std::array<QLabel*, nbFavoris> ImageEffacer{};
    std::array<QFrame*, nbFavoris - 1> Bevel{}; // Bevel1 to Bevel4, between the rows
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
};

} // namespace brv
