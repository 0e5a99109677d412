#pragma once

#include <string>

namespace brv {

// The folder chosen as target, as cheminCible: the separator is appended unconditionally, so a
// root that keeps its own separator ends with two.
std::string cheminCibleDe(const std::string& dossierChoisi);

// What the configured-folder label shows: "Local" when cheminCible is exactly the installation's
// folder `local` (same letter case), otherwise cheminCible itself.
std::string libelleCible(const std::string& cheminCible, const std::string& local);

} // namespace brv
