#pragma once

#include <filesystem>

namespace brv::oracle {

// Writes the movies that vary what a text field's layout depends on: how its fonts' tags are
// laid out, which face each run names, the formats inside a line and the field's own flags.
void grilleTextes(const std::filesystem::path& dossier);

} // namespace brv::oracle
