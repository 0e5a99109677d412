// Measures what a pointer move over a preview costs: the standard applied from the session's value,
// as the previews now do, against a full read of "norme.ini" before it at every move, as a preview
// that follows the file would. Prints figures; asserts nothing.
#include "common/noms_installation.hpp"
#include "standard/appliquer_norme.hpp"
#include "standard/norme.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// A preview that accepts every call and does nothing: the routine's own cost alone.
class ApercuMuet : public brv::ProprietesClips {
public:
    bool TSetProperty(const std::string&, int, const std::string&) override { return true; }
};

double microsecondesParAppel(int n, const std::function<void()>& f) {
    const auto debut = Horloge::now();
    for (int i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double, std::micro>(Horloge::now() - debut).count() / n;
}

} // namespace

int main() {
    const fs::path dossier = fs::temp_directory_path() / ("brv-bench-norme-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const std::string chemin = (dossier / brv::nomFichierNorme).string();
    brv::ecrireNorme(chemin, {"eu", "1"});

    constexpr int n = 200000;
    ApercuMuet muet;
    brv::ValeursNorme session;
    brv::lireNorme(chemin, session); // once, as the session does at start-up
    const double valeur = microsecondesParAppel(n, [&] { brv::appliquerNorme(muet, session); });
    brv::ValeursNorme lues;
    const double fichier = microsecondesParAppel(n, [&] {
        brv::lireNorme(chemin, lues);
        brv::appliquerNorme(muet, lues);
    });

    std::printf("%-52s %10.3f us/appel\n", "appliquerNorme, valeur de la session", valeur);
    std::printf("%-52s %10.3f us/appel\n", "lireNorme puis appliquerNorme, a chaque appel", fichier);
    fs::remove_all(dossier);
    return 0;
}
