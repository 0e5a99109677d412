#pragma once

#include <string>

namespace brv::textes_session {

// The titles the program gives a configuration, and its fixed failure texts.
inline constexpr const char* nonSauvegardee = "non sauvegardée";
inline constexpr const char* configurationComplete = "Configuration complète";
inline constexpr const char* configurationVide = "Configuration vide";
inline constexpr const char* imposibleOuvrir = "Imposible d'ouvrir le fichier";
// A file the command line would not apply, the reason following.
inline constexpr const char* configurationRefusee = "Configuration refusée";
// Names of the steps the history keeps, as the "Édition" menu shows them after "Annuler : ".
inline constexpr const char* cocherPages = "Cocher des pages";
inline constexpr const char* cocher = "Cocher";
inline constexpr const char* decocher = "Décocher";
inline constexpr const char* selectionnerChapitre = "Sélectionner le chapitre";
inline constexpr const char* deselectionnerChapitre = "Désélectionner le chapitre";
inline constexpr const char* selectionnerTrouvees = "Sélectionner les pages trouvées";
inline constexpr const char* deselectionnerTrouvees = "Désélectionner les pages trouvées";
inline constexpr const char* ouvrir = "Ouvrir";
inline constexpr const char* importer = "Importer";
inline constexpr const char* lectureSeule =
    "Les catalogues n'ont pas été lus en entier : aucune configuration ne peut être appliquée";
// The room's list and its jobs, one at a time.
inline constexpr const char* salleOccupee = "Les postes de la salle sont en cours de traitement";
inline constexpr const char* dossierDejaListe = "Ce dossier est déjà dans la liste : ";

inline constexpr const char* motDePasseIncorrect = "Mot de passe incorrect";
inline constexpr const char* porteFermee =
    "Le configurateur attend son mot de passe : aucune commande ne peut encore modifier l'installation";

// The scenario editor's fixed messages.
inline constexpr const char* scenarioVide = "Enregistrement impossible : scénario vide";
inline constexpr const char* erreurEcriture = "Erreur à l'écriture.";

// A step named after what it acted on: `Cocher « Cœur du capteur »`.
inline std::string nommer(const char* action, const std::string& objet) {
    return std::string(action) + " « " + objet + " »";
}

} // namespace brv::textes_session
