#pragma once

#include <filesystem>
#include <functional>
#include <string>

// What tests need of the platform beyond the program's own seam: plateforme_test_posix.cpp or
// plateforme_test_windows.cpp, as CMake chooses.
namespace brv::test {

// Holds a file open as another program would while it lives: on Windows shared with no one, so
// that nobody may replace it; POSIX has no such hold, and tenu() is then false.
class FichierTenuOuvert {
public:
    explicit FichierTenuOuvert(const std::filesystem::path& chemin);
    ~FichierTenuOuvert();
    FichierTenuOuvert(const FichierTenuOuvert&) = delete;
    FichierTenuOuvert& operator=(const FichierTenuOuvert&) = delete;
    bool tenu() const { return poignee_ != -1; }

private:
    long long poignee_ = -1;
};

// A file no one may read for the time of its life: its rights taken away on POSIX (root gives up
// its user meanwhile), held open and shared with no one on Windows, as another program holds it.
class FichierIllisible {
public:
    explicit FichierIllisible(const std::filesystem::path& chemin);
    ~FichierIllisible();
    FichierIllisible(const FichierIllisible&) = delete;
    FichierIllisible& operator=(const FichierIllisible&) = delete;

private:
    std::filesystem::path chemin_;
    std::filesystem::perms droits_{};
    long long poignee_ = -1;
    bool root_ = false;
};

// A temporary file that a live writer is still writing, as remplacerFichier holds its own: locked
// on POSIX, opened without leave to delete it on Windows.
class EcritureEnCours {
public:
    explicit EcritureEnCours(const std::filesystem::path& chemin);
    ~EcritureEnCours();
    EcritureEnCours(const EcritureEnCours&) = delete;
    EcritureEnCours& operator=(const EcritureEnCours&) = delete;
    bool tenue() const { return poignee_ != -1; }

private:
    long long poignee_ = -1;
};

// Makes a named pipe; false where the platform has none in its file system (Windows), with the
// reason a test gives when it skips.
bool creerTube(const std::filesystem::path& chemin);
inline constexpr const char* sansTubes = "Windows n'a pas de tube nommé dans ses dossiers";

// Runs `prendre` in a copy of this process (fork), which then holds what it took until it is
// killed; meanwhile runs `pendant` here, then kills the copy (SIGKILL, as a crash would end it).
// False where the platform copies no process (Windows), with the reason a test gives.
bool pendantQuUnEnfantTient(const std::function<void()>& prendre, const std::function<void()>& pendant);
inline constexpr const char* sansEnfant = "Windows ne copie pas un processus en cours (fork)";

// Whether the tests run with the rights of root, who writes over any permission.
bool administrateurPosix();
// Root gives up its effective user for a while (to "nobody"), and takes it back.
void quitterAdministrateur();
void redevenirAdministrateur();

// Whether a folder's permissions keep its files from being written, as POSIX's do (a Windows
// folder's read-only attribute does not).
bool droitsDeDossier();
inline constexpr const char* sansDroitsDeDossier = "un dossier Windows en lecture seule se laisse écrire";

// The font the desktop gives a program's windows, family in UTF-8 and size in points, where Qt's
// offscreen platform does not take it from the desktop (Windows); an empty family where it does
// (POSIX, through fontconfig).
struct PoliceDuBureau {
    std::string famille;
    double points = 0;
};
PoliceDuBureau policeDuBureau();

// A path text of a test written with "/" between folder names, in the platform's separator, as
// the program shows its paths.
inline std::string natif(std::string texte) {
    for (auto& c : texte)
        if (c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
    return texte;
}

} // namespace brv::test

// Skips a test that needs a folder its files cannot be written in, where folders have no such
// rights (Windows), with the reason.
#define BRV_EXIGE_DROITS_DE_DOSSIER()                                                                        \
    do {                                                                                                     \
        if (!::brv::test::droitsDeDossier()) GTEST_SKIP() << ::brv::test::sansDroitsDeDossier;               \
    } while (0)
