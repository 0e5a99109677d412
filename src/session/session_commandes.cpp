// The session's commands that change the configuration in effect or write it elsewhere.
#include "catalogue/correspondance.hpp"
#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/noms_installation.hpp"
#include "config/configuration.hpp"
#include "config/import.hpp"
#include "config/presets.hpp"
#include "config/rapport.hpp"
#include "salle/application_salle.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {

chapitre* Session::chapitreDe(int onglet, std::size_t chapitre) {
    if (onglet != 0 && !cats_.packHydrau) return nullptr;
    return chapitreLu(cats_.duOnglet(onglet), chapitre);
}

Resultat Session::cocher(int onglet, std::size_t chapitre, const std::vector<bool>& coches,
                         const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            if (brv::chapitre* ch = chapitreDe(onglet, chapitre)) {
                const auto pages = pagesDesLignes(*ch);
                for (std::size_t r = 0; r < pages.size() && r < coches.size(); ++r)
                    ch->pages[pages[r]].active = coches[r] ? 1 : 0;
            }
            titre_ = textes_session::nonSauvegardee;
        },
        progression);
}

Resultat Session::fixerChapitre(int onglet, std::size_t chapitre, bool active,
                                const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            titre_ = textes_session::nonSauvegardee;
            if (brv::chapitre* ch = chapitreDe(onglet, chapitre)) {
                if (active)
                    toutSelectionner(*ch);
                else
                    toutDeselectionner(*ch);
            }
        },
        progression);
}

Resultat Session::appliquerPreset(void (*preset)(Catalogues&), const char* titre,
                                  const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            preset(cats_);
            titre_ = titre;
        },
        progression);
}

Resultat Session::configurationComplete(const Progression& progression) {
    return appliquerPreset(&brv::configurationComplete, textes_session::configurationComplete, progression);
}

Resultat Session::configurationVide(const Progression& progression) {
    return appliquerPreset(&brv::configurationVide, textes_session::configurationVide, progression);
}

Resultat Session::lireConfigurationFichier(const std::string& chemin, Configuration& configuration) const {
    Resultat r;
    try {
        configuration = lireConfiguration(chemin, cats_);
    } catch (...) {
        r.echec = textes_session::imposibleOuvrir;
        r.echecOuverture = true;
        r.cause = texteEchecEnCours();
    }
    return r;
}

Resultat Session::appliquerFichier(const std::string& chemin, const Progression& progression) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    Configuration lue;
    if (auto r = lireConfigurationFichier(chemin, lue); !r.reussi()) return r;
    return changerPuisEcrire(
        [&] {
            retablirDrapeaux(cats_, lue.drapeaux);
            titre_ = lue.titre;
        },
        progression);
}

Resultat Session::ouvrirConfiguration(const std::string& chemin, const Progression& progression) {
    Resultat r = appliquerFichier(chemin, progression);
    if (!r.reussi()) return r;
    try {
        // The second write retries what the first left undone: its report is the one that holds.
        r.rapport = ecrireCible(progression);
    } catch (...) {
        // The target holds the configuration since the first write: it stays in effect.
        r.echec = texteEchecEnCours();
    }
    return r;
}

Resultat Session::ouvrirFavori(std::size_t i, const Progression& progression) {
    if (i >= favoris_.size() || !estAffecte(favoris_[i])) return {};
    return appliquerFichier(favoris_[i].chemin, progression);
}

Resultat Session::retenirTitre(const std::string& titre) {
    Resultat r;
    if (titre == titre_) return r;
    titre_ = titre;
    r.changements = titreSaisi;
    notifier(r.changements);
    return r;
}

Resultat Session::enregistrerSous(const std::string& chemin, const std::string& titre,
                                  const Progression& progression) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    return transaction([&](Resultat& r) {
        titre_ = titre;
        SystemeFichiersReel fs;
        r.rapport = ecrireConfiguration(nomAvecExtensionCfg(chemin), cible_, cats_, titre_, fs, progression);
        r.changements = configurationChangee;
    });
}

Resultat Session::importer(const std::string& chemin, const Progression& progression) {
    // A file that cannot be read changes nothing; neither does a target that refuses the write.
    Resultat r = changerPuisEcrire([&] { chargerImport(chemin, cats_.principal, titre_); }, progression);
    if (!r.reussi()) return r;
    try {
        SystemeFichiersReel fs;
        // Its renames retry what the activation write left undone: the last write's report holds.
        r.rapport =
            ecrireConfiguration(nomConfigurationImport(chemin), cible_, cats_, titre_, fs, progression);
    } catch (...) {
        // The target already holds the imported pages: the result says so beside the failure.
        r.echec = texteEchecEnCours();
    }
    return r;
}

Resultat Session::ecrireRapport() const {
    Resultat r;
    try {
        r.chemin = repertoireCourantAvecSeparateur() + nomRapportConfiguration;
        brv::ecrireRapport(r.chemin, cats_, titre_);
    } catch (...) {
        r.echec = texteEchecEnCours();
    }
    return r;
}

} // namespace brv
