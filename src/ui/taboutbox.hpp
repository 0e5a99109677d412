#pragma once

#include "ui/dialogues.hpp"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace brv {

// The About window: the program's name, version, authors and two web links.
class TAboutBox : public QWidget {
    Q_OBJECT
public:
    explicit TAboutBox(Dialogues& dialogues, QWidget* parent = nullptr);

private:
    void OKButtonClick();
    void CommentsClick();
    void Label1Click();

    Dialogues& dialogues_;
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr; // the authors
    QLabel* Label2 = nullptr;    // the credits with their years
    QLabel* Comments = nullptr;  // first web link
    QLabel* Label1 = nullptr;    // second web link
    QPushButton* OKButton = nullptr;
};

} // namespace brv
