#pragma once

namespace brv {

// The names of the files an installation holds, each in one place. The program's own files are
// opened by bare name in the working directory; those of a courseware folder are joined to
// cheminCible. Folders inside a name are separated by "/" for the working directory's files.

// The main catalogue of pages, in the working directory.
inline constexpr const char* nomCatalogue = "conf.ini";
// The hydraulics pack's catalogue; the pack is present when this file opens.
inline constexpr const char* nomCatalogueHydrau = "confH.ini";
// The activation file of a courseware folder: the title, then the disabled pages.
inline constexpr const char* nomActivationParDefaut = "configuration.bv4";
// The cover movie shown before a page is chosen, in the courseware folder.
inline constexpr const char* nomFilmGarde = "garde_bis.swf";
// The scenario player; without it in the working directory there is no scenario menu.
inline constexpr const char* nomFilmScenario = "scenar.swf";
// The drawing standard the previews follow.
inline constexpr const char* nomFichierNorme = "norme.ini";
// The five favourite configurations.
inline constexpr const char* nomListeFavoris = "listConf.ini";
// The password record, and the installation's default password line.
inline constexpr const char* fichierMotDePasse = "mdp.bin";
inline constexpr const char* fichierMotDePasseParDefaut = "mdp_defaut.ini";
// The stations of a room.
inline constexpr const char* nomFichierPostes = "postes.ini";
// The configuration report, written in the working directory and opened by the desktop.
inline constexpr const char* nomRapportConfiguration = "configuration.rtf";
// The installation's compiled help, opened when the desktop can show it.
inline constexpr const char* nomAideChm = "aide/configurateur.chm";

// The folder that a writer of an installation folder creates there while it writes, and the file
// in it that names the writer.
inline constexpr const char* nomFichierVerrou = "~configurateur-ecriture.verrou";
inline constexpr const char* nomEcrivainVerrou = "ecrivain.txt";

} // namespace brv
