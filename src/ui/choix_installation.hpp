#pragma once

#include "common/dossier_installation.hpp"
#include "ui/dialogues.hpp"

#include <QString>

#include <filesystem>
#include <optional>

class QSettings;

namespace brv {

// Settles, before any window reads a file, the installation folder the program works in: the
// folder named with --installation, else the working directory when it holds the catalogue, else
// the folder chosen at an earlier start. When none of them is an installation, says which file is
// missing where and offers to choose the folder; a chosen folder is remembered in `reglages` for
// the next start. Nothing when the user declined. `depart` is the folder the program was started in.
std::optional<Installation> etablirInstallation(Dialogues& dialogues, const std::optional<QString>& option,
                                                const std::filesystem::path& depart, QSettings& reglages);

// "Fichier" > "Choisir le dossier du didacticiel...": the folder chooser, starting on the folder
// remembered (or the installation in use, `enCours`); a folder that is an installation is remembered in
// `reglages` for the next starts made outside an installation, and the user is told so. The run in progress
// keeps its installation: its catalogues were read once. True when a folder was remembered.
bool retenirInstallation(Dialogues& dialogues, QWidget* parent, const Installation& enCours,
                         QSettings& reglages);

// The settings key of the remembered installation folder.
inline const QString cleInstallation = QStringLiteral("installation/dossier");

} // namespace brv
