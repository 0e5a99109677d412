#include "config/cible.hpp"

#include "common/chemins.hpp"

namespace brv {

std::string cheminCibleDe(const std::string& dossierChoisi) {
    return dossierChoisi + separateur;
}

std::string libelleCible(const std::string& cheminCible, const std::string& local) {
    return cheminCible == local ? "Local" : cheminCible;
}

} // namespace brv
