#pragma once

#include "ui/dialogues.hpp"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// The file-name prompt of the scenario editor: asks for the name of the scenario to open or to
// save. The command that shows it gives its caption, the caption of Button1 and what Button1
// does with the typed name; the typed text stays from one use to the next.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(Dialogues& dialogues, QWidget* parent = nullptr);

    void demander(const QString& titre, const QString& bouton,
                  std::function<void(const std::string&)> action);

private:
    void Button1Click();
    void Button2Click();

    Dialogues& dialogues_;
    std::function<void(const std::string&)> action_;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr; // its caption and accessible name change together
    QPushButton* Button2 = nullptr;
};

} // namespace brv
