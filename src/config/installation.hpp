#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brv {

// A folder is a courseware installation when it holds the main catalogue as a regular file.
bool estInstallation(const std::filesystem::path& dossier);

// The folder the program works in when nothing is named: the working directory when it is an
// installation, otherwise the one remembered from an earlier choice when that still is one.
std::optional<std::filesystem::path>
installationAuDemarrage(const std::filesystem::path& courant,
                        const std::optional<std::filesystem::path>& memorisee);

// What is wrong with a folder that is not an installation, naming the file and the folder.
std::string texteSansCatalogue(const std::filesystem::path& dossier);

} // namespace brv
