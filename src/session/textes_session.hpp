#pragma once

namespace brv::textes_session {

// The titles the program gives a configuration, and its fixed failure texts.
inline constexpr const char* nonSauvegardee = "non sauvegardée";
inline constexpr const char* configurationComplete = "Configuration complète";
inline constexpr const char* configurationVide = "Configuration vide";
inline constexpr const char* imposibleOuvrir = "Imposible d'ouvrir le fichier";
inline constexpr const char* lectureSeule =
    "Les catalogues n'ont pas été lus en entier : aucune configuration ne peut être appliquée";

} // namespace brv::textes_session
