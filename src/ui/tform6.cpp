#include "ui/tform6.hpp"

#include <QMenuBar>

namespace brv {

TForm6::TForm6(EtatPartage& etat, Dialogues& dialogues, QWidget* parent)
    : QMainWindow(parent), etat_(etat), dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Création d'un scénario"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    construireMenus();
    construireBarreOutils();
    construireZone();
    // The client area is counted below the menu bar, tool bar included.
    setFixedSize(768, 503 + menuBar()->sizeHint().height());
}

} // namespace brv
