#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <vector>

namespace brv::test {

// The rows of a list as the user reads them.
inline QStringList lignes(const QListWidget* liste) {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// 1 for each ticked row, 0 for the others.
inline std::vector<int> coches(const QListWidget* liste) {
    std::vector<int> c;
    for (int i = 0; i < liste->count(); ++i)
        c.push_back(liste->item(i)->checkState() == Qt::Checked);
    return c;
}

// A mouse click on a row's text, clear of its check box.
inline void cliquerLigne(QListWidget* liste, int ligne) {
    const QRect zone = liste->visualItemRect(liste->item(ligne));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zone.center() + QPoint(20, 0));
}

// Toggles a row's check box as the user's click on it would.
inline void cocher(QListWidget* liste, int ligne) {
    auto* item = liste->item(ligne);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace brv::test
