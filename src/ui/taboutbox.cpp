/*
 * Builds the fixed-size About window once, in the constructor, then answers its three commands.
 * Each command is tied by relierCommande to a small handler: the button hides the window, and a
 * click on a link hands the label's own text to ouvrirOuSignaler. The label is therefore both what
 * the user reads and what gets opened, so changing its text changes its destination.
 */
#include "ui/taboutbox.hpp"

#include "ui/aide.hpp"
#include "ui/commande.hpp"
#include "ui/icones.hpp"
#include "ui/outils_fenetre.hpp"
#include "version.hpp"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace brv {
namespace {

// A web link: it shows its own address, since that text is what the desktop is asked to open.
QLabel* lien(QWidget* parent, const char* nom, const QString& adresse, QRect geometrie) {
    // The font and palette are changed on copies and set back, because QWidget only hands them out
    // read-only.
    auto* l = etiquette(parent, nom, adresse, geometrie);
    QFont police = l->font();
    police.setUnderline(true);
    l->setFont(police);
    QPalette couleurs = l->palette();
    couleurs.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(couleurs);
    l->setCursor(Qt::PointingHandCursor);
    // The keyboard reaches the link with Tab, while a mouse click does not move the focus to it.
    l->setFocusPolicy(Qt::TabFocus);
    l->setAccessibleName(adresse);
    return l;
}

} // namespace

TAboutBox::TAboutBox(Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogues_(dialogues) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos du Configurateur"));
    setFixedSize(298, 209);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The panel is as wide as the window less 8 pixels on each side: 298 - 16 = 282. It ends at 8
    // + 161 = 169, just above the button, which starts at 176.
    Panel1->setGeometry(8, 8, 282, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 32, 32);
    ProgramIcon->setPixmap(iconeProgramme().pixmap(32, 32));
    ProgramIcon->setAccessibleName(QStringLiteral("Icône du programme"));

    ProductName =
        etiquette(Panel1, "ProductName", QStringLiteral("Configurateur du Brenaval"), {56, 10, 218, 18});
    QFont gras = ProductName->font();
    gras.setBold(true);
    ProductName->setFont(gras);
    Version = etiquette(Panel1, "Version", QStringLiteral("Version ") + QString::fromUtf8(versionProgramme),
                        {56, 32, 218, 18});
    Copyright = etiquette(Panel1, "Copyright", QStringLiteral("Auteurs : l'équipe pédagogique du Brenaval"),
                          {8, 62, 266, 18});
    Label2 = etiquette(Panel1, "Label2", QStringLiteral("Crédits : Brenaval, 2004-2026"), {8, 84, 266, 18});
    Comments = lien(Panel1, "Comments", QStringLiteral("https://www.brenaval.fr"), {8, 112, 266, 18});
    Label1 = lien(Panel1, "Label1", QStringLiteral("https://www.brenaval.fr/assistance"), {8, 134, 266, 18});
    // QLabel has no clicked signal, so an ActivationClic built on each label supplies the one that
    // is connected.
    relierCommande(dialogues_, this, new ActivationClic(Comments), &ActivationClic::activee,
                   [this] { CommentsClick(); });
    relierCommande(dialogues_, this, new ActivationClic(Label1), &ActivationClic::activee,
                   [this] { Label1Click(); });

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 176, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAccessibleName(OKButton->text());
    boutonsDialogue(this, OKButton, OKButton);
    relierCommande(dialogues_, this, OKButton, &QPushButton::clicked, [this] { OKButtonClick(); });
    // Each call links one pair, so the two must stay in this order to give OKButton, Comments,
    // Label1.
    setTabOrder(OKButton, Comments);
    setTabOrder(Comments, Label1);

    centrer(*this);
}

void TAboutBox::OKButtonClick() {
    // The window is hidden and not destroyed, so the same object can be shown again with its
    // controls intact.
    hide();
}

void TAboutBox::CommentsClick() {
    ouvrirOuSignaler(dialogues_, this, Comments->text());
}

void TAboutBox::Label1Click() {
    ouvrirOuSignaler(dialogues_, this, Label1->text());
}

} // namespace brv
