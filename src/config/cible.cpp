#include "config/cible.hpp"

#include "common/chemins.hpp"

namespace brv {

std::string cheminCibleDe(const std::string& dossierChoisi) {
    // A root ("/", "Z:\\") or a share written with its final separator ("\\\\POSTE\\partage\\") keeps
    // the one it has: a second one makes a UNC path that Windows refuses.
    if (!dossierChoisi.empty() &&
        (dossierChoisi.back() == separateur || (separateur == '\\' && dossierChoisi.back() == '/')))
        return dossierChoisi;
    return dossierChoisi + separateur;
}

std::string libelleCible(const std::string& cheminCible, const std::string& local) {
    return cheminCible == local ? "Local" : cheminCible;
}

} // namespace brv
