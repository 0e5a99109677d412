// Who writes, on Windows: names in UTF-16 from the system, given back in UTF-8.
#include "common/identite.hpp"

#include "common/chemins.hpp"

#include <windows.h>

#include <ctime>
#include <filesystem>

namespace brv {
namespace {

std::string enUtf8(const wchar_t* texte) {
    return texteDe(std::filesystem::path(texte));
}

} // namespace

std::string nomHote() {
    wchar_t nom[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD taille = MAX_COMPUTERNAME_LENGTH + 1;
    return ::GetComputerNameW(nom, &taille) ? enUtf8(nom) : "?";
}

std::string nomUtilisateur() {
    wchar_t nom[257] = {};
    DWORD taille = 257;
    return ::GetUserNameW(nom, &taille) ? enUtf8(nom) : "?";
}

long long numeroProcessus() {
    return static_cast<long long>(::GetCurrentProcessId());
}

bool processusVivant(long long numero) {
    if (numero <= 0) return false;
    const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(numero));
    // Refused access means it runs, under another user; an unknown number has ended.
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool vivant = ::WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    ::CloseHandle(h);
    return vivant;
}

const char* nomPlateforme() {
    return "Windows";
}

std::string heureLocale(std::chrono::system_clock::time_point instant) {
    const std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    char texte[16] = {};
    if (::localtime_s(&local, &t) != 0 || std::strftime(texte, sizeof texte, "%H:%M", &local) == 0)
        return "?";
    return texte;
}

} // namespace brv
