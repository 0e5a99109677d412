#include "session/salle_session.hpp"

#include "common/chemins.hpp"
#include "common/noms_installation.hpp"
#include "salle/application_salle.hpp"
#include "salle/controle_salle.hpp"
#include "salle/meme_poste.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

#include <memory>
#include <set>

namespace brv {
namespace {

Resultat echec(std::string texte) {
    Resultat r;
    r.echec = std::move(texte);
    return r;
}

std::unique_ptr<SystemeFichiers> systemeReel() {
    return std::make_unique<SystemeFichiersReel>();
}

std::vector<std::string> dossiersDe(const std::vector<PosteTraite>& postes) {
    std::vector<std::string> dossiers;
    for (const auto& p : postes)
        dossiers.push_back(p.dossier);
    return dossiers;
}

// The pool's follow-up of a job, told to the job's follower by station.
template <class Resultat, class Etat>
SuiviPostes<Resultat> suiviPostes(const std::vector<PosteTraite>& postes, const SuiviTravailSalle& suivi,
                                  const std::atomic<bool>& arret, Etat etat) {
    SuiviPostes<Resultat> s;
    s.arret = &arret;
    if (suivi.debut) s.debut = [&](std::size_t i) { suivi.debut(postes[i]); };
    if (suivi.fin) s.fin = [&, etat](std::size_t i, const Resultat& r) { suivi.fin(postes[i], etat(r)); };
    return s;
}

} // namespace

// The room is made here, where it is known, and goes first: its job reads the session's catalogues.
Session::Session(Installation installation)
    : installation_(std::move(installation)), salle_(std::make_unique<SalleSession>(*this)) {}
Session::~Session() = default;

SalleSession::~SalleSession() {
    // Stations under way run to their end, so that none is left half-written; no other starts.
    arret_ = true;
    attendre();
}

void SalleSession::attendre() {
    if (travail_.joinable()) travail_.join();
}

std::vector<PosteTraite> SalleSession::aReparer() const {
    const std::lock_guard verrou(mutexReparer_);
    return aReparer_;
}

Resultat SalleSession::refuserPendantTravail() const {
    // A job reports stations by their place in the list: the list waits for its end.
    return occupee() ? echec(textes_session::salleOccupee) : Resultat{};
}

Resultat SalleSession::charger(std::vector<std::string>& remarques) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    try {
        auto liste = chargerPostes(session_.installation().chemin(nomFichierPostes));
        postes_ = std::move(liste.postes);
        remarques = std::move(liste.remarques);
    } catch (...) {
        return echec(texteEchecEnCours());
    }
    return {};
}

Resultat SalleSession::accepterDossier(const std::string& dossier) const {
    const std::string cle = clePoste(dossier);
    for (const auto& p : postes_)
        if (clePoste(p.dossier) == cle) return echec(textes_session::dossierDejaListe + dossier);
    return {};
}

Resultat SalleSession::enregistrer(std::vector<Poste> postes) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    if (auto refus = session_.autoriserEcriture(); !refus.reussi()) return refus;
    try {
        enregistrerPostes(session_.installation().chemin(nomFichierPostes), postes);
        postes_ = std::move(postes);
    } catch (...) {
        return echec(texteEchecEnCours());
    }
    return {};
}

Resultat SalleSession::ajouter(const std::string& nom, const std::string& dossier) {
    if (auto refus = accepterDossier(dossier); !refus.reussi()) return refus;
    auto postes = postes_;
    postes.push_back({nom, dossier});
    return enregistrer(std::move(postes));
}

Resultat SalleSession::retirer(std::size_t poste) {
    if (poste >= postes_.size()) return {};
    auto postes = postes_;
    postes.erase(postes.begin() + static_cast<std::ptrdiff_t>(poste));
    return enregistrer(std::move(postes));
}

Resultat SalleSession::renommer(std::size_t poste, const std::string& nom) {
    if (poste >= postes_.size()) return {};
    auto postes = postes_;
    postes[poste].nom = nom;
    return enregistrer(std::move(postes));
}

std::vector<PosteTraite> SalleSession::choisir(const std::vector<std::size_t>& choisis) const {
    // The list holds no station twice (its reading and every addition refuse it): only an index
    // given twice is left out.
    std::vector<PosteTraite> postes;
    std::set<std::size_t> vus;
    for (const std::size_t i : choisis)
        if (i < postes_.size() && vus.insert(i).second)
            postes.push_back({postes_[i].nom, postes_[i].dossier, i});
    return postes;
}

Resultat SalleSession::appliquer(const std::vector<std::size_t>& choisis, SuiviTravailSalle suivi) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    // A catalogue read in part would disable every page it lost on every station.
    if (auto refus = session_.autoriserEcriture(); !refus.reussi()) return refus;
    // The configuration in effect when the user asked: the main window may change it meanwhile.
    return lancer(choisir(choisis), std::move(suivi),
                  [this, &cats = session_.catalogues(), configuration = session_.configuration()](
                      const std::vector<PosteTraite>& postes, const SuiviTravailSalle& suivi) {
                      const auto resultats = appliquerAuxPostes(
                          dossiersDe(postes), cats, configuration, &systemeReel, nbFilsSalle,
                          suiviPostes<ResultatPoste>(postes, suivi, arret_, &etatPoste));
                      FinTravail fin;
                      std::vector<std::string> noms;
                      for (std::size_t i = 0; i < postes.size(); ++i) {
                          noms.push_back(postes[i].nom);
                          if (resultats[i].etat == ResultatPoste::Etat::NonTraite)
                              fin.nonTraites.emplace_back(postes[i], etatPoste(resultats[i]));
                      }
                      fin.resume = resumeSalle(noms, resultats);
                      return fin;
                  });
}

Resultat SalleSession::verifier(const std::vector<std::size_t>& choisis, SuiviTravailSalle suivi) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    return controler(choisir(choisis), false, std::move(suivi));
}

Resultat SalleSession::verifierCible(SuiviTravailSalle suivi) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    std::string dossier = session_.cible();
    if (!dossier.empty() && dossier.back() == separateur) dossier.pop_back();
    return controler({{"Cible (" + session_.libelleCible() + ")", dossier}}, false, std::move(suivi));
}

Resultat SalleSession::reparer(SuiviTravailSalle suivi) {
    if (auto refus = refuserPendantTravail(); !refus.reussi()) return refus;
    // A repair renames movies: not from catalogues read in part.
    if (auto refus = session_.autoriserEcriture(); !refus.reussi()) return refus;
    auto postes = aReparer();
    if (postes.empty()) return {};
    return controler(std::move(postes), true, std::move(suivi));
}

Resultat SalleSession::controler(std::vector<PosteTraite> postes, bool reparer, SuiviTravailSalle suivi) {
    return lancer(std::move(postes), std::move(suivi),
                  [this, reparer, &cats = session_.catalogues()](const std::vector<PosteTraite>& postes,
                                                                 const SuiviTravailSalle& suivi) {
                      const auto resultats = controlerPostes(
                          dossiersDe(postes), cats, reparer, &systemeReel, nbFilsSalle,
                          suiviPostes<ControlePoste>(postes, suivi, arret_,
                                                     [](const ControlePoste& c) { return c.court; }));
                      FinTravail fin;
                      std::vector<PosteTraite> aRenommer;
                      for (std::size_t i = 0; i < postes.size(); ++i) {
                          fin.resume += postes[i].nom + " : " +
                                        (resultats[i].traite ? resultats[i].ligne
                                                             : std::string("non traité (arrêt demandé)")) +
                                        "\n";
                          if (resultats[i].aRenommer) aRenommer.push_back(postes[i]);
                      }
                      const std::lock_guard verrou(mutexReparer_);
                      aReparer_ = std::move(aRenommer);
                      return fin;
                  });
}

Resultat SalleSession::lancer(std::vector<PosteTraite> postes, SuiviTravailSalle suivi, Travail travail) {
    attendre(); // the previous job has told its end
    arret_ = false;
    fini_ = false;
    {
        const std::lock_guard verrou(mutexReparer_);
        aReparer_.clear();
    }
    traites_ = postes;
    try {
        travail_ = std::jthread([this, postes = std::move(postes), suivi = std::move(suivi),
                                 travail = std::move(travail)]() noexcept {
            // Nothing that goes wrong in the room's work may end the program.
            FinTravail fin;
            try {
                fin = travail(postes, suivi);
            } catch (...) {
                try {
                    fin = {"Échec : " + texteEchecEnCours(), {}};
                } catch (...) {
                }
            }
            fini_ = true;
            try {
                if (suivi.termine) suivi.termine(fin.resume, fin.nonTraites);
            } catch (...) {
                // The follower could not be told (no memory left): the job has ended all the same.
            }
        });
    } catch (...) {
        // The system would not start the job: nothing was done, and the result says why.
        fini_ = true;
        return echec(texteEchecEnCours());
    }
    return {};
}

} // namespace brv
