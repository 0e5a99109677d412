#include "config/installation.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/noms_installation.hpp"

#include <system_error>

namespace brv {

namespace fs = std::filesystem;

bool estInstallation(const fs::path& dossier) {
    std::error_code ec;
    // An empty path must fail first: joined to the file name it would test the current directory.
    // With `ec`, a file system error counts as false instead of throwing.
    return !dossier.empty() && fs::is_regular_file(dossier / nomCatalogue, ec);
}

std::optional<fs::path> installationAuDemarrage(const fs::path& courant,
                                                const std::optional<fs::path>& memorisee) {
    if (estInstallation(courant)) return courant;
    if (memorisee && estInstallation(*memorisee)) return *memorisee;
    return std::nullopt;
}

std::string texteSansCatalogue(const fs::path& dossier) {
    return std::string("Le catalogue « ") + nomCatalogue + " » est introuvable dans le dossier « " +
           texteDe(dossier) + " » : ce dossier n'est pas une installation du Brenaval.";
}

} // namespace brv
