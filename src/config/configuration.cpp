/*
 * Saves the enabled pages as a configuration file and reads such a file back into page flags. The
 * reading by value does the matching; the in-place one wraps it and puts the result into the
 * catalogues. Flags travel by position, without page names, so the page order must not change in
 * between.
 */
#include "config/configuration.hpp"

#include "common/lignes.hpp"

#include <string_view>
#include <unordered_set>

namespace brv {

RapportActivation ecrireConfiguration(const std::string& chemin, const std::string& cheminCible,
                                      const Catalogues& cats, const std::string& titreConfig,
                                      SystemeFichiers& fs, const Progression& progression) {
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, true, fs, progression);
}

void lireConfiguration(const std::string& chemin, Catalogues& cats, std::string& titreConfig) {
    cats.pourChaquePage([](page& p) { p.active = 0; });
    auto configuration = lireConfiguration(chemin, cats);
    retablirDrapeaux(cats, configuration.drapeaux);
    titreConfig = std::move(configuration.titre);
}

Configuration lireConfiguration(const std::string& chemin, const Catalogues& cats) {
    auto liste = lireListePages(chemin);
    Configuration configuration{std::move(liste.titre), {}};
    // The set holds views of the lines, so liste must outlive it.
    const std::unordered_set<std::string_view> permises(liste.lignes.begin(), liste.lignes.end());
    cats.pourChaquePage(
        [&](const page& p) { configuration.drapeaux.push_back(permises.contains(p.fichier) ? 1 : 0); });
    return configuration;
}

std::string nomAvecExtensionCfg(const std::string& nom) {
    // Case counts: "a.cfg.bak" is kept, while "A.CFG" becomes "A.CFG.cfg".
    return nom.find(".cfg") == std::string::npos ? nom + ".cfg" : nom;
}

} // namespace brv
