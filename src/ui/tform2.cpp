#include "ui/tform2.hpp"

#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brv {

TForm2::TForm2(Session& session, QWidget& fenetrePrincipale, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowCloseButtonHint),
      session_(session), principale_(fenetrePrincipale), dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Mot de passe"));
    setFixedSize(191, 146);

    Label1 = etiquette(this, "Label1", QStringLiteral("Saisissez  votre mot de passe :"), {8, 8, 181, 18});
    QFont police = Label1->font();
    police.setPointSize(9);
    Label1->setFont(police);
    ajusterPolice(Label1);
    Edit2 = champMotDePasse(this, "Edit2", Label1, {10, 30, 171, 24});
    // Non-breaking spaces keep each menu name whole with its quotation marks when the hint wraps.
    Label2 = new QLabel(QStringLiteral("(Le mot de passe par défaut est en vigueur : pensez à le modifier "
                                       "par «\u00A0Mot de passe\u00A0» > «\u00A0Modifier\u00A0»)"),
                        this);
    Label2->setGeometry(6, 58, 179, 48);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    QFont petit = Label2->font();
    petit.setPointSize(7);
    Label2->setFont(petit);
    Label2->setAccessibleName(Label2->text());
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(14, 112, 75, 25);
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setGeometry(102, 112, 75, 25);
    Button2->setAutoDefault(false);
    setObjectName(QStringLiteral("Form2"));
    nommer({{Label2, "Label2"}, {Button1, "Button1"}, {Button2, "Button2"}});
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);

    boutonsDialogue(this, Button1, Button2);
    relierCommande(dialogues_, this, Button1, &QPushButton::clicked, [this] { Button1Click(); });
    relierCommande(dialogues_, this, Button2, &QPushButton::clicked, [this] { Button2Click(); });

    centrer(*this);
    FormCreate();
}

void TForm2::FormCreate() {
    // The main window follows the gate from the session; the prompt only asks for the password.
    if (const Resultat lecture = session_.lirePorte(); !lecture.reussi())
        afficherErreur(dialogues_, this, lecture.echec);
    // The hint speaks only while a default password is in effect; it never shows the password.
    Label2->setVisible(session_.motDePasseParDefaut());
    if (session_.porteOuverte()) return;
    show();
    Edit2->setFocus();
}

void TForm2::Button1Click() {
    if (const Resultat r = session_.ouvrirPorte(Edit2->text().toStdString()); !r.reussi()) {
        dialogues_.message(this, textes::information, q(r.echec), Icone::Information, Boutons::Ok);
        return;
    }
    close();
}

void TForm2::Button2Click() {
    close();
    principale_.close();
}

void TForm2::closeEvent(QCloseEvent* evenement) {
    evenement->accept();
    if (!session_.porteOuverte()) principale_.close();
}

} // namespace brv
