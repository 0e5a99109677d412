#pragma once

#include "session/session.hpp"
#include "ui/dialogues.hpp"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brv {

// The new-password window: stores a new password as a salted record, or switches the gate off.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4(Session& session, Dialogues& dialogues, QWidget* parent = nullptr);

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    Session& session_;
    Dialogues& dialogues_;
};

} // namespace brv
