/*
 * Asks for one file name and hands it to a callback. demander() sets the caption, the button text
 * and the callback, shows the window and returns at once. The answer comes later, when Button1 or
 * Return reaches Button1Click, which calls the callback and hides the window. The same window
 * serves again and again, so action_ and the text in Edit1 last from one use to the next.
 */
#include "ui/tform7.hpp"
#include "ui/outils_fenetre.hpp"

#include "ui/commande.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brv {

TForm7::TForm7(Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogues_(dialogues) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QString());
    setFixedSize(261, 83);
    move(420, 320);

    Label1 = new QLabel(QStringLiteral("Nom de fichier :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 245, 18);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 26, 245, 22);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("Ouvrir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(92, 54, 75, 25);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(178, 54, 75, 25);
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }
    // Until a command says what to do with a name, there is nothing to open or save.
    Button1->setEnabled(false);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    boutonsDialogue(this, Button1, Button2);
    relierCommande(dialogues_, this, Button1, &QPushButton::clicked, [this] { Button1Click(); });
    relierCommande(dialogues_, this, Edit1, &QLineEdit::returnPressed, [this] {
        // Return in the field does not pass through Button1, so its enabled state is tested here;
        // before the first demander() the key does nothing.
        if (Button1->isEnabled()) Button1Click();
    });
    relierCommande(dialogues_, this, Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

void TForm7::demander(const QString& titre, const QString& bouton,
                      std::function<void(const std::string&)> action) {
    setWindowTitle(titre);
    Button1->setText(bouton);
    Button1->setAccessibleName(bouton);
    Button1->setEnabled(true);
    // Replaces the action of the previous use, which stays in place after a cancel.
    action_ = std::move(action);
    show();
    raise();
    activateWindow();
}

void TForm7::Button1Click() {
    // The name is taken as typed, whatever the outcome; the prompt closes either way.
    const std::string nom = Edit1->text().toStdString();
    // The name is passed as UTF-8, and an empty field gives an empty string, which the action has
    // to handle.
    if (action_) action_(nom);
    hide();
}

void TForm7::Button2Click() {
    hide();
}

} // namespace brv
