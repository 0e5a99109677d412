#pragma once

#include "ui/dialogues.hpp"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// The file-name prompt of the scenario editor: asks for the name of the scenario to open or to
// save; the command that shows it sets its caption and the caption of Button1.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(Dialogues& dialogues, QWidget* parent = nullptr);

    void Button2Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr; // its caption and accessible name change together with the mode
    QPushButton* Button2 = nullptr;

private:
    [[maybe_unused]] Dialogues& dialogues_;
};

} // namespace brv
