// Test entry for window tests: one QApplication for the whole run.
#include "plateforme_test.hpp"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Window tests never need a display, also when CTest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The windows are tried in the font users see, which the offscreen platform does not take
    // from a Windows desktop.
    if (const auto bureau = brv::test::policeDuBureau(); !bureau.famille.empty()) {
        QFont police(QString::fromStdString(bureau.famille));
        police.setPointSizeF(bureau.points);
        QApplication::setFont(police);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
