#include "activation/systeme_fichiers.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace brv {

std::optional<std::vector<std::string>> SystemeFichiersReel::lister(const std::filesystem::path& dossier) {
    ++listages;
    std::error_code ec;
    std::filesystem::directory_iterator it(dossier, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> noms;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        noms.push_back(it->path().filename().string());
    }
    return noms;
}

int SystemeFichiersReel::renommer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    ++renommages;
    // RENAME_NOREPLACE: a movie present under both names keeps both, as on the courseware's
    // own platform where a rename onto an existing name fails.
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, vers.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // Some shares do not know the flag: check, then rename.
    struct stat info {};
    if (::lstat(vers.c_str(), &info) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return std::rename(de.c_str(), vers.c_str()) == 0 ? 0 : errno;
}

Nature SystemeFichiersReel::nature(const std::filesystem::path& chemin) {
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0) {
        const int numero = errno;
        // A dangling link is a name that holds no movie, and renaming it would help nobody.
        if (::lstat(chemin.c_str(), &info) == 0) return Nature::autre;
        return numero == ENOENT || numero == ENOTDIR ? Nature::absente : Nature::inconnue;
    }
    return S_ISREG(info.st_mode) ? Nature::fichier : Nature::autre;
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
        struct stat a {
        }, b{};
        if (::lstat((dossier / nom).c_str(), &a) != 0) continue;
        if (::lstat((dossier / autre).c_str(), &b) != 0) return false;
        return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
    }
    return false;
}

} // namespace brv
