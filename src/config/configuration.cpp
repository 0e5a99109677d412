#include "config/configuration.hpp"

#include "common/lignes.hpp"

#include <unordered_set>

namespace brv {

RapportActivation ecrireConfiguration(const std::string& chemin, const std::string& cheminCible,
                                      const Catalogues& cats, const std::string& titreConfig,
                                      SystemeFichiers& fs, const Progression& progression) {
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, true, fs, progression);
}

void lireConfiguration(const std::string& chemin, Catalogues& cats, std::string& titreConfig) {
    cats.pourChaquePage([](page& p) { p.active = 0; });
    auto lecteur = LecteurLignes::ouvrir(chemin);
    titreConfig = lecteur.lire();
    // At least one line after the title is compared, an empty one for a title-only file.
    std::unordered_set<std::string> permises;
    do {
        permises.insert(lecteur.lire());
    } while (!lecteur.fin());
    cats.pourChaquePage([&](page& p) {
        if (permises.contains(p.fichier)) p.active = 1;
    });
}

std::string nomAvecExtensionCfg(const std::string& nom) {
    return nom.find(".cfg") == std::string::npos ? nom + ".cfg" : nom;
}

} // namespace brv
