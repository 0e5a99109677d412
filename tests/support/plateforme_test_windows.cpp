/*
 * Answers the same requests on Windows, mainly through file handles opened with narrow share
 * modes. A holder keeps its handle as an integer, with -1 for none, and closing it in the
 * destructor ends the hold. Where the system has no counterpart, as for fork or root, the
 * functions answer false or do nothing.
 */
#include "plateforme_test.hpp"

#include <windows.h>

#include <cstdlib>

namespace brv::test {

FichierTenuOuvert::FichierTenuOuvert(const std::filesystem::path& chemin) {
    // Share mode 0 makes other opens for reading, writing or deleting fail until this handle
    // closes.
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
    // Others may still read if their own share mode accepts a writer; deleting or renaming is
    // refused, as FILE_SHARE_DELETE is not given.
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

// Neither function is called, so a test must look at the result before relying on their effects.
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

// A height of -12 at 96 pixels per inch gives 12 * 72 / 96 = 9 points. An empty family makes the
// Qt test entry keep its default font.
PoliceDuBureau policeDuBureau() {
    // Where Qt's own Windows platform takes its default font: the font of message boxes.
    NONCLIENTMETRICSW mesures{};
    mesures.cbSize = sizeof(mesures);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(mesures), &mesures, 0)) return {};
    const LOGFONTW& police = mesures.lfMessageFont;
    // With length -1 the count includes the closing zero: an eight-letter name gives 9 and is cut
    // back to 8 below. A count of 1 is an empty name, 0 a failure.
    const int taille = ::WideCharToMultiByte(CP_UTF8, 0, police.lfFaceName, -1, nullptr, 0, nullptr, nullptr);
    if (taille <= 1 || police.lfHeight == 0) return {};
    std::string famille(static_cast<std::size_t>(taille), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, police.lfFaceName, -1, famille.data(), taille, nullptr, nullptr);
    famille.resize(static_cast<std::size_t>(taille - 1));
    // A negative height is the letters' own, in pixels of the desktop's resolution.
    return {famille, std::abs(police.lfHeight) * 72.0 / ::GetDpiForSystem()};
}

} // namespace brv::test
