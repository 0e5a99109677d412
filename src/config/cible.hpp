#pragma once

#include <string>

namespace brv {

// The folder chosen as target, as cheminCible: it ends with the platform's separator, appended
// unless the folder already ends with one (a root, a share written with its final separator).
std::string cheminCibleDe(const std::string& dossierChoisi);

// What the configured-folder label shows: "Local" when cheminCible is exactly the installation's
// folder `local` (same letter case), otherwise cheminCible itself.
std::string libelleCible(const std::string& cheminCible, const std::string& local);

} // namespace brv
