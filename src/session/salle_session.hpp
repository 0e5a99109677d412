#pragma once

#include "salle/postes.hpp"
#include "session/resultat.hpp"

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brv {

class Session;

// One folder a job of the room works on: a station of the list, or the session's target.
struct PosteTraite {
    // The main window's target rather than a station of the list.
    static constexpr std::size_t cible = std::numeric_limits<std::size_t>::max();
    std::string nom, dossier;
    std::size_t poste = cible; // its index in SalleSession::postes()
    bool operator==(const PosteTraite&) const = default;
};

// Following a job of the room. Every call comes from the job's own threads: a window queues
// them to its thread.
struct SuiviTravailSalle {
    std::function<void(const PosteTraite&)> debut;
    // A station done (or failed), with its state in a few words for the room window.
    std::function<void(const PosteTraite&, const std::string& etat)> fin;
    // Last, once: the summary, and the state of each station the stop left undone.
    std::function<void(const std::string& resume, const std::vector<std::pair<PosteTraite, std::string>>&)>
        termine;
};

// The room, owned by the session: the stations read from the installation's stations file and
// saved through it, and the room's jobs (apply the configuration in effect, check, repair), one
// at a time on a thread of their own. The list changes only between jobs, so that what a job
// reports always names the station it worked on.
class SalleSession {
public:
    explicit SalleSession(Session& session) : session_(session) {}
    // A job under way finishes the stations it started and starts no other.
    ~SalleSession();
    SalleSession(const SalleSession&) = delete;
    SalleSession& operator=(const SalleSession&) = delete;

    const std::vector<Poste>& postes() const { return postes_; }

    // The stations file read again; its skipped lines' French remarks in `remarques`. A file that
    // cannot be read leaves the list as it was.
    Resultat charger(std::vector<std::string>& remarques);
    // Refuses a folder the list already holds (memePoste), in French, naming it as given.
    Resultat accepterDossier(const std::string& dossier) const;
    // Each change is saved whole to the stations file first, then kept; a refused save keeps
    // the list.
    Resultat ajouter(const std::string& nom, const std::string& dossier);
    Resultat retirer(std::size_t poste);
    Resultat renommer(std::size_t poste, const std::string& nom);

    // The configuration in effect, as it is now, written to stations `choisis` (indexes in
    // postes(); one folder is worked on once, whatever the indexes).
    Resultat appliquer(const std::vector<std::size_t>& choisis, SuiviTravailSalle suivi);
    // Checks stations `choisis`; what a repair would rename is kept for reparer().
    Resultat verifier(const std::vector<std::size_t>& choisis, SuiviTravailSalle suivi);
    // Checks the session's target, named "Cible (<label>)".
    Resultat verifierCible(SuiviTravailSalle suivi);
    // Repairs what the last check found to rename.
    Resultat reparer(SuiviTravailSalle suivi);
    // What the last check found that a repair would rename.
    std::vector<PosteTraite> aReparer() const;

    // The job under way starts no other station; those started run to their end.
    void arreter() { arret_ = true; }
    // A job was started and has not told its end yet.
    bool occupee() const { return travail_.joinable() && !fini_; }
    // Waits for the job under way to end.
    void attendre();
    // The folders the job under way works on, in order, or those of the last job.
    const std::vector<PosteTraite>& traites() const { return traites_; }

private:
    Resultat refuserPendantTravail() const;
    Resultat enregistrer(std::vector<Poste> postes);
    std::vector<PosteTraite> choisir(const std::vector<std::size_t>& choisis) const;
    Resultat controler(std::vector<PosteTraite> postes, bool reparer, SuiviTravailSalle suivi);
    // What a job tells at its end.
    struct FinTravail {
        std::string resume;
        std::vector<std::pair<PosteTraite, std::string>> nonTraites;
    };
    using Travail = std::function<FinTravail(const std::vector<PosteTraite>&, const SuiviTravailSalle&)>;
    // Starts `travail` on the job's thread; a failure it throws ends the job with "Échec : ...".
    Resultat lancer(std::vector<PosteTraite> postes, SuiviTravailSalle suivi, Travail travail);

    Session& session_; // its catalogues outlive every job: the job ends before the session goes
    std::vector<Poste> postes_;
    std::vector<PosteTraite> traites_;
    mutable std::mutex mutexReparer_;
    std::vector<PosteTraite> aReparer_; // set by the job's thread at its end
    std::atomic<bool> arret_{false};
    std::atomic<bool> fini_{true};
    std::jthread travail_;
};

} // namespace brv
