#include "salle/controle_salle.hpp"

#include "salle/verification.hpp"

#include <algorithm>

namespace brv {
namespace {

// What a script reads of a check besides its line.
void noterFaits(ControlePoste& c, const Verification& v) {
    c.verifie = v.activationLue;
    c.cause = v.cause;
    c.desaccords = v.ecarts.size();
    c.remarques = v.remarques;
}

ControlePoste echoue(const std::string& texte) {
    ControlePoste c;
    c.traite = true;
    c.ligne = texte;
    c.court = "Échec : " + texte;
    return c;
}

} // namespace

ControlePoste controlerPoste(const std::string& dossier, const Catalogues& cats, bool reparer,
                             SystemeFichiers& fs) {
    try {
        ControlePoste c;
        c.traite = true;
        if (reparer) {
            const auto r = reparerInstallation(dossier, cats, fs);
            c.ligne = ligneReparation(r);
            c.reussi = r.reussie();
            c.court = !r.avant.activationLue ? r.avant.erreur
                      : r.reussie() ? "Réparé (" + std::to_string(r.renommes) + " film(s) renommé(s))"
                                    : std::string("Réparation incomplète");
            c.aRenommer = r.rapport.injoignable || resteARenommer(r.apres);
            noterFaits(c, r.avant.activationLue ? r.apres : r.avant);
            c.renommes = r.rapport.renommes;
        } else {
            const auto v = verifierInstallation(dossier, cats, fs);
            c.ligne = ligneVerification(v);
            c.reussi = v.conforme();
            c.court = !v.activationLue   ? v.erreur
                      : v.ecarts.empty() ? std::string("Conforme")
                                         : std::to_string(v.ecarts.size()) + " désaccord(s)";
            if (v.activationLue && !v.remarques.vides()) c.court += " (avec remarques)";
            c.aRenommer = resteARenommer(v);
            noterFaits(c, v);
        }
        return c;
    } catch (...) {
        return echoue(texteEchecEnCours());
    }
}

std::vector<ControlePoste> controlerPostes(const std::vector<std::string>& dossiers, const Catalogues& cats,
                                           bool reparer, const FabriqueSystemeFichiers& fabrique,
                                           std::size_t nbFils, const SuiviControle& suivi) {
    return traiterPostes(
        dossiers.size(), fabrique, nbFils, suivi,
        [&](std::size_t i, SystemeFichiers& fs) { return controlerPoste(dossiers[i], cats, reparer, fs); },
        &echoue);
}

ControlePoste simulerReparationPoste(const std::string& dossier, const Catalogues& cats,
                                     SystemeFichiers& fs) {
    try {
        const auto s = simulerReparation(dossier, cats, fs);
        ControlePoste c;
        c.traite = true;
        c.simulation = true;
        if (!s.avant.activationLue) {
            noterFaits(c, s.avant);
            c.ligne = s.avant.erreur + ", rien ne serait renommé";
            c.court = s.avant.erreur;
            return c;
        }
        noterFaits(c, s.avant);
        // A repair never writes the activation file: only its renames are told.
        c.ligne = "simulation : " + texteSimulation(s.prevu);
        c.court = "Simulation : " + std::to_string(s.prevu.renommes.nombre) + " film(s) à renommer";
        c.reussi = s.prevu.nonRenommes.empty();
        c.aRenommer = !s.prevu.renommes.vide();
        c.renommes = s.prevu.renommes;
        // What a script reads: the state the repair would leave, the movies under both names and
        // those it could not rename.
        c.desaccords = s.prevu.nonRenommes.size() +
                       static_cast<std::size_t>(std::count_if(s.avant.ecarts.begin(), s.avant.ecarts.end(),
                                                              [](const Ecart& e) { return !e.aRenommer(); }));
        return c;
    } catch (...) {
        auto c = echoue(texteEchecEnCours());
        c.simulation = true;
        return c;
    }
}

std::vector<ControlePoste> simulerReparations(const std::vector<std::string>& dossiers,
                                              const Catalogues& cats, const FabriqueSystemeFichiers& fabrique,
                                              std::size_t nbFils) {
    return traiterPostes(
        dossiers.size(), fabrique, nbFils, SuiviControle{},
        [&](std::size_t i, SystemeFichiers& fs) { return simulerReparationPoste(dossiers[i], cats, fs); },
        [](const std::string& texte) {
            auto c = echoue(texte);
            c.simulation = true;
            return c;
        });
}

} // namespace brv
