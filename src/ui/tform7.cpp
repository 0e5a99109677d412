#include "ui/tform7.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brv {

TForm7::TForm7(Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogues_(dialogues) {
    setWindowTitle(QString());
    setFixedSize(261, 83);
    move(420, 320);

    Label1 = new QLabel(QStringLiteral("Nom de fichier :"), this);
    Label1->setGeometry(8, 6, 245, 18);
    Label1->setAccessibleName(Label1->text());
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 26, 245, 22);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("Ouvrir"), this);
    Button1->setGeometry(92, 54, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setGeometry(178, 54, 75, 25);
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    // Opening and saving are not available yet.
    Button1->setEnabled(false);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm7::Button2Click() {
    hide();
}

} // namespace brv
