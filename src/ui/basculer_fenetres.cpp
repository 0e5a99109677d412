/*
 * Swaps two windows, showing the new one before hiding the old, so one stays visible.
 */
#include "ui/basculer_fenetres.hpp"

#include <QWidget>

namespace brv {

void basculerFenetres(QWidget& quittee, QWidget& montree) {
    montree.move(quittee.pos());
    montree.show();
    montree.raise();
    montree.activateWindow();
    quittee.hide();
}

} // namespace brv
