#include "activation/activation.hpp"

#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "common/verrou.hpp"

#include <cstdio>
#include <string_view>

namespace brv {

std::optional<std::string> posteParti(SystemeFichiers& fs, const std::filesystem::path& racine) {
    switch (fs.nature(racine)) {
    case Nature::autre:
        return std::nullopt;
    case Nature::absente:
    case Nature::fichier:
        return std::string("Dossier introuvable");
    case Nature::inconnue:
        break;
    }
    return std::string("son dossier ne répond plus");
}

NomsDossier& Renommeur::dossier(const std::filesystem::path& chemin) {
    auto [it, nouveau] = dossiers_.try_emplace(chemin);
    if (nouveau) {
        it->second = NomsDossier::lister(fs_, chemin);
        // A folder that cannot be listed because the station went away is not looked at name by
        // name: every page of it would be tried, and told, for nothing.
        if (!it->second.lisible())
            if (const auto raison = posteParti(fs_, plan_.racine))
                throw ErreurInjoignable("poste injoignable (" + *raison + "), rien n'a été écrit");
    }
    return it->second;
}

void Renommeur::etape(EtapeRenommage::Type type, const std::string& fichier, std::string raison) {
    plan_.etapes.push_back({type, fichier, {}, {}, std::move(raison)});
}

void Renommeur::planifierPage(const std::string& cheminCible, const std::string& fichier,
                              std::uint8_t active) {
    if (!fichierDansLeDossier(fichier)) {
        etape(EtapeRenommage::Type::nonRenomme, fichier, "son nom sort du dossier de l'installation");
        return;
    }
    const auto source = cheminFichier(cheminCible, nomFilm(fichier, active ? 0 : 1));
    const auto cible = cheminFichier(cheminCible, nomFilm(fichier, active));
    if (filtre_ && !filtre_->contains(source.parent_path())) return;
    if (plan_.racine.empty()) plan_.racine = cheminSimple(cheminCible);
    NomsDossier& d = dossier(source.parent_path());
    if (!d.lisible()) {
        essayer(fichier, source, cible);
        return;
    }
    const bool aSource = d.contient(texteDe(source.filename())),
               aCible = d.contient(texteDe(cible.filename()));
    if (!aSource) {
        if (!aCible) etape(EtapeRenommage::Type::manquant, fichier);
        return;
    }
    if (aCible) {
        etape(EtapeRenommage::Type::nonRenomme, fichier, "le film est là sous ses deux noms");
        return;
    }
    renommer(fichier, source, cible, &d);
}

void Renommeur::constaterPage(const std::string& cheminCible, const std::string& fichier) {
    if (!fichierDansLeDossier(fichier)) return;
    const auto swf = cheminFichier(cheminCible, nomFilm(fichier, 1));
    const auto swx = cheminFichier(cheminCible, nomFilm(fichier, 0));
    if (plan_.racine.empty()) plan_.racine = cheminSimple(cheminCible);
    const NomsDossier& d = dossier(swf.parent_path());
    const bool absent = d.lisible()
                            ? !d.contient(texteDe(swf.filename())) && !d.contient(texteDe(swx.filename()))
                            : fs_.nature(swf) == Nature::absente && fs_.nature(swx) == Nature::absente;
    if (absent) etape(EtapeRenommage::Type::manquant, fichier);
}

void Renommeur::essayer(const std::string& fichier, const std::filesystem::path& source,
                        const std::filesystem::path& cible) {
    if (fs_.nature(source) == Nature::absente) {
        if (fs_.nature(cible) == Nature::absente) etape(EtapeRenommage::Type::manquant, fichier);
        return;
    }
    renommer(fichier, source, cible, nullptr);
}

void Renommeur::renommer(const std::string& fichier, const std::filesystem::path& source,
                         const std::filesystem::path& cible, NomsDossier* d) {
    // Only a regular file is a movie: a folder of that name would be renamed like one.
    if (fs_.nature(source) == Nature::autre) {
        etape(EtapeRenommage::Type::nonRenomme, fichier, "ce n'est pas un fichier");
        return;
    }
    plan_.etapes.push_back({EtapeRenommage::Type::renommer, fichier, source, cible, {}});
    ++plan_.aRenommer;
    if (d) d->renommer(texteDe(source.filename()), texteDe(cible.filename()));
}

namespace {

// The plan's steps in order, each rename carried out through `fs`, or taken as done without it.
RapportActivation parcourirPlan(const PlanRenommage& plan, SystemeFichiers* fs,
                                const Progression& progression) {
    CollecteRapport collecte;
    std::size_t fait = 0, reussis = 0;
    for (const auto& e : plan.etapes) {
        switch (e.type) {
        case EtapeRenommage::Type::manquant:
            collecte.manquant(e.fichier);
            break;
        case EtapeRenommage::Type::nonRenomme:
            collecte.nonRenomme(e.fichier, e.raison);
            break;
        case EtapeRenommage::Type::renommer:
            if (const int numero = fs ? fs->renommer(e.source, e.cible) : 0; numero != 0) {
                // A station that went away fails every rename left: it is told once, with the real
                // count, rather than movie by movie.
                std::optional<std::string> parti;
                if (erreurDeLiaison(numero))
                    parti = texteErreurES(numero);
                else if (!plan.racine.empty() && posteParti(*fs, plan.racine))
                    parti = texteErreurES(numero);
                if (parti) {
                    RapportActivation rapport = collecte.resultat();
                    rapport.injoignable = true;
                    rapport.raisonInjoignable = *parti;
                    rapport.nonFaits = plan.aRenommer - reussis;
                    return rapport;
                }
                collecte.nonRenomme(e.fichier, texteErreurES(numero));
            } else {
                collecte.renomme(e.fichier);
                ++reussis;
            }
            if (progression) progression(++fait, plan.aRenommer);
            break;
        }
    }
    return collecte.resultat();
}

} // namespace

RapportActivation executerPlan(const PlanRenommage& plan, SystemeFichiers& fs,
                               const Progression& progression) {
    return parcourirPlan(plan, &fs, progression);
}

RapportActivation prevoirPlan(const PlanRenommage& plan) {
    return parcourirPlan(plan, nullptr, {});
}

ListePages lireListePages(const std::string& chemin) {
    ListePages liste;
    auto lecteur = LecteurLignes::ouvrir(chemin);
    // The title is taken off first, so a title that equals a page name disables nothing.
    liste.titre = lecteur.lire();
    // The body runs at least once, so a title-only file still compares one empty line.
    do {
        liste.lignes.push_back(lecteur.lire());
    } while (!lecteur.fin());
    return liste;
}

const char* const texteRemplacementTermine =
    "fichier d'activation remis en place : son dernier remplacement avait été interrompu, il est terminé";

ListePages lireListePagesPoste(const std::string& chemin, const std::string& cheminCible,
                               std::vector<std::string>* avis) {
    try {
        return lireListePages(chemin);
    } catch (const Erreur&) {
        // Only a missing file beside a complete new one is worth the lock.
        if (!cheminExiste(nomRemplacementComplet(cheminSimple(chemin))) || cheminExiste(cheminSimple(chemin)))
            throw;
    }
    {
        const VerrouInstallation verrou(cheminSimple(cheminCible));
        if (terminerRemplacement(cheminSimple(chemin)) && avis) avis->push_back(texteRemplacementTermine);
    }
    return lireListePages(chemin);
}

namespace {

Configuration configurationDe(ListePages liste, const Catalogues& cats) {
    const std::unordered_set<std::string_view> interdites(liste.lignes.begin(), liste.lignes.end());
    Configuration configuration{std::move(liste.titre), {}};
    cats.pourChaquePage(
        [&](const page& p) { configuration.drapeaux.push_back(interdites.contains(p.fichier) ? 0 : 1); });
    return configuration;
}

} // namespace

Configuration lireActivation(const std::string& chemin, const Catalogues& cats) {
    return configurationDe(lireListePages(chemin), cats);
}

Configuration lireActivationPoste(const std::string& chemin, const std::string& cheminCible,
                                  const Catalogues& cats, std::vector<std::string>* avis) {
    return configurationDe(lireListePagesPoste(chemin, cheminCible, avis), cats);
}

std::vector<std::string> pagesSansFilm(const std::string& cheminCible, const Catalogues& cats,
                                       SystemeFichiers& fs) {
    Renommeur renommeur(fs);
    cats.pourChaquePage([&](const page& p) { renommeur.constaterPage(cheminCible, p.fichier); });
    return std::move(prevoirPlan(renommeur.plan()).manquants);
}

RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats, SystemeFichiers& fs,
                                 const Progression& progression) {
    return appliquerPages(cheminCible, cats, copierDrapeaux(cats), fs, progression);
}

namespace {

std::size_t nombrePages(const Catalogues& cats) {
    std::size_t total = 0;
    cats.pourChaquePage([&](const page&) { ++total; });
    return total;
}

PlanRenommage planifierPages(const std::string& cheminCible, const Catalogues& cats, const Drapeaux& drapeaux,
                             SystemeFichiers& fs,
                             const std::set<std::filesystem::path>* seulement = nullptr) {
    // A configuration taken from other catalogues would disable pages at random: never written.
    if (drapeaux.size() != nombrePages(cats)) throw Erreur("Configuration sans rapport avec les catalogues");
    std::size_t i = 0;
    Renommeur renommeur(fs);
    renommeur.seulementDans(seulement);
    cats.pourChaquePage(
        [&](const page& p) { renommeur.planifierPage(cheminCible, p.fichier, drapeaux[i++]); });
    return renommeur.plan();
}

// The title, then the fichier of every page enabled (`listerActives`) or disabled.
std::string contenuListe(const Catalogues& cats, const Configuration& configuration, bool listerActives) {
    const Drapeaux& drapeaux = configuration.drapeaux;
    if (drapeaux.size() != nombrePages(cats)) throw Erreur("Configuration sans rapport avec les catalogues");
    EcrivainLignes contenu;
    contenu.ligne(configuration.titre);
    std::size_t i = 0;
    cats.pourChaquePage([&](const page& p) {
        if ((drapeaux[i++] != 0) == listerActives) contenu.ligne(p.fichier);
    });
    return contenu.octets();
}

// Whether the file at `chemin` holds exactly `octets`; a file that cannot be read does not.
bool contientDeja(const std::string& chemin, const std::string& octets) {
    try {
        return lireDebutFichier(cheminSimple(chemin), octets.size()) == octets;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats,
                                 const Drapeaux& drapeaux, SystemeFichiers& fs,
                                 const Progression& progression) {
    return executerPlan(planifierPages(cheminCible, cats, drapeaux, fs), fs, progression);
}

PlanActivation planifierActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const Configuration& configuration,
                                   SystemeFichiers& fs) {
    PlanActivation plan;
    plan.contenu = contenuListe(cats, configuration, false);
    plan.activationModifiee = !contientDeja(chemin, plan.contenu);
    plan.films = planifierPages(cheminCible, cats, configuration.drapeaux, fs);
    return plan;
}

RapportActivation simulerActivation(const std::string& chemin, const std::string& cheminCible,
                                    const Catalogues& cats, const Configuration& configuration,
                                    SystemeFichiers& fs) {
    const PlanActivation plan = planifierActivation(chemin, cheminCible, cats, configuration, fs);
    RapportActivation rapport = prevoirPlan(plan.films);
    rapport.activationModifiee = plan.activationModifiee;
    return rapport;
}

namespace {

// Whether the station holds what the write left there: the activation file's bytes, and every
// movie renamed still under its new name in the folders renamed in (looked at again, and only
// those). Another writer that slipped in shows here.
bool relireEcriture(const std::string& chemin, const std::string& cheminCible, const Catalogues& cats,
                    const Configuration& configuration, const PlanActivation& plan,
                    const RapportActivation& rapport, SystemeFichiers& fs) {
    if (!contientDeja(chemin, plan.contenu)) return false;
    std::set<std::filesystem::path> dossiers;
    std::unordered_set<std::string_view> refuses;
    for (const auto& f : rapport.nonRenommes)
        refuses.insert(f.fichier);
    std::unordered_set<std::string_view> renommes;
    for (const auto& e : plan.films.etapes)
        if (e.type == EtapeRenommage::Type::renommer && !refuses.contains(e.fichier)) {
            dossiers.insert(e.source.parent_path());
            renommes.insert(e.fichier);
        }
    if (dossiers.empty()) return true;
    const PlanRenommage reste = planifierPages(cheminCible, cats, configuration.drapeaux, fs, &dossiers);
    for (const auto& e : reste.etapes)
        if (e.type == EtapeRenommage::Type::renommer && renommes.contains(e.fichier)) return false;
    return true;
}

} // namespace

RapportActivation ecrireListeEtAppliquer(const std::string& chemin, const std::string& cheminCible,
                                         const Catalogues& cats, const std::string& titre, bool listerActives,
                                         SystemeFichiers& fs, const Progression& progression) {
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, Configuration{titre, copierDrapeaux(cats)},
                                  listerActives, fs, progression);
}

RapportActivation ecrireListeEtAppliquer(const std::string& chemin, const std::string& cheminCible,
                                         const Catalogues& cats, const Configuration& configuration,
                                         bool listerActives, SystemeFichiers& fs,
                                         const Progression& progression) {
    // While another writer holds the station, the caller is told (0, 0) so that a window repaints.
    const auto attente = [&progression] {
        if (progression) progression(0, 0);
    };
    if (listerActives) {
        // A configuration file is the user's own and lives apart from the station: it is kept even
        // when the station cannot be reached, and the failure says so.
        remplacerFichier(cheminSimple(chemin), contenuListe(cats, configuration, true));
        try {
            const VerrouInstallation verrou(cheminSimple(cheminCible), attenteVerrouParDefaut, attente);
            return appliquerPages(cheminCible, cats, configuration.drapeaux, fs, progression);
        } catch (const Erreur& e) {
            throw Erreur("La configuration est enregistrée dans « " +
                         texteDe(cheminSimple(chemin).filename()) + " », mais les films du poste « " +
                         cheminCible + " » n'ont pas pu être mis à jour : " + e.what());
        }
    }
    // One writer of an installation at a time, from the look to the last rename; a station with
    // nothing to change is let go as soon as it has been looked at.
    VerrouInstallation verrou(cheminSimple(cheminCible), attenteVerrouParDefaut, attente);
    std::vector<std::string> avis;
    if (!verrou.avis().empty()) avis.push_back(verrou.avis());
    if (terminerRemplacement(cheminSimple(chemin))) avis.push_back(texteRemplacementTermine);
    const PlanActivation plan = planifierActivation(chemin, cheminCible, cats, configuration, fs);
    if (plan.activationModifiee) remplacerFichier(cheminSimple(chemin), plan.contenu);
    // A long write gives the others news of its lock as it goes.
    const Progression suivi = [&](std::size_t fait, std::size_t total) {
        verrou.entretenir();
        if (progression) progression(fait, total);
    };
    RapportActivation rapport = executerPlan(plan.films, fs, suivi);
    rapport.activationModifiee = plan.activationModifiee;
    rapport.avis = std::move(avis);
    if (!rapport.injoignable && !rapport.inchangee())
        rapport.incoherent = !relireEcriture(chemin, cheminCible, cats, configuration, plan, rapport, fs);
    return rapport;
}

RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const std::string& titreConfig,
                                   SystemeFichiers& fs, const Progression& progression) {
    // Passing false lists the disabled pages, the form lireActivation expects, since it enables
    // every page that is not listed.
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, false, fs, progression);
}

RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const std::string& titreConfig,
                                   const Progression& progression) {
    SystemeFichiersReel fs;
    return ecrireActivation(chemin, cheminCible, cats, titreConfig, fs, progression);
}

} // namespace brv
