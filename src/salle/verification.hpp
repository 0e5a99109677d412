#pragma once

#include "activation/rapport.hpp"
#include "activation/systeme_fichiers.hpp"
#include "catalogue/catalogue.hpp"
#include "common/erreur.hpp"

#include <string>
#include <vector>

namespace brv {

// One disagreement between the activation file and the movies on disk: what a learner would
// find otherwise than the file says.
struct Ecart {
    enum class Type {
        DesactiveEnSwf, // disabled page whose movie is still .swf
        ActiveEnSwx,    // enabled page whose movie is .swx
        DeuxNoms,       // movie present under both names: left to the user, never renamed
    };
    Type type;
    std::string nom; // the page's fichier
    // A repair would give the movie the name the activation file wants.
    bool aRenommer() const { return type == Type::DesactiveEnSwf || type == Type::ActiveEnSwx; }
};

// A disagreement in plain French, for the window and the command line.
std::string texteEcart(const Ecart& e);

// What a courseware folder holds besides the pages the activation file speaks of: facts of the
// installation, told after the disagreements, that never make it fail.
struct Remarques {
    SansFilm sansFilm;                        // pages whose movie is there under neither name
    std::vector<std::string> filmsSansPage;   // movies that no page names, relative to the folder
    std::vector<std::string> lignesInconnues; // activation lines that name no page
    // Folders of pages that could not be listed while the station answered: their pages are
    // neither agreed nor disagreed with, nor said to have no movie.
    std::vector<std::string> dossiersIllisibles;
    // Told once: the activation file put back in place from a replacement that was cut.
    std::vector<std::string> avis;
    bool vides() const {
        return sansFilm.vide() && filmsSansPage.empty() && lignesInconnues.empty() &&
               dossiersIllisibles.empty() && avis.empty();
    }
};

struct Verification {
    bool activationLue = false; // false: `erreur` says why, and nothing was compared
    std::string erreur;
    CauseEchec cause = CauseEchec::autre; // with `erreur`: the station unreachable, busy or another
    std::string titre;
    std::vector<Ecart> ecarts;
    Remarques remarques;
    // Every movie present agrees with the activation file.
    bool conforme() const { return activationLue && ecarts.empty(); }
};

// Compares, page by page of both catalogues (the pack when present), the flag the activation
// file of `dossier` gives with the names on disk. Only the flags of `cats` are read over: the
// caller's catalogues are copied, not changed. Changes nothing on disk.
// Movies of the check that a repair would rename are still there.
bool resteARenommer(const Verification& v);

Verification verifierInstallation(const std::string& dossier, const Catalogues& cats, SystemeFichiers& fs);

struct Reparation {
    Verification avant, apres;
    std::size_t renommes = 0; // movies that took the name the activation file gives
    // Movies that had to be renamed and still have the wrong name after the repair.
    std::vector<FilmNonRenomme> nonRenommes;
    RapportActivation rapport; // the renames' own report, with the reason of each refusal
    bool reussie() const { return avant.activationLue && nonRenommes.empty() && !rapport.injoignable; }
};

// Renames the movies whose name disagrees with the activation file, and only those; deletes
// nothing, leaves movies present under both names as they are, then checks again.
Reparation reparerInstallation(const std::string& dossier, const Catalogues& cats, SystemeFichiers& fs);

// What a repair would do, found by looking only: no lock, no rename.
struct SimulationReparation {
    Verification avant;
    RapportActivation prevu; // the repair's report had every rename been taken
};
SimulationReparation simulerReparation(const std::string& dossier, const Catalogues& cats,
                                       SystemeFichiers& fs);

// One line for a station: agreement, or the count and the list of disagreements; then the
// remarks, each with its count.
std::string ligneVerification(const Verification& v);
// The remarks alone, each with its count and its first names; empty when there are none.
std::string texteRemarques(const Remarques& r);
std::string ligneReparation(const Reparation& r);

} // namespace brv
