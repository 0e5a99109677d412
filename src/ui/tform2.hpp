#pragma once

#include "ui/dialogues.hpp"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// The password prompt: keeps the main window disabled until the right password is given, or
// enables it at once when the gate is off.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(QWidget& fenetrePrincipale, Dialogues& dialogues, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void FormCreate();
    void Button1Click();
    void Button2Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    QWidget& principale_;
    Dialogues& dialogues_;
    // The password line in effect for this run; nothing when the password file could not be read,
    // in which case no entry opens the gate.
    std::optional<std::string> motDePasse_;
};

} // namespace brv
