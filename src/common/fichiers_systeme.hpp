#pragma once

#include <filesystem>

// What the whole-file replacement needs of each platform (fichiers_posix.cpp, fichiers_windows.cpp),
// so that its rules (fichiers.cpp) are written once.
namespace brv::systeme {

// Whether a name is there, certainly not there, or cannot be looked at (a share gone): only the
// first two let a replacement decide anything.
enum class Presence { la, absente, inconnue };
Presence presence(const std::filesystem::path& chemin);

// One rename of a replacement, as a step of the write (renommerEtape): the new file to its
// complete name, or that name over the target, which it replaces. 0 or the error number.
int renommerPourRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers);

// Makes the folder's renames durable where the platform can; a failure loses nothing written.
void synchroniserDossier(const std::filesystem::path& dossier);

} // namespace brv::systeme
