#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brv {

// The platform's folder separator, as it ends every cheminCible.
inline constexpr char separateur = static_cast<char>(std::filesystem::path::preferred_separator);

// The one place where texts become file-system paths.
//
// A path text as it stands (a chosen file, cheminCible + a name of ours, a bare name): a "\" in
// it is part of a folder's name, never a separator.
std::filesystem::path cheminSimple(std::string_view texte);

// A page's movie or any path under cheminCible built from a catalogue's fichier: cheminCible as
// it stands, then the fichier, where each "\" the catalogue puts between folder names becomes
// the platform separator.
std::filesystem::path cheminFichier(std::string_view cheminCible, std::string_view fichier);

// Whether a catalogue's fichier names a place inside the courseware folder: not empty, not
// rooted ("\x", "/x", "C:x"), and with no ".." among its folder names. Movies are renamed only
// there, whatever a catalogue says.
bool fichierDansLeDossier(std::string_view fichier);

// The same for a text that is cheminCible and a fichier already joined: every "\" is taken as
// a separator, so this is right only when cheminCible itself holds none.
std::filesystem::path cheminFichier(std::string_view texte);

// A file-system path back to UTF-8 text.
std::string texteDe(const std::filesystem::path& chemin);

} // namespace brv
