#pragma once

class QWidget;

namespace brv {

// The main window and the scenario editor take turns at one place on screen: `montree` takes
// the position of `quittee`, is shown, and `quittee` is hidden (not closed).
void basculerFenetres(QWidget& quittee, QWidget& montree);

} // namespace brv
