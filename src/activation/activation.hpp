#pragma once

#include "activation/noms_dossier.hpp"
#include "activation/rapport.hpp"
#include "activation/systeme_fichiers.hpp"
#include "catalogue/catalogue.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace brv {

// Gives page movies the extension that matches their flag: .swf enabled, .swx disabled.
// Each folder is listed once, the first time a page in it is met, and only movies whose name
// must change are renamed; the names it sees are kept up to date as it renames, so the end
// state is the one that renaming every page in turn would reach. A folder that cannot be listed
// gets one attempt per page instead. Every movie left with the wrong name, and every page with
// no movie, goes to the report.
class Renommeur {
public:
    explicit Renommeur(SystemeFichiers& fs) : fs_(fs) {}

    // base: cheminCible + fichier, as text.
    void appliquerPage(const std::string& cheminCible, const std::string& fichier, std::uint8_t active);
    // Renames nothing: only notes the page in the report when it has no movie under either name.
    void constaterPage(const std::string& cheminCible, const std::string& fichier);

    RapportActivation&& rapport() { return collecte_.resultat(); }

private:
    NomsDossier& dossier(const std::filesystem::path& chemin);
    // The folder could not be listed: what a lone rename attempt finds out.
    void essayer(const std::string& fichier, const std::filesystem::path& source,
                 const std::filesystem::path& cible);
    void renommer(const std::string& fichier, const std::filesystem::path& source,
                  const std::filesystem::path& cible, NomsDossier* d);

    SystemeFichiers& fs_;
    std::map<std::filesystem::path, NomsDossier> dossiers_;
    CollecteRapport collecte_;
};

// The pages of both catalogues (the pack when present) that have no movie under either name
// in `cheminCible`, each fichier once, in catalogue order. Renames nothing.
std::vector<std::string> pagesSansFilm(const std::string& cheminCible, const Catalogues& cats,
                                       SystemeFichiers& fs);

// A file that lists pages by their fichier (the activation file, a configuration file): its
// title line, then every line after it as read, at least one (an empty one for a title-only
// file, as short files end).
struct ListePages {
    std::string titre;
    std::vector<std::string> lignes;
};

// Reads such a file to its end through the bounded line reader; throws the French text (I/O
// error, size) when it cannot.
ListePages lireListePages(const std::string& chemin);

// Reads the activation file at `chemin` as a configuration: its title, and every page enabled
// but those whose fichier a line after the title equals exactly. Renames nothing. Throws the
// French text when the file cannot be read: the caller then asks whether to write a whole one.
Configuration lireActivation(const std::string& chemin, const Catalogues& cats);

// Told after each page visited while movies are renamed: pages done, pages in all; told (0, 0)
// again and again while the write waits for another writer of the same installation.
using Progression = std::function<void(std::size_t fait, std::size_t total)>;

// Writes the title, then the fichier of every page that is enabled (`listerActives`) or
// disabled, to the file at `chemin`, replaced whole and first; then gives every page movie
// under `cheminCible` the name that matches its flag. Throws the French I/O text when the file
// cannot be written; nothing is renamed then. A configuration file (`listerActives`) is written
// before the station is reached, and kept when it cannot be: the failure then says both. Returns
// what the renames left undone.
[[nodiscard]] RapportActivation ecrireListeEtAppliquer(const std::string& chemin,
                                                       const std::string& cheminCible, const Catalogues& cats,
                                                       const std::string& titre, bool listerActives,
                                                       SystemeFichiers& fs,
                                                       const Progression& progression = {});

// The same with the flags given apart, in pourChaquePage's order (the pages' own flags unread):
// many stations share one set of catalogues while each write carries its own configuration.
[[nodiscard]] RapportActivation ecrireListeEtAppliquer(const std::string& chemin,
                                                       const std::string& cheminCible, const Catalogues& cats,
                                                       const Configuration& configuration, bool listerActives,
                                                       SystemeFichiers& fs,
                                                       const Progression& progression = {});

// The activation file: the title and the disabled pages, then the movies renamed to match.
// The caller shows texteRapport of the result when it is not complete.
[[nodiscard]] RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                                 const Catalogues& cats, const std::string& titreConfig,
                                                 SystemeFichiers& fs, const Progression& progression = {});
[[nodiscard]] RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                                 const Catalogues& cats, const std::string& titreConfig,
                                                 const Progression& progression = {});

// Renames every page movie of both catalogues to match its flag (the page's own, or the one at its
// place in `drapeaux`).
[[nodiscard]] RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats,
                                               SystemeFichiers& fs, const Progression& progression = {});
[[nodiscard]] RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats,
                                               const Drapeaux& drapeaux, SystemeFichiers& fs,
                                               const Progression& progression = {});

} // namespace brv
