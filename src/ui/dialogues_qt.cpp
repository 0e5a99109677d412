/*
 * Implements the `Dialogues` interface with Qt's modal boxes, file choosers and desktop services.
 * Each box lives on the stack and runs its own event loop in exec(), so a call returns only once
 * the user has answered. Cancelling comes back as an empty optional, and chosen paths are
 * converted to the desktop's separators before they leave.
 */
#include "ui/dialogues_qt.hpp"

#include "common/cp1252.hpp"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace brv {
namespace {

// "Fichier cfg|*.cfg" becomes Qt's "Fichier cfg (*.cfg)".
QString filtreQt(const QString& filtre) {
    // Only a filter of exactly two parts is rewritten; one without a bar, or with several, is
    // passed on unchanged.
    const auto parties = filtre.split(QLatin1Char('|'));
    return parties.size() == 2 ? parties[0] + QStringLiteral(" (") + parties[1] + QLatin1Char(')') : filtre;
}

} // namespace

Reponse DialoguesQt::message(QWidget* parent, const QString& titre, const QString& texte, Icone icone,
                             Boutons boutons) {
    QMessageBox boite(parent);
    boite.setWindowTitle(titre);
    boite.setText(texte);
    boite.setIcon(icone == Icone::Information     ? QMessageBox::Information
                  : icone == Icone::Avertissement ? QMessageBox::Warning
                                                  : QMessageBox::Critical);
    if (boutons == Boutons::OuiNon) {
        auto* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        auto* non = boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        boite.setDefaultButton(oui);
        // Custom buttons give Qt no standard answer for Escape or the window's close button, so
        // the choice is named here.
        boite.setEscapeButton(non);
        boite.exec();
        // The clicked button is compared rather than exec()'s result, whose value is not a
        // standard one for custom buttons. Anything but `oui` counts as no.
        return boite.clickedButton() == oui ? Reponse::Oui : Reponse::Non;
    }
    auto* ok = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    boite.exec();
    return Reponse::Ok;
}

std::optional<QString> DialoguesQt::saisie(QWidget* parent, const QString& titre, const QString& invite,
                                           const QString& valeur, int longueurMax) {
    QDialog boite(parent);
    boite.setWindowTitle(titre);
    // The layout and the widgets are children of `boite`, which deletes them when the function
    // returns.
    auto* disposition = new QVBoxLayout(&boite);
    auto* etiquette = new QLabel(invite, &boite);
    auto* champ = new QLineEdit(valeur, &boite);
    // This also cuts a prefilled `valeur` that is longer than the limit.
    champ->setMaxLength(longueurMax);
    champ->setAccessibleName(invite);
    etiquette->setBuddy(champ);
    auto* boutons = new QDialogButtonBox(&boite);
    auto* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    disposition->addWidget(etiquette);
    disposition->addWidget(champ);
    disposition->addWidget(boutons);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    // A title the files cannot hold is refused here, before anything is written.
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, [&] {
        // The OK button does not close the box by itself: only this accept() does. Refused text
        // therefore stays in the field for the user to correct.
        if (representableCp1252(champ->text().toStdString())) {
            boite.accept();
            return;
        }
        QMessageBox::warning(
            &boite, QStringLiteral("Avertissement"),
            QStringLiteral("Ce texte contient un caractère qui ne peut pas être enregistré."));
    });
    // Fixes a comfortable width while the height still follows the fonts and the contents.
    boite.resize(360, boite.sizeHint().height());
    if (boite.exec() != QDialog::Accepted) return std::nullopt;
    return champ->text();
}

std::optional<QString> DialoguesQt::ouvrirFichier(QWidget* parent, const QString& filtre,
                                                  const QString& dossierInitial) {
    // A typed name of a file that does not exist is taken too: the command that reads it tells the
    // user it cannot be opened (or leaves a favourite unassigned).
    QFileDialog boite(parent, QString(), dossierInitial, filtreQt(filtre));
    boite.setAcceptMode(QFileDialog::AcceptOpen);
    boite.setFileMode(QFileDialog::AnyFile);
    if (boite.exec() != QDialog::Accepted || boite.selectedFiles().isEmpty()) return std::nullopt;
    // Qt writes "/" on every desktop; the program's paths are the desktop's own, as for a folder.
    return QDir::toNativeSeparators(boite.selectedFiles().first());
}

std::optional<QString> DialoguesQt::enregistrerFichier(QWidget* parent, const QString& filtre,
                                                       const QString& dossierInitial, const QString& nom) {
    QFileDialog boite(parent, QString(), dossierInitial, filtreQt(filtre));
    boite.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks nothing when the chosen file already exists, so a caller that wants a confirmation
    // has to ask for it.
    boite.setOption(QFileDialog::DontConfirmOverwrite);
    boite.selectFile(nom);
    if (boite.exec() != QDialog::Accepted || boite.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(boite.selectedFiles().first());
}

std::optional<QString> DialoguesQt::choisirDossier(QWidget* parent, const QString& invite,
                                                   const QString& depart) {
    const auto dossier =
        QFileDialog::getExistingDirectory(parent, invite, QDir(depart).exists() ? depart : QString());
    // getExistingDirectory() reports a cancel as an empty string.
    if (dossier.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dossier);
}

bool DialoguesQt::ouvrirDocument(const QString& cible) {
    // The "://" test keeps paths away from the URL parser: in "C:/aide/x.chm" the drive letter
    // would be taken for a scheme. fromLocalFile() also escapes characters such as "#", which
    // would otherwise start a fragment.
    const QUrl url = cible.contains(QStringLiteral("://")) ? QUrl(cible) : QUrl::fromLocalFile(cible);
    return QDesktopServices::openUrl(url);
}

} // namespace brv
