#pragma once

#include "common/fichiers.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// What renaming movies needs of the file system, so that a share that ignores letter case can
// be stood in for in tests and the calls can be counted.
class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;
    // Names of the folder's entries, or nothing when the folder cannot be listed.
    virtual std::optional<std::vector<std::string>> lister(const std::filesystem::path& dossier) = 0;
    // A plain rename that never replaces an existing target; 0 when it happened, otherwise the
    // system error number that stopped it.
    virtual int renommer(const std::filesystem::path& de, const std::filesystem::path& vers) = 0;
    virtual Nature nature(const std::filesystem::path& chemin) = 0;
    // Whether the folder's file system treats names differing only in letter case as one.
    virtual bool ignoreCasse(const std::filesystem::path& dossier, const std::vector<std::string>& noms) = 0;
};

class SystemeFichiersReel : public SystemeFichiers {
public:
    std::optional<std::vector<std::string>> lister(const std::filesystem::path& dossier) override;
    int renommer(const std::filesystem::path& de, const std::filesystem::path& vers) override;
    Nature nature(const std::filesystem::path& chemin) override;
    bool ignoreCasse(const std::filesystem::path& dossier, const std::vector<std::string>& noms) override;

    std::size_t listages = 0;
    std::size_t renommages = 0;
};

} // namespace brv
