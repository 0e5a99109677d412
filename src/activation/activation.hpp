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
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace brv {

// Told after each movie renamed: renames done, renames in all; told (0, 0)
// again and again while the write waits for another writer of the same installation.
using Progression = std::function<void(std::size_t fait, std::size_t total)>;

// Why the station's folder `racine` cannot be reached any more ("Dossier introuvable", or that it
// does not answer), or nothing while it is there: what tells a station gone from one folder refused.
std::optional<std::string> posteParti(SystemeFichiers& fs, const std::filesystem::path& racine);

// One step of giving page movies their names, in the order the pages were visited.
struct EtapeRenommage {
    enum class Type {
        renommer,   // `source` to `cible`
        nonRenomme, // a movie no rename can mend, for `raison`
        manquant,   // a page with no movie under either name
    };
    Type type;
    std::string fichier; // the page's fichier
    std::filesystem::path source, cible;
    std::string raison;
};

// What giving every page movie the name its flag asks would do, found by looking only: the one
// rule of which movie is renamed, for a write, a repair and a simulation alike.
struct PlanRenommage {
    std::vector<EtapeRenommage> etapes;
    std::size_t aRenommer = 0;    // the `renommer` steps
    std::filesystem::path racine; // the station's folder: when it goes, the renames stop
};

// Plans the extension that matches each page's flag: .swf enabled, .swx disabled. Each folder is
// listed once, the first time a page in it is met, and only movies whose name must change are
// planned; the names it sees are kept up to date as it plans, so the end state is the one that
// renaming every page in turn would reach. A folder that cannot be listed is looked at name by
// name instead, and each movie found under the other name gets one attempt; when the station's
// folder itself cannot be reached any more, planning stops with an ErreurInjoignable. Every movie
// that no rename can mend, and every page with no movie, goes to the plan as such.
class Renommeur {
public:
    explicit Renommeur(SystemeFichiers& fs) : fs_(fs) {}
    // Plans only the pages whose movie lies in one of these folders (a check of what a write touched).
    void seulementDans(const std::set<std::filesystem::path>* dossiers) { filtre_ = dossiers; }

    // base: cheminCible + fichier, as text.
    void planifierPage(const std::string& cheminCible, const std::string& fichier, std::uint8_t active);
    // Plans no rename: only notes the page when it has no movie under either name.
    void constaterPage(const std::string& cheminCible, const std::string& fichier);

    PlanRenommage&& plan() { return std::move(plan_); }

private:
    NomsDossier& dossier(const std::filesystem::path& chemin);
    // The folder could not be listed: what looking at the two names finds out.
    void essayer(const std::string& fichier, const std::filesystem::path& source,
                 const std::filesystem::path& cible);
    void renommer(const std::string& fichier, const std::filesystem::path& source,
                  const std::filesystem::path& cible, NomsDossier* d);
    void etape(EtapeRenommage::Type type, const std::string& fichier, std::string raison = {});

    SystemeFichiers& fs_;
    const std::set<std::filesystem::path>* filtre_ = nullptr;
    std::map<std::filesystem::path, NomsDossier> dossiers_;
    PlanRenommage plan_;
};

// Carries out the plan's renames in order; the report says what was renamed and what was left
// undone (the plan's own findings and the renames the file system refused). Told (done, in all)
// after each rename. When a rename fails because the station went away (the link lost, its
// folder gone), the renames stop there and the report says it is unreachable.
RapportActivation executerPlan(const PlanRenommage& plan, SystemeFichiers& fs,
                               const Progression& progression = {});
// The report the plan would give if the file system took every rename: what a simulation shows.
RapportActivation prevoirPlan(const PlanRenommage& plan);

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

// Reads the activation file of a station: as lireListePages, but an activation file missing
// beside the complete new one of a replacement that was cut is first put in place, under the
// station's lock (terminerRemplacement); `avis` is then told so, once.
ListePages lireListePagesPoste(const std::string& chemin, const std::string& cheminCible,
                               std::vector<std::string>* avis = nullptr);
// What a station is told when its activation file was put back in place.
extern const char* const texteRemplacementTermine;

// Reads the activation file at `chemin` as a configuration: its title, and every page enabled
// but those whose fichier a line after the title equals exactly. Renames nothing. Throws the
// French text when the file cannot be read: the caller then asks whether to write a whole one.
Configuration lireActivation(const std::string& chemin, const Catalogues& cats);
// The same for the station `cheminCible`, finishing a replacement that was cut (lireListePagesPoste).
Configuration lireActivationPoste(const std::string& chemin, const std::string& cheminCible,
                                  const Catalogues& cats, std::vector<std::string>* avis = nullptr);

// What writing a configuration to a station's activation file would change, found by looking
// only: whether the file holds other bytes than the write would put there, and which movies it
// would rename. The write itself carries out this plan, and does nothing when there is nothing in it.
struct PlanActivation {
    std::string contenu;             // the activation file's bytes, as the write leaves them
    bool activationModifiee = false; // it holds other bytes now, or cannot be read
    PlanRenommage films;
    bool rienAFaire() const { return !activationModifiee && films.aRenommer == 0; }
};
PlanActivation planifierActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const Configuration& configuration,
                                   SystemeFichiers& fs);
// The plan told as the write's report would tell it, writing nothing and taking no lock: a
// station's file and times stay as they are.
RapportActivation simulerActivation(const std::string& chemin, const std::string& cheminCible,
                                    const Catalogues& cats, const Configuration& configuration,
                                    SystemeFichiers& fs);

// Writes the title, then the fichier of every page that is enabled (`listerActives`) or
// disabled, to the file at `chemin`, replaced whole and first; then gives every page movie
// under `cheminCible` the name that matches its flag. An activation file that already holds
// those bytes is not written again, and only the movies with the wrong name are renamed: a
// station that already follows the configuration is not written at all. At the end the
// activation file is read back and the folders renamed in are looked at again: a station that
// another writer changed meanwhile is reported `incoherent`. Throws the French I/O
// text when the file cannot be written; nothing is renamed then. A configuration file (`listerActives`) is
// written before the station is reached, and kept when it cannot be: the failure then says both. Returns what
// the renames left undone.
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
