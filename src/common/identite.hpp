#pragma once

#include <chrono>
#include <string>

// Who writes, as a lock file names it to the others: one implementation per platform
// (identite_posix.cpp, identite_windows.cpp).
namespace brv {

// The machine's name, the user's login name, and this process's number.
std::string nomHote();
std::string nomUtilisateur();
long long numeroProcessus();
// Whether a process of this machine and platform is still running under that number.
bool processusVivant(long long numero);
// The platform this build runs on, as it names itself in a lock ("Debian", "Windows"): a process
// number means something only to a process of the same platform on the same machine.
const char* nomPlateforme();
// An instant as this machine's clock shows it to its user: "14:32".
std::string heureLocale(std::chrono::system_clock::time_point instant);

} // namespace brv
