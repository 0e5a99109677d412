#pragma once

#include "activation/systeme_fichiers.hpp"

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace brv {

// A folder's names, listed once and looked up as the folder compares them: folded when it ignores
// letter case. Each name is held once; look-ups go through views of it. Renaming a movie keeps
// the names up to date.
class NomsDossier {
public:
    // A folder that could not be listed: nothing is known of it.
    NomsDossier() = default;
    static NomsDossier lister(SystemeFichiers& fs, const std::filesystem::path& dossier);

    bool lisible() const { return lisible_; }
    bool ignoreCasse() const { return ignoreCasse_; }
    // The names as listed.
    const std::vector<std::string>& noms() const { return noms_; }

    // A name as this folder compares it.
    std::string cle(std::string_view nom) const;
    bool contient(std::string_view nom) const { return cles_.contains(cle(nom)); }
    // The key of `nom`, kept here as long as the folder.
    std::string_view garder(std::string_view nom) { return gardes_.emplace_back(cle(nom)); }
    // A movie of the folder renamed from `ancien` to `nouveau`.
    void renommer(std::string_view ancien, std::string_view nouveau);

private:
    bool lisible_ = false;
    bool ignoreCasse_ = false;
    std::vector<std::string> noms_;
    std::deque<std::string> gardes_; // folded names, and names given by renames
    std::unordered_set<std::string_view> cles_;
};

} // namespace brv
