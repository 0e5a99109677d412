#include "salle/verification.hpp"

#include "activation/activation.hpp"
#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/enumeration.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "common/limite_silence.hpp"
#include "common/noms_installation.hpp"
#include "common/verrou.hpp"
#include "config/cible.hpp"
#include "salle/application_salle.hpp"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>

namespace brv {
namespace {

// What a check keeps of one folder. Names are held once and looked up through views, so that a
// check of a large catalogue costs little beside the catalogue it shares with the others.
struct Dossier {
    NomsDossier noms;
    std::unordered_set<std::string_view> nommes; // movie base names that pages name, as the folder compares
    std::string prefixe;                         // the catalogue's text for this folder, "\" at the end
};

// The courseware's own movies next to the pages, which no page names.
const std::set<std::string> filmsDuProgramme = {nomFilmGarde, nomFilmScenario};

} // namespace

std::string texteEcart(const Ecart& e) {
    switch (e.type) {
    case Ecart::Type::DesactiveEnSwf:
        return "page « " + e.nom + " » désactivée mais son film est en .swf";
    case Ecart::Type::ActiveEnSwx:
        return "page « " + e.nom + " » activée mais son film est en .swx";
    case Ecart::Type::DeuxNoms:
        return "film « " + e.nom + " » présent en .swf et en .swx";
    }
    return {};
}

namespace {

// The check, given the activation file already read: the catalogues are only read over, never
// copied, so that checking many stations at once shares them.
Verification comparer(const std::string& cible, const Catalogues& cats, const ListePages& liste,
                      SystemeFichiers& fs) {
    Verification v;
    v.titre = liste.titre;
    v.activationLue = true;
    const std::unordered_set<std::string_view> interdites(liste.lignes.begin(), liste.lignes.end());

    std::map<std::filesystem::path, Dossier> dossiers;
    auto dossierDe = [&](const std::filesystem::path& chemin, const std::string& fichier) -> Dossier& {
        auto [it, nouveau] = dossiers.try_emplace(chemin);
        Dossier& d = it->second;
        if (!nouveau) return d;
        const auto barre = fichier.rfind('\\');
        d.prefixe = barre == std::string::npos ? std::string() : fichier.substr(0, barre + 1);
        d.noms = NomsDossier::lister(fs, chemin);
        if (!d.noms.lisible()) {
            // A station gone is told as such, not as every page of its folders without a movie.
            if (const auto raison = posteParti(fs, cheminSimple(cible)))
                throw ErreurInjoignable("poste injoignable (" + *raison + ")");
            v.remarques.dossiersIllisibles.push_back(d.prefixe.empty() ? "." : d.prefixe);
        }
        return d;
    };

    std::unordered_set<std::string_view> vus;
    std::vector<std::string> sansFilm;
    cats.pourChaquePage([&](const page& p) {
        if (!vus.insert(p.fichier).second) return; // one verdict for a fichier listed twice
        const bool active = !interdites.contains(p.fichier);
        const auto chemin = cheminFichier(cible, p.fichier);
        Dossier& d = dossierDe(chemin.parent_path(), p.fichier);
        if (!d.noms.lisible()) return;
        const std::string nom = texteDe(chemin.filename());
        // The base name is the end of the catalogue's own text, which outlives the check.
        const std::string_view fin =
            std::string_view(p.fichier).substr(p.fichier.size() - std::min(p.fichier.size(), nom.size()));
        d.nommes.insert(fin == nom && !d.noms.ignoreCasse() ? fin : d.noms.garder(nom));
        const bool swf = d.noms.contient(nomFilm(nom, 1));
        const bool swx = d.noms.contient(nomFilm(nom, 0));
        if (swf && swx)
            v.ecarts.push_back({Ecart::Type::DeuxNoms, p.fichier});
        else if (!swf && !swx)
            sansFilm.push_back(p.fichier);
        else if (active && swx)
            v.ecarts.push_back({Ecart::Type::ActiveEnSwx, p.fichier});
        else if (!active && swf)
            v.ecarts.push_back({Ecart::Type::DesactiveEnSwf, p.fichier});
    });

    v.remarques.sansFilm = regrouperSansFilm(sansFilm, cats);
    // Lines after the title that name no page (a pack removed since, a page renamed); blank lines
    // are how short files end and say nothing.
    {
        std::set<std::string_view> vues;
        for (const auto& l : liste.lignes)
            if (!l.empty() && !vus.contains(l) && vues.insert(l).second)
                v.remarques.lignesInconnues.push_back(l);
    }

    for (const auto& [chemin, d] : dossiers) {
        std::set<std::string> orphelins;
        for (const auto& n : d.noms.noms()) {
            if (!estNomFilm(n)) continue;
            if (d.prefixe.empty() && filmsDuProgramme.contains(n)) continue;
            if (!d.nommes.contains(d.noms.cle(fichierDuFilm(n)))) orphelins.insert(d.prefixe + n);
        }
        v.remarques.filmsSansPage.insert(v.remarques.filmsSansPage.end(), orphelins.begin(), orphelins.end());
    }
    return v;
}

// The activation file read once, or the check that says why it could not be.
// A replacement of it that was cut is finished first: under the repair's own lock when it holds
// one (`sousVerrou`), otherwise under a lock taken for that alone.
std::optional<ListePages> lireActivation(const std::string& cible, Verification& v, bool sousVerrou = false) {
    const std::string chemin = cible + nomActivationParDefaut;
    try {
        if (sousVerrou) {
            if (terminerRemplacement(cheminSimple(chemin)))
                v.remarques.avis.push_back(texteRemplacementTermine);
            return lireListePages(chemin);
        }
        return lireListePagesPoste(chemin, cible, &v.remarques.avis);
    } catch (const ErreurOccupe& e) {
        v.erreur = e.what();
        v.cause = CauseEchec::occupe;
        return std::nullopt;
    } catch (const std::exception& e) {
        v.erreur = "Fichier d'activation illisible : " + std::string(e.what());
        return std::nullopt;
    }
}

// The check of a station whose activation file was read, keeping what reading it had to tell
// (`avis`); a station that went away meanwhile gives the check that says so.
Verification comparerOuInjoignable(const std::string& cible, const Catalogues& cats, const ListePages& liste,
                                   SystemeFichiers& fs, std::vector<std::string> avis = {}) {
    Verification v;
    try {
        v = comparer(cible, cats, liste, fs);
    } catch (const ErreurInjoignable& e) {
        v.erreur = e.what();
        v.cause = CauseEchec::injoignable;
    }
    v.remarques.avis = std::move(avis);
    return v;
}

// The renames a repair carries out: the store's own renaming, on the flags the activation file
// gives. It renames only a movie whose wanted name is free, so nothing is ever replaced or deleted.
PlanRenommage planReparation(const std::string& cible, const Catalogues& cats, const ListePages& liste,
                             SystemeFichiers& fs) {
    const std::unordered_set<std::string_view> interdites(liste.lignes.begin(), liste.lignes.end());
    Renommeur renommeur(fs);
    cats.pourChaquePage([&](const page& p) {
        renommeur.planifierPage(cible, p.fichier, interdites.contains(p.fichier) ? 0 : 1);
    });
    return renommeur.plan();
}

// The folder can be worked on; otherwise `v` says why, and that it could not be reached.
bool atteindre(const std::string& dossier, Verification& v) {
    auto raison = dossierInaccessible(dossier);
    if (!raison) return true;
    v.erreur = *raison;
    v.cause = CauseEchec::injoignable;
    return false;
}

} // namespace

bool resteARenommer(const Verification& v) {
    return std::any_of(v.ecarts.begin(), v.ecarts.end(), [](const Ecart& e) { return e.aRenommer(); });
}

Verification verifierInstallation(const std::string& dossier, const Catalogues& cats, SystemeFichiers& fs) {
    const LimiteSilence limite;
    Verification v;
    if (!atteindre(dossier, v)) return v;
    const std::string cible = cheminCibleDe(dossier);
    const auto liste = lireActivation(cible, v);
    if (!liste) return v;
    v = comparerOuInjoignable(cible, cats, *liste, fs, std::move(v.remarques.avis));
    return v;
}

Reparation reparerInstallation(const std::string& dossier, const Catalogues& cats, SystemeFichiers& fs) {
    const LimiteSilence limite;
    Reparation r;
    if (!atteindre(dossier, r.avant)) return r;
    const std::string cible = cheminCibleDe(dossier);
    // A repair renames: it is a writer of the installation like any other.
    std::optional<VerrouInstallation> verrou;
    try {
        verrou.emplace(cheminSimple(cible));
    } catch (const std::exception& e) {
        r.avant.erreur = e.what();
        r.avant.cause = causeEchecEnCours();
        return r;
    }
    const auto liste = lireActivation(cible, r.avant, true);
    if (!liste) return r;
    r.avant = comparerOuInjoignable(cible, cats, *liste, fs, std::move(r.avant.remarques.avis));
    if (!r.avant.activationLue) return r;
    if (resteARenommer(r.avant)) {
        try {
            r.rapport = executerPlan(planReparation(cible, cats, *liste, fs), fs);
        } catch (const ErreurInjoignable& e) {
            r.rapport.injoignable = true;
            r.rapport.raisonInjoignable = e.what();
        }
        // The station went away: what is left to rename is not known better than the plan says.
        if (r.rapport.injoignable) {
            r.renommes = r.rapport.renommes.nombre;
            r.apres.erreur = texteInjoignable(r.rapport);
            r.apres.cause = CauseEchec::injoignable;
            return r;
        }
    }
    r.apres = comparerOuInjoignable(cible, cats, *liste, fs);
    std::set<std::string> restants;
    for (const auto& e : r.apres.ecarts)
        if (e.aRenommer()) restants.insert(e.nom);
    for (const auto& e : r.avant.ecarts) {
        if (!e.aRenommer()) continue;
        if (restants.contains(e.nom)) {
            std::string raison;
            for (const auto& f : r.rapport.nonRenommes)
                if (f.fichier == e.nom) raison = f.raison;
            r.nonRenommes.push_back({e.nom, raison});
        } else {
            ++r.renommes;
        }
    }
    return r;
}

SimulationReparation simulerReparation(const std::string& dossier, const Catalogues& cats,
                                       SystemeFichiers& fs) {
    const LimiteSilence limite;
    SimulationReparation s;
    if (!atteindre(dossier, s.avant)) return s;
    const std::string cible = cheminCibleDe(dossier);
    const auto liste = lireActivation(cible, s.avant);
    if (!liste) return s;
    s.avant = comparerOuInjoignable(cible, cats, *liste, fs, std::move(s.avant.remarques.avis));
    if (!s.avant.activationLue) return s;
    try {
        if (resteARenommer(s.avant)) s.prevu = prevoirPlan(planReparation(cible, cats, *liste, fs));
    } catch (const ErreurInjoignable& e) {
        s.avant.activationLue = false;
        s.avant.erreur = e.what();
        s.avant.cause = CauseEchec::injoignable;
    }
    return s;
}

namespace {

std::string enumererNoms(const std::vector<std::string>& noms) {
    return enumererBorne(
        noms, [](const std::string& n) { return "« " + n + " »"; }, ", ");
}

} // namespace

std::string texteRemarques(const Remarques& r) {
    std::vector<std::string> parties(r.avis.begin(), r.avis.end());
    if (!r.sansFilm.pages.empty())
        parties.push_back(phrasePagesSansFilm(r.sansFilm.pages.size()) + " : " +
                          enumererNoms(r.sansFilm.pages));
    if (r.sansFilm.pagesPack > 0) parties.push_back(phrasePackNonInstalle(r.sansFilm.pagesPack));
    if (!r.filmsSansPage.empty())
        parties.push_back(std::to_string(r.filmsSansPage.size()) +
                          " film(s) qu'aucune page ne nomme : " + enumererNoms(r.filmsSansPage));
    if (!r.lignesInconnues.empty())
        parties.push_back(
            std::to_string(r.lignesInconnues.size()) +
            " ligne(s) du fichier d'activation ne nomment aucune page : " + enumererNoms(r.lignesInconnues));
    if (!r.dossiersIllisibles.empty())
        parties.push_back(std::to_string(r.dossiersIllisibles.size()) +
                          " dossier(s) n'ont pas pu être lus, leurs pages ne sont pas vérifiées : " +
                          enumererNoms(r.dossiersIllisibles));
    std::string t;
    for (const auto& p : parties)
        t += (t.empty() ? "" : " ; ") + p;
    return t;
}

std::string ligneVerification(const Verification& v) {
    if (!v.activationLue) return v.erreur;
    std::string t;
    if (v.ecarts.empty()) {
        t = "installation conforme au fichier d'activation";
    } else {
        t = std::to_string(v.ecarts.size()) +
            " désaccord(s) : " + enumererBorne(v.ecarts, &texteEcart, " ; ");
    }
    if (!v.remarques.vides()) t += " ; remarques : " + texteRemarques(v.remarques);
    return t;
}

std::string ligneReparation(const Reparation& r) {
    if (!r.avant.activationLue) return r.avant.erreur + ", rien n'a été renommé";
    if (r.rapport.injoignable)
        return std::to_string(r.renommes) + " film(s) renommé(s), puis " + texteInjoignable(r.rapport);
    std::string t = std::to_string(r.renommes) + " film(s) renommé(s)";
    if (!r.nonRenommes.empty()) {
        t += ", " + std::to_string(r.nonRenommes.size()) + " film(s) n'ont pas pu être renommés : " +
             enumererBorne(
                 r.nonRenommes,
                 [](const FilmNonRenomme& n) {
                     return "« " + n.fichier + " »" + (n.raison.empty() ? "" : " (" + n.raison + ")");
                 },
                 " ");
    }
    bool deuxNoms = false;
    for (const auto& e : r.apres.ecarts)
        deuxNoms |= e.type == Ecart::Type::DeuxNoms;
    if (deuxNoms) t += " ; les films présents sous les deux noms sont laissés tels quels, à trier à la main";
    t += " ; reste : " + ligneVerification(r.apres);
    return t;
}

} // namespace brv
