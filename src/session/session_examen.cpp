// The session's look at a file given as a configuration, before anything is written.
#include "access/favoris.hpp"
#include "config/configuration.hpp"
#include "salle/application_salle.hpp"
#include "session/ouverture.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {

ResultatAvec<ExamenConfiguration> Session::examinerConfigurationFichier(const std::string& chemin) const {
    return ouvrirFichierNomme<ExamenConfiguration>([&] { return examinerConfiguration(chemin, cats_); });
}

ResultatAvec<ExamenConfiguration> Session::examinerFavori(std::size_t i) const {
    if (i >= favoris_.size() || !estAffecte(favoris_[i])) {
        ResultatAvec<ExamenConfiguration> r;
        r.valeur.emplace();
        return r;
    }
    return examinerConfigurationFichier(installation_.resoudre(favoris_[i].chemin));
}

ResultatAvec<Configuration> Session::lireConfigurationVerifiee(const std::string& chemin) const {
    const auto examen = examinerConfigurationFichier(chemin);
    if (!examen.reussi()) {
        ResultatAvec<Configuration> r;
        static_cast<Resultat&>(r) = examen;
        return r;
    }
    if (!examen.valeur->refus.empty()) {
        ResultatAvec<Configuration> r;
        r.echec = textes_session::configurationRefusee;
        r.cause = examen.valeur->refus;
        return r;
    }
    return lireConfigurationFichier(chemin);
}

} // namespace brv
