#include "salle/application_salle.hpp"

#include "activation/activation.hpp"
#include "common/chemins.hpp"
#include "common/enumeration.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "config/cible.hpp"

#include <cerrno>
#include <new>
#include <system_error>
#include <thread>

namespace brv {

namespace {

// One station applied, or only looked at (`simuler`) by the same plan: the same checks of the
// folder, the same failures with their cause.
ResultatPoste traiterPoste(const std::string& dossier, const Catalogues& cats,
                           const Configuration& configuration, SystemeFichiers& fs, bool simuler) {
    ResultatPoste r;
    r.simulation = simuler;
    try {
        // A vanished share is told as such rather than as a missing activation file.
        if (auto raison = dossierInaccessible(dossier)) throw ErreurInjoignable(*raison);
        const std::string cible = cheminCibleDe(dossier);
        const std::string activation = cible + nomActivationParDefaut;
        r.rapport = simuler ? simulerActivation(activation, cible, cats, configuration, fs)
                            : ecrireListeEtAppliquer(activation, cible, cats, configuration, false, fs);
        r.etat = ResultatPoste::Etat::Fait;
    } catch (...) {
        r.etat = ResultatPoste::Etat::Echec;
        r.message = texteEchecEnCours();
        r.cause = causeEchecEnCours();
    }
    return r;
}

std::vector<ResultatPoste> traiterPostes(const std::vector<std::string>& dossiers, const Catalogues& cats,
                                         const Configuration& configuration,
                                         const FabriqueSystemeFichiers& fabrique, std::size_t nbFils,
                                         const SuiviSalle& suivi, bool simuler) {
    return traiterPostes(
        dossiers.size(), fabrique, nbFils, suivi,
        [&](std::size_t i, SystemeFichiers& fs) {
            return traiterPoste(dossiers[i], cats, configuration, fs, simuler);
        },
        [simuler](const std::string& texte) {
            ResultatPoste r;
            r.simulation = simuler;
            r.etat = ResultatPoste::Etat::Echec;
            r.message = texte;
            return r;
        });
}

} // namespace

ResultatPoste appliquerAuPoste(const std::string& dossier, const Catalogues& cats,
                               const Configuration& configuration, SystemeFichiers& fs) {
    return traiterPoste(dossier, cats, configuration, fs, false);
}

ResultatPoste simulerAuPoste(const std::string& dossier, const Catalogues& cats,
                             const Configuration& configuration, SystemeFichiers& fs) {
    return traiterPoste(dossier, cats, configuration, fs, true);
}

// A missing path, or a plain file in its place, gives "Dossier introuvable". Other errors, such as
// a refused access, keep their own system text so that the user can tell them apart.
std::optional<std::string> dossierInaccessible(const std::string& dossier) {
    std::error_code ec;
    if (std::filesystem::is_directory(cheminSimple(dossier), ec)) return std::nullopt;
    if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR) return texteErreurES(ec.value());
    return std::string("Dossier introuvable");
}

// Rethrows the current exception to sort it by type. Outside a catch block there is nothing to
// rethrow and the program would terminate. Derived types must stay ahead of std::exception, which
// would otherwise catch them first.
std::string texteEchecEnCours() {
    try {
        throw;
    } catch (const Erreur& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return "Mémoire insuffisante";
    } catch (const std::system_error& e) {
        // Only these two categories hold system error numbers. Code 1 of the iostream category,
        // for one, has nothing to do with errno 1, so it keeps its own message.
        return e.code().category() == std::generic_category() || e.code().category() == std::system_category()
                   ? texteErreurES(e.code().value())
                   : "Erreur inattendue : " + std::string(e.what());
    } catch (const std::exception& e) {
        return "Erreur inattendue : " + std::string(e.what());
    } catch (...) {
        return "Erreur inattendue";
    }
}

CauseEchec causeEchecEnCours() {
    try {
        throw;
    } catch (const ErreurInjoignable&) {
        return CauseEchec::injoignable;
    } catch (const ErreurOccupe&) {
        return CauseEchec::occupe;
    } catch (...) {
        return CauseEchec::autre;
    }
}

void executerEnParallele(std::size_t n, std::size_t nbFils, const std::atomic<bool>* arret,
                         const std::function<void(std::size_t)>& tache, const EchecTache& echec) {
    // Shared by all threads: fetch_add gives each index to one thread only, so a slow station
    // holds up just the thread working on it.
    std::atomic<std::size_t> suivant{0};
    auto travail = [&]() noexcept {
        for (;;) {
            // Tested before an index is taken, so an index once taken is always run, and those
            // left after a stop keep their initial result.
            if (arret && arret->load()) return;
            const std::size_t i = suivant.fetch_add(1);
            if (i >= n) return;
            try {
                tache(i);
            } catch (...) {
                try {
                    echec(i, texteEchecEnCours());
                } catch (...) {
                    // Not even the failure could be recorded (no memory left): the station stays
                    // "not done", which its caller reports.
                }
            }
        }
    };
    // 20 threads asked for 3 stations give 3, the calling one included. The minimum of 1 keeps
    // nbFils - 1 from wrapping around when n or nbFils is 0.
    nbFils = std::max<std::size_t>(1, std::min(nbFils, n));
    // Declared after the counter and the lambda the threads use, so it is destroyed first: its
    // destructor joins them while both still exist, and the function returns only when all work is
    // over.
    std::vector<std::jthread> fils;
    try {
        fils.reserve(nbFils - 1);
        for (std::size_t k = 1; k < nbFils; ++k)
            fils.emplace_back(travail);
    } catch (...) {
        // Fewer threads than asked (a memory or thread limit): those that started share the work.
    }
    travail(); // the calling thread takes its share
}

std::vector<ResultatPoste> appliquerAuxPostes(const std::vector<std::string>& dossiers,
                                              const Catalogues& cats, const Configuration& configuration,
                                              const FabriqueSystemeFichiers& fabrique, std::size_t nbFils,
                                              const SuiviSalle& suivi) {
    return traiterPostes(dossiers, cats, configuration, fabrique, nbFils, suivi, false);
}

std::vector<ResultatPoste> simulerAuxPostes(const std::vector<std::string>& dossiers, const Catalogues& cats,
                                            const Configuration& configuration,
                                            const FabriqueSystemeFichiers& fabrique, std::size_t nbFils) {
    return traiterPostes(dossiers, cats, configuration, fabrique, nbFils, SuiviSalle{}, true);
}

std::string texteSimulation(const RapportActivation& prevu) {
    std::string t;
    if (prevu.activationModifiee) t = "fichier d'activation modifié";
    if (!prevu.renommes.vide())
        t += (t.empty() ? "" : ", ") + std::to_string(prevu.renommes.nombre) + " film(s) à renommer (" +
             enumererBorne(
                 prevu.renommes.noms, [](const std::string& n) { return n; }, ", ", premiersNoms, " ",
                 prevu.renommes.nombre) +
             ")";
    if (t.empty()) t = "rien à changer";
    if (const auto n = prevu.nonRenommes.size(); n > 0) {
        t += " ; " + std::to_string(n) + " film(s) ne pourraient pas être renommés (" +
             enumererBorne(
                 prevu.nonRenommes, [](const FilmNonRenomme& f) { return f.fichier + " (" + f.raison + ")"; },
                 ", ") +
             ")";
    }
    return t;
}

std::string lignePoste(const std::string& nom, const ResultatPoste& resultat) {
    return nom + " : " + texteResultatPoste(resultat);
}

namespace {

// What a write had to tell, on the station's line.
std::string avisDe(const RapportActivation& rapport) {
    std::string t;
    for (const auto& a : rapport.avis)
        t += (t.empty() ? "" : " ; ") + a;
    return t;
}

} // namespace

std::string texteResultatPoste(const ResultatPoste& resultat) {
    switch (resultat.etat) {
    case ResultatPoste::Etat::Fait: {
        if (resultat.simulation) return "simulation : " + texteSimulation(resultat.rapport);
        const std::string avis = avisDe(resultat.rapport);
        // Never "appliquée" on a station that went away or that another writer changed meanwhile:
        // written in part, it says so alone.
        const std::string avant = avis.empty() ? avis : avis + " ; ";
        if (resultat.rapport.injoignable) return avant + texteInjoignable(resultat.rapport);
        if (resultat.rapport.incoherent) return avant + texteIncoherent;
        std::string t = resultat.inchangee() ? "configuration inchangée" : "configuration appliquée";
        if (!avis.empty()) t += " ; " + avis;
        const auto& nr = resultat.rapport.nonRenommes;
        if (!nr.empty()) {
            t += ", mais " + std::to_string(nr.size()) + " film(s) n'ont pas pu être renommés : " +
                 enumererBorne(
                     nr, [](const FilmNonRenomme& f) { return "« " + f.fichier + " » (" + f.raison + ")"; },
                     ", ");
        }
        const auto& m = resultat.rapport.manquants;
        if (!m.empty()) {
            t += (nr.empty() ? ", mais " : " ; ") + std::to_string(m.size()) + " page(s) sans film : " +
                 enumererBorne(
                     m, [](const std::string& f) { return "« " + f + " »"; }, ", ");
        }
        return t;
    }
    case ResultatPoste::Etat::Echec: {
        const std::string avis = avisDe(resultat.rapport);
        return (avis.empty() ? avis : avis + " ; ") + "échec, " + resultat.message;
    }
    case ResultatPoste::Etat::NonTraite:
        break;
    }
    return "non traité (arrêt demandé)";
}

std::string etatPoste(const ResultatPoste& r) {
    switch (r.etat) {
    case ResultatPoste::Etat::Fait:
        if (r.rapport.injoignable)
            return "Injoignable, " + std::to_string(r.rapport.nonFaits) + " film(s) non renommé(s)";
        if (r.rapport.incoherent) return "Modifié par une autre écriture";
        if (!r.rapport.nonRenommes.empty())
            return "Fait, " + std::to_string(r.rapport.nonRenommes.size()) + " film(s) non renommé(s)";
        if (!r.rapport.manquants.empty())
            return "Fait, " + std::to_string(r.rapport.manquants.size()) + " page(s) sans film";
        return "Fait";
    case ResultatPoste::Etat::Echec:
        return "Échec : " + r.message;
    case ResultatPoste::Etat::NonTraite:
        break;
    }
    return "Non traité (arrêt demandé)";
}

// The count uses reussi(), so a station written with a movie left unrenamed has its line but is
// not counted: with one such among three, the last line says 2 out of 3.
std::string resumeSalle(const std::vector<std::string>& noms, const std::vector<ResultatPoste>& resultats) {
    std::string texte;
    std::size_t faits = 0;
    for (std::size_t i = 0; i < resultats.size() && i < noms.size(); ++i) {
        faits += resultats[i].reussi();
        texte += lignePoste(noms[i], resultats[i]) + "\n";
    }
    texte += std::to_string(faits) + " poste(s) sur " + std::to_string(resultats.size()) + " configuré(s)\n";
    return texte;
}

} // namespace brv
