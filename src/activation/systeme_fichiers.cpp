#include "activation/systeme_fichiers.hpp"

#include "common/chemins.hpp"
#include "common/limite_silence.hpp"

#include <cctype>

namespace brv {

namespace {

std::optional<std::vector<std::string>> listerDossier(const std::filesystem::path& dossier) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dossier, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> noms;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        noms.push_back(texteDe(it->path().filename()));
    }
    return noms;
}

} // namespace

// Each call runs under the station's silence limit, if one is set, and owns its arguments.
std::optional<std::vector<std::string>> SystemeFichiersReel::lister(const std::filesystem::path& dossier) {
    ++listages;
    return sousLimite([dossier] { return listerDossier(dossier); });
}

int SystemeFichiersReel::renommer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    ++renommages;
    // A movie present under both names keeps both, as on the courseware's own platform where a
    // rename onto an existing name fails.
    return sousLimite([de, vers] { return renommerSansRemplacer(de, vers); });
}

Nature SystemeFichiersReel::nature(const std::filesystem::path& chemin) {
    return sousLimite([chemin] { return natureDe(chemin); });
}

bool SystemeFichiersReel::ignoreCasse(const std::filesystem::path& dossier,
                                      const std::vector<std::string>& noms) {
    for (const auto& nom : noms) {
        std::string autre = nom;
        for (char& c : autre) {
            const auto u = static_cast<unsigned char>(c);
            if (std::islower(u))
                c = static_cast<char>(std::toupper(u));
            else if (std::isupper(u))
                c = static_cast<char>(std::tolower(u));
        }
        if (autre == nom) continue;
        const auto meme = sousLimite([a = dossier / cheminSimple(nom), b = dossier / cheminSimple(autre)] {
            return memeEntree(a, b);
        });
        if (!meme) continue;
        return *meme;
    }
    return false;
}

} // namespace brv
