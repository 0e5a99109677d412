#pragma once

#include "session/session.hpp"
#include "standard/norme.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace brv {

// The standard window: the drawing standard the courseware shows by default, and whether
// learners may switch it. It edits its own pending choice, starting from the session's values
// each time it is shown; "Valider" asks the session to make it the standard.
class TForm8 : public QWidget {
    Q_OBJECT
public:
    TForm8(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);

    // The choice the window shows, which "Valider" writes.
    const ValeursNorme& choix() const { return choix_; }

protected:
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    void RadioGroup1Click();
    void RadioGroup2Click();
    void Button1Click(); // "Valider"
    void Button2Click(); // "Annuler"
    void FormCreate();
    void FormActivate();
    // Selects the items that stand for the values ("eu" and "1" select item 0); the values then
    // follow the selection, so the window never holds a value it does not show.
    void selectionner(const ValeursNorme& valeurs);

    // The session's values shown, as FormCreate shows them.
    void montrerNorme();

    Session& session_;
    Dialogues& dialogues_;
    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 2> RadioGroup1Items{}; // 0: European, 1: US/Canada
    QGroupBox* RadioGroup2 = nullptr;
    std::array<QRadioButton*, 2> RadioGroup2Items{}; // 0: learners may switch, 1: they may not
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    ValeursNorme choix_;   // norme and changement as the window shows them
    ValeursNorme sauvees_; // normeSauvee and changementSauve, given back by "Annuler"
};

} // namespace brv
