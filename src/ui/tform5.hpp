#pragma once

#include "catalogue/etat_partage.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace brv {

// The favourites editor: assigns a configuration file to each of the five favourite slots,
// clears slots and saves the slots to the list file.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    static constexpr int nbFavoris = 5;

    TForm5(EtatPartage& etat, Dialogues& dialogues, QWidget* parent = nullptr);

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

private:
    [[maybe_unused]] EtatPartage& etat_;
    [[maybe_unused]] Dialogues& dialogues_;
};

} // namespace brv
