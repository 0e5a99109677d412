// Who writes, on Debian and every POSIX system.
#include "common/identite.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace brv {

std::string nomHote() {
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0) return "?";
    return nom;
}

std::string nomUtilisateur() {
    if (const passwd* p = ::getpwuid(::geteuid()); p && p->pw_name) return p->pw_name;
    return std::to_string(::geteuid());
}

long long numeroProcessus() {
    return ::getpid();
}

bool processusVivant(long long numero) {
    if (numero <= 0) return false;
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(numero), 0) == 0 || errno == EPERM;
}

const char* nomPlateforme() {
    return "Debian";
}

std::string heureLocale(std::chrono::system_clock::time_point instant) {
    const std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    char texte[16] = {};
    if (!::localtime_r(&t, &local) || std::strftime(texte, sizeof texte, "%H:%M", &local) == 0) return "?";
    return texte;
}

} // namespace brv
