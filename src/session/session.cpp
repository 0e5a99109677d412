#include "session/session.hpp"

#include "common/chemins.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"
#include "config/cible.hpp"
#include "salle/application_salle.hpp"
#include "session/textes_session.hpp"

namespace brv {

int Session::suivre(Suivi suivi) {
    suivis_.emplace(prochainJeton_, std::move(suivi));
    return prochainJeton_++;
}

void Session::oublier(int jeton) {
    suivis_.erase(jeton);
}

void Session::notifier(unsigned changements) {
    if (changements == aucunChangement) return;
    // A follower may stop following while it is told: go over a copy.
    const auto suivis = suivis_;
    for (const auto& [jeton, suivi] : suivis)
        if (suivis_.contains(jeton)) suivi(changements);
}

void Session::nouvelleCible(std::string cible) {
    cible_ = std::move(cible);
    // Steps undone on another target would overwrite what this one holds.
    historique_.vider();
}

Resultat Session::demarrer() {
    nouvelleCible(installation_.texte());
    titre_.clear();
    favoris_ = {};
    lectureSeule_ = true;
    // Read whatever the catalogues give: the previews show it even in a read-only session.
    norme_ = {};
    lireNorme(installation_.chemin(nomFichierNorme), norme_);
    Resultat r;
    try {
        scenarioDisponible_ = fichierExiste(cheminSimple(installation_.chemin(nomFilmScenario)));
        // The pack is looked at only once the main catalogue was read to its end.
        chargerCatalogues(installation_, cats_);
        lectureSeule_ = false;
    } catch (...) {
        r.echec = texteEchecEnCours();
    }
    // The chapters read before a failure can be searched as they can be browsed.
    index_ = IndexRecherche(cats_);
    r.changements = configurationChangee | cibleChangee | favorisChanges | normeChangee;
    notifier(r.changements);
    return r;
}

std::string Session::fichierActivation() const {
    return cible_ + nomActivationParDefaut;
}

std::vector<std::string> Session::pagesSansFilm() const {
    SystemeFichiersReel fs;
    return brv::pagesSansFilm(cible_, cats_, fs);
}

std::string Session::libelleCible() const {
    return brv::libelleCible(cible_, installation_.texte());
}

Resultat Session::autoriserEcriture() const {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    Resultat r;
    if (lectureSeule_) r.echec = textes_session::lectureSeule;
    return r;
}

Resultat Session::transaction(const std::function<void(Resultat&)>& commande) {
    const Configuration avant = configuration();
    const std::string cibleAvant = cible_;
    const Favoris favorisAvant = favoris_;
    Resultat r;
    try {
        commande(r);
    } catch (...) {
        Resultat echec;
        echec.echec = texteEchecEnCours();
        retablirDrapeaux(cats_, avant.drapeaux);
        titre_ = avant.titre;
        cible_ = cibleAvant;
        favoris_ = favorisAvant;
        return echec;
    }
    notifier(r.changements);
    return r;
}

RapportActivation Session::ecrireCible(const Progression& progression) {
    return ecrireActivation(fichierActivation(), cible_, cats_, titre_, progression);
}

Resultat Session::changerPuisEcrire(const std::function<std::string()>& modification,
                                    const Progression& progression) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    return transaction([&](Resultat& r) {
        Configuration avant = configuration();
        const std::string libelle = modification();
        r.rapport = ecrireCible(progression);
        r.changements = configurationChangee;
        // Kept only once written, and only when it changed something an undo could show.
        if (Configuration apres = configuration(); !libelle.empty() && apres != avant)
            historique_.enregistrer({libelle, std::move(avant), std::move(apres)});
    });
}

Resultat Session::lireActivationCible() {
    Resultat r;
    try {
        // A replacement of the file that a cut left half-way is finished first: it completes a write
        // that was already decided, so the gate does not hold it back.
        const Configuration lue = lireActivationPoste(fichierActivation(), cible_, cats_, &r.avis);
        retablirDrapeaux(cats_, lue.drapeaux);
        titre_ = lue.titre;
    } catch (...) {
        // No file, or one that cannot be read: every page is open to learners, as with no file.
        cats_.pourChaquePage([](page& p) { p.active = 1; });
        r.activationIllisible = true;
    }
    r.changements = configurationChangee;
    notifier(r.changements);
    return r;
}

Resultat Session::transfererConfigurationComplete(const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            cats_.pourChaquePage([](page& p) { p.active = 1; });
            titre_ = textes_session::configurationComplete;
            // The target had no activation file to go back to: this write starts its history.
            return std::string();
        },
        progression);
}

Resultat Session::changerCible(const std::string& dossierChoisi) {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    nouvelleCible(cheminCibleDe(dossierChoisi));
    notifier(cibleChangee);
    Resultat r = lireActivationCible();
    r.changements |= cibleChangee;
    return r;
}

Resultat Session::modeLocal() {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    nouvelleCible(installation_.texte());
    notifier(cibleChangee);
    Resultat r = lireActivationCible();
    r.changements |= cibleChangee;
    return r;
}

Resultat Session::rechargerFavoris() {
    // A list file that cannot be read leaves the slots as they were.
    Favoris favoris = favoris_;
    chargerFavoris(installation_.chemin(nomListeFavoris), favoris);
    for (auto& f : favoris)
        afficherFavori(f, installation_);
    Resultat r;
    if (favoris == favoris_) return r;
    favoris_ = std::move(favoris);
    r.changements = favorisChanges;
    notifier(r.changements);
    return r;
}

Resultat Session::enregistrerFavoris(const Favoris& favoris) {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    return transaction([&](Resultat& r) {
        // The same file, in the installation folder, that every refresh reads.
        brv::enregistrerFavoris(installation_.chemin(nomListeFavoris), favoris);
        favoris_ = favoris;
        r.changements = favorisChanges;
    });
}

} // namespace brv
