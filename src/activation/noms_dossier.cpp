/*
 * Lists a folder once, turns its names into look-up keys, folded where the folder ignores letter
 * case, and keeps those keys in step with later renames.
 */
#include "activation/noms_dossier.hpp"

#include "common/cp1252.hpp"

namespace brv {

NomsDossier NomsDossier::lister(SystemeFichiers& fs, const std::filesystem::path& dossier) {
    NomsDossier d;
    auto noms = fs.lister(dossier.empty() ? std::filesystem::path(".") : dossier);
    if (!noms) return d;
    d.lisible_ = true;
    d.ignoreCasse_ = fs.ignoreCasse(dossier, *noms);
    // Stored before the keys are taken: unfolded keys are views of these very strings.
    d.noms_ = std::move(*noms);
    for (const auto& n : d.noms_)
        d.cles_.insert(d.ignoreCasse_ ? d.garder(n) : std::string_view(n));
    return d;
}

std::string NomsDossier::cle(std::string_view nom) const {
    return ignoreCasse_ ? plierCasse(nom) : std::string(nom);
}

void NomsDossier::renommer(std::string_view ancien, std::string_view nouveau) {
    cles_.erase(cle(ancien));
    cles_.insert(garder(nouveau));
}

} // namespace brv
