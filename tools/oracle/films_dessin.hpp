#pragma once

#include <filesystem>

namespace brv::oracle {

// Movies that vary what the painter's rules for strokes, gradients, blend modes, filters, morphs
// and colour transforms depend on, each written to `dossier` as <name>.swf.
void traits(const std::filesystem::path& dossier);
void degradesDivers(const std::filesystem::path& dossier);
void fusions(const std::filesystem::path& dossier);
void filtres(const std::filesystem::path& dossier);
void morphes(const std::filesystem::path& dossier);
void couleurs(const std::filesystem::path& dossier);

} // namespace brv::oracle
