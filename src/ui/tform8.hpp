#pragma once

#include "ui/dialogues.hpp"

#include <QWidget>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace brv {

// The standard window: the drawing standard the courseware shows by default, and whether
// learners may switch it.
class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(Dialogues& dialogues, QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    std::array<QRadioButton*, 2> RadioGroup1Items{}; // 0: European, 1: US/Canada
    QGroupBox* RadioGroup2 = nullptr;
    std::array<QRadioButton*, 2> RadioGroup2Items{}; // 0: learners may switch, 1: they may not
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    [[maybe_unused]] Dialogues& dialogues_;
};

} // namespace brv
