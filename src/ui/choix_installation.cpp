#include "ui/choix_installation.hpp"

#include "common/chemins.hpp"
#include "config/installation.hpp"

#include <QDir>
#include <QSettings>

#include <filesystem>

namespace brv {
namespace {

std::filesystem::path chemin(const QString& dossier) {
    // UTF-16 straight to the path: on Windows the ANSI code page would lose accents.
    return std::filesystem::path(dossier.toStdU16String());
}

bool memoriser(Dialogues& dialogues, QWidget* parent, QSettings& reglages, const QString& dossier) {
    reglages.setValue(cleInstallation, dossier);
    // setValue() may only change the copy in memory; sync() writes it out, so that status() can
    // report a failed write.
    reglages.sync();
    if (reglages.status() == QSettings::NoError) return true;
    dialogues.message(parent, QStringLiteral("Avertissement"),
                      QStringLiteral("Le choix du dossier « %1 » n'a pas pu être retenu : il faudra le "
                                     "choisir de nouveau au prochain démarrage.")
                          .arg(dossier),
                      Icone::Avertissement, Boutons::Ok);
    return false;
}

} // namespace

bool retenirInstallation(Dialogues& dialogues, QWidget* parent, const Installation& enCours,
                         QSettings& reglages) {
    const QString memorisee = reglages.value(cleInstallation).toString();
    const auto dossier = dialogues.choisirDossier(
        parent, QStringLiteral("Choisir le dossier d'installation du didacticiel :"),
        memorisee.isEmpty() ? QString::fromStdString(texteDe(enCours.dossier())) : memorisee);
    if (!dossier) return false;
    if (!estInstallation(chemin(*dossier))) {
        dialogues.message(parent, QStringLiteral("Erreur"),
                          QString::fromStdString(texteSansCatalogue(chemin(*dossier))) +
                              QStringLiteral("\n\nRien n'a été retenu."),
                          Icone::Erreur, Boutons::Ok);
        return false;
    }
    if (!memoriser(dialogues, parent, reglages, *dossier)) return false;
    dialogues.message(parent, QStringLiteral("Information"),
                      QStringLiteral("Le dossier « %1 » est retenu : le configurateur y travaillera dès son "
                                     "prochain démarrage hors d'un dossier d'installation (sans "
                                     "--installation). Celui-ci continue dans le dossier où il a démarré.")
                          .arg(*dossier),
                      Icone::Information, Boutons::Ok);
    return true;
}

std::optional<Installation> etablirInstallation(Dialogues& dialogues, const std::optional<QString>& option,
                                                const std::filesystem::path& depart, QSettings& reglages) {
    std::filesystem::path essaye;
    if (option) {
        essaye = Installation(chemin(*option)).dossier();
        if (estInstallation(essaye)) return Installation(essaye);
    } else {
        const QString memorisee = reglages.value(cleInstallation).toString();
        const auto trouvee = installationAuDemarrage(
            depart, memorisee.isEmpty() ? std::nullopt : std::optional(chemin(memorisee)));
        if (trouvee) return Installation(*trouvee);
        essaye = depart;
    }
    for (;;) {
        const auto reponse = dialogues.message(
            nullptr, titreApplication,
            QString::fromStdString(texteSansCatalogue(essaye)) +
                QStringLiteral("\n\nVoulez-vous choisir le dossier d'installation du didacticiel ?"),
            Icone::Avertissement, Boutons::OuiNon);
        if (reponse != Reponse::Oui) return std::nullopt;
        const auto dossier = dialogues.choisirDossier(
            nullptr, QStringLiteral("Choisir le dossier d'installation du didacticiel :"), QDir::homePath());
        if (!dossier) return std::nullopt;
        essaye = chemin(*dossier);
        if (!estInstallation(essaye)) continue;
        memoriser(dialogues, nullptr, reglages, *dossier);
        return Installation(essaye);
    }
}

} // namespace brv
