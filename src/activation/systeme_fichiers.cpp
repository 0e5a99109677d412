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

bool SystemeFichiersReel::renommer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    ++renommages;
    // RENAME_NOREPLACE: a movie present under both names keeps both, as on the courseware's
    // own platform where a rename onto an existing name fails.
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, vers.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Some shares do not know the flag: check, then rename.
    std::error_code ec;
    if (std::filesystem::exists(vers, ec) || ec) return false;
    return std::rename(de.c_str(), vers.c_str()) == 0;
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
