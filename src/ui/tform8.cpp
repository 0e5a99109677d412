#include "ui/tform8.hpp"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace brv {
namespace {

// A titled frame of two exclusive choices; none is selected until the window reads the settings.
QGroupBox* groupeRadio(QWidget* parent, const QString& titre, std::array<QRadioButton*, 2>& elements,
                       const QString& element0, const QString& element1, QRect geometrie) {
    auto* groupe = new QGroupBox(titre, parent);
    groupe->setGeometry(geometrie);
    groupe->setAccessibleName(titre);
    const QString textes[2] = {element0, element1};
    for (int i = 0; i < 2; ++i) {
        elements[i] = new QRadioButton(textes[i], groupe);
        elements[i]->setGeometry(14, 22 + i * 22, geometrie.width() - 24, 20);
        elements[i]->setAccessibleName(textes[i]);
    }
    return groupe;
}

} // namespace

TForm8::TForm8(Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Choix de la norme"));
    setFixedSize(289, 205);

    RadioGroup1 =
        groupeRadio(this, QStringLiteral("Norme par défaut"), RadioGroup1Items,
                    QStringLiteral("Norme Européenne"), QStringLiteral("Norme US/Canada"), {8, 8, 273, 73});
    RadioGroup2 = groupeRadio(this, QStringLiteral("Changement de norme par l'utilisateur"), RadioGroup2Items,
                              QStringLiteral("Autorisé (Panneau visible)"),
                              QStringLiteral("Interdit (Panneau invisible)"), {8, 88, 273, 73});

    Button1 = new QPushButton(QStringLiteral("Valider"), this);
    Button1->setGeometry(52, 172, 85, 25);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setGeometry(152, 172, 85, 25);
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
        // Writing and restoring the settings are not available yet.
        b->setEnabled(false);
    }

    setTabOrder(RadioGroup1Items[0], RadioGroup1Items[1]);
    setTabOrder(RadioGroup1Items[1], RadioGroup2Items[0]);
    setTabOrder(RadioGroup2Items[0], RadioGroup2Items[1]);
    setTabOrder(RadioGroup2Items[1], Button1);
    setTabOrder(Button1, Button2);

    if (auto* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
}

} // namespace brv
