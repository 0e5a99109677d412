// The session's scenario being edited: its steps, and its files in the target's folder.
#include "salle/application_salle.hpp"
#include "scenario/fichier_scenario.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {
namespace {

Resultat avertir(std::string texte) {
    Resultat r;
    r.echec = std::move(texte);
    r.avertissement = true;
    return r;
}

} // namespace

Resultat Session::scenarioModifie() {
    Resultat r;
    r.changements = scenarioChange;
    notifier(r.changements);
    return r;
}

Resultat Session::ouvrirScenario(const std::string& nom) {
    // The name is taken whether or not its file reads: the next save writes under it.
    scenario_.nomScenario = nom;
    std::string cause;
    bool lu = false;
    try {
        lu = lireScenario(scenario_, cible_, cats_);
    } catch (...) {
        cause = texteEchecEnCours();
    }
    Resultat r = scenarioModifie();
    if (!lu) {
        r.echec = textes_session::imposibleOuvrir;
        r.echecOuverture = true;
        r.cause = std::move(cause);
    }
    return r;
}

Resultat Session::enregistrerScenario() {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    EcritureScenario ecriture{ResultatEcriture::Echec, {}};
    try {
        ecriture = ecrireScenario(scenario_, cible_);
    } catch (...) {
        ecriture.cause = texteEchecEnCours();
    }
    Resultat r = scenarioModifie();
    if (ecriture.etat == ResultatEcriture::ScenarioVide) {
        r.echec = textes_session::scenarioVide;
        r.avertissement = true;
    } else if (ecriture.etat == ResultatEcriture::Echec) {
        // The fixed message the user knows, with the system's reason after it.
        r.echec = textes_session::erreurEcriture;
        r.echecOuverture = true;
        r.cause = std::move(ecriture.cause);
    }
    return r;
}

Resultat Session::enregistrerScenarioSous(const std::string& nom) {
    if (auto refus = autoriserEcriture(); !refus.reussi()) return refus;
    scenario_.nomScenario = nom;
    return enregistrerScenario();
}

Resultat Session::viderScenario() {
    if (scenario_.visus.empty()) return {};
    brv::viderScenario(scenario_);
    return scenarioModifie();
}

Resultat Session::ajouterVisu(const page& p, int imageAffichee) {
    if (!brv::ajouterVisu(scenario_, p, imageAffichee))
        return avertir("Le scénario compte déjà " + std::to_string(nbVisusMax) +
                       " étapes : il n'en prend pas davantage.");
    return scenarioModifie();
}

Resultat Session::retirerVisu(std::size_t position) {
    if (!brv::retirerVisu(scenario_, position)) return {};
    return scenarioModifie();
}

Resultat Session::deplacerVisu(std::size_t position, int ecart) {
    auto& visus = scenario_.visus;
    const auto autre = static_cast<std::ptrdiff_t>(position) + ecart;
    if (position >= visus.size() || autre < 0 || static_cast<std::size_t>(autre) >= visus.size() ||
        ecart == 0)
        return {};
    echangerVisus(visus[position], visus[static_cast<std::size_t>(autre)]);
    return scenarioModifie();
}

std::string Session::filmVisu(std::size_t position) const {
    if (position >= scenario_.visus.size()) return {};
    return brv::filmVisu(cible_, scenario_.visus[position].fichier);
}

} // namespace brv
