#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brv {

// The platform's folder separator, as it ends every cheminCible.
inline constexpr char separateur = static_cast<char>(std::filesystem::path::preferred_separator);

// The one place where texts become file-system paths: the texts (cheminCible, then a fichier
// and an extension, or a bare name) are joined as they stand, and each "\" the catalogue uses
// between folder names becomes the platform separator.
std::filesystem::path cheminFichier(std::string_view texte);

// The working directory as text, ending with the separator: the initial cheminCible.
std::string repertoireCourantAvecSeparateur();

// A file-system path back to UTF-8 text.
std::string texteDe(const std::filesystem::path& chemin);

} // namespace brv
