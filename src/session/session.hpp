#pragma once

#include "access/favoris.hpp"
#include "activation/activation.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/recherche.hpp"
#include "common/dossier_installation.hpp"
#include "config/configuration.hpp"
#include "scenario/scenario.hpp"
#include "session/historique.hpp"
#include "session/resultat.hpp"
#include "standard/norme.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

class SalleSession;

// The program's state and its commands, for every window and for the command line: the two
// catalogues (read once at start-up, their pages' names never changed after), the configuration in
// effect, the target, the favourites, whether the pack is present and whether the program may
// write at all. Each command is one transaction: it returns what changed, or its French failure
// having changed nothing; then every follower is told what changed. Nothing here knows a window.
class Session {
public:
    // The session of one installation, which it keeps for the whole run.
    explicit Session(Installation installation);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Told after each command that changed something, with its Changement bits.
    using Suivi = std::function<void(unsigned changements)>;
    int suivre(Suivi suivi);
    void oublier(int jeton);

    const Installation& installation() const { return installation_; }

    // Start-up in the installation folder: the main catalogue, then the pack when its catalogue
    // is there; the target is the installation itself. A failure leaves
    // what was read to be looked at and the session read-only.
    Resultat demarrer();

    const Catalogues& catalogues() const { return cats_; }
    // The configuration in effect, as a value.
    Configuration configuration() const { return {titre_, copierDrapeaux(cats_)}; }
    const std::string& titre() const { return titre_; }
    // The target's folder, always ending with the separator (cheminCible).
    const std::string& cible() const { return cible_; }
    std::string fichierActivation() const;
    // What the target label shows: "Local" or the folder.
    std::string libelleCible() const;
    const Favoris& favoris() const { return favoris_; }
    bool packHydrau() const { return cats_.packHydrau; }
    // True until start-up has read both catalogues to their end: then no command writes.
    bool lectureSeule() const { return lectureSeule_; }
    // The scenario editor's own movie is installed.
    bool scenarioDisponible() const { return scenarioDisponible_; }
    // Why the session may not write (the gate shut, the catalogues not read whole), or success.
    Resultat autoriserEcriture() const;
    // Whether a command that writes would be let through now: what the windows offer.
    bool ecritureAutorisee() const { return autoriserEcriture().reussi(); }

    // The password gate. Shut until `lirePorte` reads the line in effect (the installation's
    // password file, or its default) and finds "false", or `ouvrirPorte` is given the right
    // password; it never shuts again during the run. A line that cannot be read keeps it shut and
    // the result says why.
    Resultat lirePorte();
    Resultat ouvrirPorte(const std::string& saisie);
    bool porteOuverte() const { return porteOuverte_; }
    // No password file: a default password is in effect (the prompt says so).
    bool motDePasseParDefaut() const { return motDePasseParDefaut_; }
    // The password file replaced by a fresh record of `nouveau`, or by "false" to switch the gate
    // off at the next start; the run in progress keeps the line it read.
    Resultat enregistrerMotDePasse(const std::string& nouveau);
    Resultat desactiverMotDePasse();

    // The pages of the target that have neither movie, as its folders are now.
    std::vector<std::string> pagesSansFilm() const;

    // Reads the target's activation file. When it cannot be read every page is enabled, the title
    // stays, and the result says so: the caller may then offer transfererConfigurationComplete.
    Resultat lireActivationCible();
    // Every page enabled and titled "Configuration complète", written to the target.
    Resultat transfererConfigurationComplete(const Progression& progression = {});

    // The ticks of chapter `chapitre` of tab `onglet` as its rows show them (row order of the page
    // list), then the write. The title becomes "non sauvegardée".
    Resultat cocher(int onglet, std::size_t chapitre, const std::vector<bool>& coches,
                    const Progression& progression = {});
    // Select (true) or clear all the listed pages of one chapter.
    Resultat fixerChapitre(int onglet, std::size_t chapitre, bool active,
                           const Progression& progression = {});
    // Select (true) or clear all the given pages, wherever they stand (the search's results): one
    // write, one step. A page the page list does not show is left as it is; no page, nothing done.
    Resultat fixerPages(const std::vector<PageTrouvee>& pages, bool active,
                        const Progression& progression = {});
    Resultat configurationComplete(const Progression& progression = {});
    Resultat configurationVide(const Progression& progression = {});

    // A configuration file applied to the target: written, then written again so that the second
    // write retries the renames the first left undone. An unreadable file fails with
    // "Imposible d'ouvrir le fichier".
    Resultat ouvrirConfiguration(const std::string& chemin, const Progression& progression = {});
    // Favourite `i`'s configuration applied to the target (one write); an unassigned slot does nothing.
    Resultat ouvrirFavori(std::size_t i, const Progression& progression = {});
    // The title typed for a save is kept even when the save is then cancelled.
    Resultat retenirTitre(const std::string& titre);
    // The configuration file at `chemin` (".cfg" added when it has none) under `titre`, and the
    // target's movies renamed to match.
    Resultat enregistrerSous(const std::string& chemin, const std::string& titre,
                             const Progression& progression = {});
    // An import file: the main catalogue's flags and its title, written to the target, then the
    // configuration file beside the import file. When that last step fails the target already
    // holds the import: the result says both.
    Resultat importer(const std::string& chemin, const Progression& progression = {});
    // The configuration report written in the installation folder; `chemin` names it.
    Resultat ecrireRapport() const;

    // A new target chosen by the user (the folder as the chooser gives it), then its activation file.
    Resultat changerCible(const std::string& dossierChoisi);
    // The installation itself as target again.
    Resultat modeLocal();

    // The favourites list file read again, each slot's title from its configuration file.
    Resultat rechargerFavoris();
    // Saves the five slots to the list file; they become the session's.
    Resultat enregistrerFavoris(const Favoris& favoris);

    // A configuration file read as a value, nothing changed: what the command line applies.
    ResultatAvec<Configuration> lireConfigurationFichier(const std::string& chemin) const;
    // The same, refused before anything is written when the file is not a configuration (a movie,
    // an activation file, no page named: examinerConfiguration) with "Configuration refusée" and
    // the reason in `cause`: what the command line applies. (session_examen.cpp)
    ResultatAvec<Configuration> lireConfigurationVerifiee(const std::string& chemin) const;
    // What a configuration file, or favourite `i`'s, turns out to be, nothing changed: the window
    // asks before applying one that names no page. A file that cannot be read fails as
    // lireConfigurationFichier does; an unassigned slot is an empty examination.
    ResultatAvec<ExamenConfiguration> examinerConfigurationFichier(const std::string& chemin) const;
    ResultatAvec<ExamenConfiguration> examinerFavori(std::size_t i) const;

    // The commands that changed the configuration in effect on this target, to undo and redo.
    // Start-up, a change of target and local mode start a new one.
    const Historique& historique() const { return historique_; }
    // The last step undone: the configuration before it, written as any command writes it. When
    // the activation file no longer holds what the step wrote, nothing is done and the result
    // says `modifieeDepuis`, unless `forcer`. A write the target refuses changes nothing, the
    // history included.
    Resultat annuler(bool forcer = false, const Progression& progression = {});
    // The last step undone done again, under the same rules.
    Resultat retablir(bool forcer = false, const Progression& progression = {});

    // The pages the page list shows whose title holds every word of `texte`, case and accents
    // ignored, the catalogue of tab `ongletOuvert` first.
    std::vector<PageTrouvee> rechercherPages(std::string_view texte, int ongletOuvert) const {
        return index_.chercher(texte, ongletOuvert);
    }

    // The room: its stations and its jobs (session/salle_session.hpp).
    SalleSession& salle() { return *salle_; }
    const SalleSession& salle() const { return *salle_; }

    // The drawing standard the courseware shows by default and whether learners may switch it, as
    // "norme.ini" gave them at start-up (a file that cannot be read leaves them empty); the previews
    // show it. Only changerNorme changes it: the file written, then the value.
    const ValeursNorme& norme() const { return norme_; }
    Resultat changerNorme(const ValeursNorme& valeurs);

    // The scenario being edited, one for the whole run, and its files in the target's folder. Each
    // command tells `scenarioChange` when it changed the name or the steps, even when it fails.
    const Scenario& scenario() const { return scenario_; }
    // The name typed, then its file read: the steps are replaced only by a file read to its end,
    // otherwise "Imposible d'ouvrir le fichier".
    Resultat ouvrirScenario(const std::string& nom);
    // The steps written under the scenario's name; an empty scenario is the warning "Enregistrement
    // impossible : scénario vide", a failed write "Erreur à l'écriture." with the reason in `cause`.
    // Either way the name goes back to "Nouveau scénario".
    Resultat enregistrerScenario();
    // The same under the name typed, which becomes the scenario's first.
    Resultat enregistrerScenarioSous(const std::string& nom);
    Resultat viderScenario();
    // Page `p` appended at the frame the preview shows (0-based); a full scenario is a warning.
    Resultat ajouterVisu(const page& p, int imageAffichee);
    Resultat retirerVisu(std::size_t position);
    // The steps at `position` and `position + ecart` exchange their places; nothing when either is missing.
    Resultat deplacerVisu(std::size_t position, int ecart);
    // The movie that shows step `position`, under the name it has on disk.
    std::string filmVisu(std::size_t position) const;

private:
    // Why the gate refuses a command, or success.
    Resultat autoriserPorte() const;
    // Runs `commande` as one transaction: on any failure the configuration, the target and the
    // favourites are what they were, and the failure's French text is the result.
    Resultat transaction(const std::function<void(Resultat&)>& commande);
    // Writes the configuration in effect to the target's activation file and renames its movies.
    RapportActivation ecrireCible(const Progression& progression);
    // Runs `modification` on the flags and the title, then writes the target. `modification`
    // returns the name the history keeps the step under; an empty name keeps no step.
    Resultat changerPuisEcrire(const std::function<std::string()>& modification,
                               const Progression& progression);
    // Undo (`arriere`) or redo: the step's other configuration written, then the step moved.
    Resultat parcourirHistorique(bool arriere, bool forcer, const Progression& progression);
    // The target's activation file reads as `ecrite` would once written.
    bool activationContient(const Configuration& ecrite) const;
    // A preset applied to every listed page under its title, then the write.
    Resultat appliquerPreset(void (*preset)(Catalogues&), const char* titre, const Progression& progression);
    // A configuration file made the one in effect and written to the target; an unreadable file
    // changes nothing.
    Resultat appliquerFichier(const std::string& chemin, const Progression& progression);
    // A new target, or start-up: its history starts empty.
    void nouvelleCible(std::string cible);
    void notifier(unsigned changements);
    chapitre* chapitreDe(int onglet, std::size_t chapitre);
    // A change of the scenario, told to the followers.
    Resultat scenarioModifie();

    Installation installation_;
    Catalogues cats_; // the pages' flags are the configuration in effect; only this class writes them
    std::string titre_;
    std::string cible_;
    Favoris favoris_{};
    bool lectureSeule_ = true;
    bool porteOuverte_ = false;
    bool motDePasseParDefaut_ = false;
    std::optional<std::string> motDePasse_; // the line in effect for this run, once read
    bool scenarioDisponible_ = false;
    Historique historique_;
    IndexRecherche index_; // built once the catalogues are read
    ValeursNorme norme_;
    Scenario scenario_;
    std::map<int, Suivi> suivis_;
    int prochainJeton_ = 0;
    // Last, so that a job of the room ends before the catalogues it reads go.
    std::unique_ptr<SalleSession> salle_;
};

} // namespace brv
