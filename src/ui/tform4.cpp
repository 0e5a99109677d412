#include "ui/tform4.hpp"

#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"
#include "ui/textes.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brv {

TForm4::TForm4(Session& session, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowCloseButtonHint),
      session_(session), dialogues_(dialogues) {
    setWindowTitle(QStringLiteral("Nouveau mot de passe"));
    setFixedSize(268, 157);
    move(640, 184);

    Label2 =
        etiquette(this, "Label2", QStringLiteral("Saisissez le nouveau mot de passe :"), {12, 10, 244, 18});
    Edit2 = champMotDePasse(this, "Edit2", Label2, {12, 32, 244, 24});
    Label3 = etiquette(this, "Label3", QStringLiteral("Confirmation :"), {12, 72, 90, 24});
    Edit3 = champMotDePasse(this, "Edit3", Label3, {104, 72, 152, 24});
    Button1 = new QPushButton(QStringLiteral("Sauvegarder"), this);
    Button1->setGeometry(8, 118, 80, 27);
    Button3 = new QPushButton(QStringLiteral("Désactiver"), this);
    Button3->setGeometry(94, 118, 80, 27);
    Button2 = new QPushButton(QStringLiteral("Annuler"), this);
    Button2->setGeometry(180, 118, 80, 27);
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setAutoDefault(false);
    setObjectName(QStringLiteral("Form4"));
    nommer({{Button1, "Button1"}, {Button3, "Button3"}, {Button2, "Button2"}});
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    boutonsDialogue(this, Button1, Button2);
    relierCommande(dialogues_, this, Button1, &QPushButton::clicked, [this] { Button1Click(); });
    relierCommande(dialogues_, this, Button3, &QPushButton::clicked, [this] { Button3Click(); });
    relierCommande(dialogues_, this, Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

void TForm4::Button1Click() {
    if (Edit3->text() != Edit2->text()) {
        dialogues_.message(this, textes::information,
                           QStringLiteral("Veuillez entrer une nouvelle fois le mot de passe."),
                           Icone::Information, Boutons::Ok);
        return;
    }
    // On failure the general error box tells why and the window stays open.
    if (const Resultat r = session_.enregistrerMotDePasse(Edit3->text().toStdString()); !r.reussi()) {
        afficherErreur(dialogues_, this, r.echec);
        return;
    }
    dialogues_.message(this, textes::information, QStringLiteral("Le mot de passe est sauvegardé."),
                       Icone::Information, Boutons::Ok);
    hide();
}

void TForm4::Button3Click() {
    if (const Resultat r = session_.desactiverMotDePasse(); !r.reussi()) {
        afficherErreur(dialogues_, this, r.echec);
        return;
    }
    dialogues_.message(this, textes::information, QStringLiteral("Le mot de passe est désactivé."),
                       Icone::Information, Boutons::Ok);
    hide();
}

void TForm4::Button2Click() {
    hide();
}

} // namespace brv
