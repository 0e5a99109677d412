#include "salle/controle_salle.hpp"

#include "salle/verification.hpp"

namespace brv {
namespace {

bool resteARenommer(const Verification& v) {
    for (const auto& e : v.ecarts)
        if (e.type == Ecart::Type::DesactiveEnSwf || e.type == Ecart::Type::ActiveEnSwx) return true;
    return false;
}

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
            c.aRenommer = resteARenommer(r.apres);
            noterFaits(c, r.avant.activationLue ? r.apres : r.avant);
            c.renommes = r.nomsRenommes;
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

} // namespace brv
