#pragma once

#include "session/session.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// The password prompt: asks the session's gate for the password, or stays hidden when the gate is
// off. Leaving it while the gate is shut ends the run.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(Session& session, QWidget& fenetrePrincipale, Dialogues& dialogues, QWidget* parent = nullptr);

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

    Session& session_;
    QWidget& principale_;
    Dialogues& dialogues_;
};

} // namespace brv
