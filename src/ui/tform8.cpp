#include "ui/tform8.hpp"

#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace brv {
namespace {

// A titled frame of two exclusive choices; none is selected until the window reads the settings.
QGroupBox* groupeRadio(QWidget* parent, const QString& nom, const QString& titre,
                       std::array<QRadioButton*, 2>& elements, const QString& element0,
                       const QString& element1, QRect geometrie) {
    auto* groupe = new QGroupBox(titre, parent);
    groupe->setObjectName(nom);
    groupe->setGeometry(geometrie);
    groupe->setAccessibleName(titre);
    const QString textes[2] = {element0, element1};
    for (int i = 0; i < 2; ++i) {
        // Qt makes radio buttons with the same parent exclusive, so the parent must be the frame:
        // with the window as parent, the four buttons of both frames would form one group.
        elements[i] = new QRadioButton(textes[i], groupe);
        elements[i]->setObjectName(nom + QStringLiteral("Item%1").arg(i));
        // Item 0 sits at y = 22 and item 1 at y = 44; a frame 273 wide gives buttons 249 wide.
        elements[i]->setGeometry(14, 22 + i * 22, geometrie.width() - 24, 20);
        elements[i]->setAccessibleName(textes[i]);
    }
    return groupe;
}

} // namespace

TForm8::TForm8(Session& session, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session), dialogues_(dialogues) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Choix de la norme"));
    setFixedSize(289, 205);

    RadioGroup1 =
        groupeRadio(this, QStringLiteral("RadioGroup1"), QStringLiteral("Norme par défaut"), RadioGroup1Items,
                    QStringLiteral("Norme Européenne"), QStringLiteral("Norme US/Canada"), {8, 8, 273, 73});
    RadioGroup2 = groupeRadio(this, QStringLiteral("RadioGroup2"),
                              QStringLiteral("Changement de norme par l'utilisateur"), RadioGroup2Items,
                              QStringLiteral("Autorisé (Panneau visible)"),
                              QStringLiteral("Interdit (Panneau invisible)"), {8, 88, 273, 73});

    Button1 = new QPushButton(QStringLiteral("Valider"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(52, 172, 85, 25);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(152, 172, 85, 25);
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setAccessibleName(b->text());
    }

    setTabOrder(RadioGroup1Items[0], RadioGroup1Items[1]);
    setTabOrder(RadioGroup1Items[1], RadioGroup2Items[0]);
    setTabOrder(RadioGroup2Items[0], RadioGroup2Items[1]);
    setTabOrder(RadioGroup2Items[1], Button1);
    setTabOrder(Button1, Button2);

    centrer(*this);

    FormCreate();

    // A change of selection, by the user or by the window, sets the value from its item.
    for (QRadioButton* r : RadioGroup1Items)
        relierCommande(dialogues_, this, r, &QRadioButton::toggled, [this] { RadioGroup1Click(); });
    for (QRadioButton* r : RadioGroup2Items)
        relierCommande(dialogues_, this, r, &QRadioButton::toggled, [this] { RadioGroup2Click(); });
    boutonsDialogue(this, Button1, Button2);
    relierCommande(dialogues_, this, Button1, &QPushButton::clicked, [this] { Button1Click(); });
    relierCommande(dialogues_, this, Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

void TForm8::FormCreate() {
    montrerNorme();
}

void TForm8::montrerNorme() {
    // The texts as read, which "Annuler" selects again by the same rule.
    sauvees_ = session_.norme();
    selectionner(sauvees_);
}

void TForm8::selectionner(const ValeursNorme& valeurs) {
    // Any text other than "eu" selects item 1, so an empty norme shows as US/Canada and becomes
    // "us" in choix_. In the same way any changement other than "1" becomes "0".
    RadioGroup1Items[valeurs.norme == "eu" ? 0 : 1]->setChecked(true);
    RadioGroup2Items[valeurs.changement == "1" ? 0 : 1]->setChecked(true);
    // setChecked emits nothing when the button is already checked, so the handlers are called
    // directly to bring choix_ in line in every case.
    RadioGroup1Click();
    RadioGroup2Click();
}

void TForm8::RadioGroup1Click() {
    choix_.norme = RadioGroup1Items[0]->isChecked() ? "eu" : "us";
}

void TForm8::RadioGroup2Click() {
    choix_.changement = RadioGroup2Items[0]->isChecked() ? "1" : "0";
}

void TForm8::FormActivate() {
    // The values "Annuler" returns to are those shown at the latest activation, whether or not
    // they have been written to the file.
    sauvees_ = choix_;
}

void TForm8::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Opened from the menu: the standard in effect, whatever a close box left pending.
    if (!evenement->spontaneous()) proteger(dialogues_, this, [this] { montrerNorme(); });
}

void TForm8::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // Qt sends ActivationChange both on gaining and on losing activation; isActiveWindow() keeps
    // only the gain.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm8::Button1Click() {
    // On failure the general error box tells why and the window stays open.
    if (const Resultat r = session_.changerNorme(choix_); !r.reussi()) {
        afficherErreur(dialogues_, this, r.echec);
        return;
    }
    hide();
}

void TForm8::Button2Click() {
    // Going through selectionner puts the buttons and choix_ back together; the file is not
    // touched.
    selectionner(sauvees_);
    hide();
}

} // namespace brv
