#include "plateforme_test.hpp"

#include <windows.h>

namespace brv::test {

FichierTenuOuvert::FichierTenuOuvert(const std::filesystem::path& chemin) {
    const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) poignee_ = reinterpret_cast<long long>(h);
}

FichierTenuOuvert::~FichierTenuOuvert() {
    if (poignee_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}

FichierIllisible::FichierIllisible(const std::filesystem::path& chemin) : chemin_(chemin) {
    const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) poignee_ = reinterpret_cast<long long>(h);
}

FichierIllisible::~FichierIllisible() {
    if (poignee_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}

EcritureEnCours::EcritureEnCours(const std::filesystem::path& chemin) {
    const HANDLE h = ::CreateFileW(chemin.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) poignee_ = reinterpret_cast<long long>(h);
}

EcritureEnCours::~EcritureEnCours() {
    if (poignee_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(poignee_));
}

bool creerTube(const std::filesystem::path&) {
    return false;
}

bool pendantQuUnEnfantTient(const std::function<void()>&, const std::function<void()>&) {
    return false;
}

bool administrateurPosix() {
    return false;
}

void quitterAdministrateur() {}

void redevenirAdministrateur() {}

bool droitsDeDossier() {
    return false;
}

} // namespace brv::test
