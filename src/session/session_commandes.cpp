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
#include "session/ouverture.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {

// A tab other than 0 belongs to the pack, so it yields null while the pack is absent; callers test
// for null before touching a page.
chapitre* Session::chapitreDe(int onglet, std::size_t chapitre) {
    if (onglet != 0 && !cats_.packHydrau) return nullptr;
    return chapitreLu(cats_.duOnglet(onglet), chapitre);
}

Resultat Session::cocher(int onglet, std::size_t chapitre, const std::vector<bool>& coches,
                         const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            std::string libelle = textes_session::cocherPages;
            if (brv::chapitre* ch = chapitreDe(onglet, chapitre)) {
                const auto pages = pagesDesLignes(*ch);
                std::size_t changees = 0;
                const page* changee = nullptr;
                // Row r is turned into a page index through pagesDesLignes. The loop ends with the
                // shorter list: with 5 rows and 3 ticks, rows 3 and 4 keep their flags; surplus
                // ticks are ignored.
                for (std::size_t r = 0; r < pages.size() && r < coches.size(); ++r) {
                    page& p = ch->pages[pages[r]];
                    const std::uint8_t active = coches[r] ? 1 : 0;
                    // Compared before the flag is overwritten, so only real changes count: flags
                    // 1, 0, 1 with ticks 1, 1, 1 give a count of 1, and the second page names the
                    // step.
                    if (p.active != active) {
                        ++changees;
                        changee = &p;
                    }
                    p.active = active;
                }
                // A single tick, the usual case, is named after its page.
                if (changees == 1)
                    libelle = textes_session::nommer(
                        changee->active ? textes_session::cocher : textes_session::decocher, changee->titre);
            }
            titre_ = textes_session::nonSauvegardee;
            return libelle;
        },
        progression);
}

Resultat Session::fixerChapitre(int onglet, std::size_t chapitre, bool active,
                                const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            titre_ = textes_session::nonSauvegardee;
            brv::chapitre* ch = chapitreDe(onglet, chapitre);
            // When the chapter is not found no flag moves, but the new title is still written; a
            // non-empty name lets the history keep that title change.
            if (!ch) return std::string(textes_session::cocherPages);
            if (active)
                toutSelectionner(*ch);
            else
                toutDeselectionner(*ch);
            return textes_session::nommer(active ? textes_session::selectionnerChapitre
                                                 : textes_session::deselectionnerChapitre,
                                          titreChapitre(*ch));
        },
        progression);
}

Resultat Session::appliquerPreset(void (*preset)(Catalogues&), const char* titre,
                                  const Progression& progression) {
    return changerPuisEcrire(
        [&] {
            preset(cats_);
            titre_ = titre;
            return std::string(titre);
        },
        progression);
}

Resultat Session::configurationComplete(const Progression& progression) {
    // The brv:: prefix is needed: inside the class the bare name would find this method instead of
    // the preset function.
    return appliquerPreset(&brv::configurationComplete, textes_session::configurationComplete, progression);
}

Resultat Session::configurationVide(const Progression& progression) {
    return appliquerPreset(&brv::configurationVide, textes_session::configurationVide, progression);
}

ResultatAvec<Configuration> Session::lireConfigurationFichier(const std::string& chemin) const {
    return ouvrirFichierNomme<Configuration>([&] { return lireConfiguration(chemin, cats_); });
}

Resultat Session::appliquerFichier(const std::string& chemin, const Progression& progression) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    auto lecture = lireConfigurationFichier(chemin);
    if (!lecture.reussi()) return lecture;
    const Configuration& lue = *lecture.valeur;
    return changerPuisEcrire(
        [&] {
            retablirDrapeaux(cats_, lue.drapeaux);
            titre_ = lue.titre;
            return textes_session::nommer(textes_session::ouvrir, lue.titre);
        },
        progression);
}

Resultat Session::ouvrirConfiguration(const std::string& chemin, const Progression& progression) {
    Resultat r = appliquerFichier(chemin, progression);
    if (!r.reussi()) return r;
    // This write runs outside changerPuisEcrire, so it adds no second history step, tells
    // followers nothing more and rolls nothing back. If it throws, r keeps the first write's
    // changements and report beside the failure text.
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
    return appliquerFichier(installation_.resoudre(favoris_[i].chemin), progression);
}

Resultat Session::retenirTitre(const std::string& titre) {
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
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
        // Set before the write, which is handed titre_; if the write throws, transaction puts the
        // old title back.
        titre_ = titre;
        SystemeFichiersReel fs;
        r.rapport = ecrireConfiguration(nomAvecExtensionCfg(chemin), cible_, cats_, titre_, fs, progression);
        r.changements = configurationChangee;
    });
}

Resultat Session::importer(const std::string& chemin, const Progression& progression) {
    // A file that cannot be read changes nothing; neither does a target that refuses the write.
    Resultat r = changerPuisEcrire(
        [&] {
            // Comes first because it is given titre_, and the step's name is built from the title
            // it leaves there. If it throws midway, transaction restores the flags and the title.
            chargerImport(chemin, cats_.principal, titre_);
            return textes_session::nommer(textes_session::importer, titre_);
        },
        progression);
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
    if (auto refus = autoriserPorte(); !refus.reussi()) return refus;
    Resultat r;
    try {
        r.chemin = installation_.chemin(nomRapportConfiguration);
        brv::ecrireRapport(r.chemin, cats_, titre_);
    } catch (...) {
        r.echec = texteEchecEnCours();
    }
    return r;
}

} // namespace brv
