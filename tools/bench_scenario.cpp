// Measures the scenario file at its largest: 65,535 steps with long folder names, written then
// read back with titles looked up in a catalogue of 10,000 pages; then the cost of refusing a
// file that is only just too large. Prints wall time and file sizes.
#include "scenario/fichier_scenario.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace brv;

namespace {

double millisecondes(const std::function<void()>& f) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

void ligne(const char* mesure, double ms, std::uintmax_t octets) {
    std::printf("%-48s %10.2f ms %12ju bytes\n", mesure, ms, octets);
}

} // namespace

int main() {
    std::string modele = (fs::temp_directory_path() / "brv-bench-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path racine = modele;
    const std::string cheminCible = racine.string() + "/";

    Catalogues cats;
    for (int c = 0; c < 50; ++c) {
        chapitre ch{"Chapitre " + std::to_string(c), 200, {}};
        for (int p = 0; p < 200; ++p)
            ch.pages.push_back({"Page " + std::to_string(p), "",
                                "dossier" + std::to_string(c) + "\\page" + std::to_string(p), 1, 1});
        cats.principal.chapitres.push_back(std::move(ch));
    }

    Scenario s;
    s.nomScenario = "Grand";
    for (std::size_t i = 0; i < nbVisusMax; ++i) {
        const auto& p = cats.principal.chapitres[(i / 200) % 50].pages[i % 200];
        ajouterVisu(s, p, static_cast<int>(i % 100));
    }
    const fs::path fichier = racine / "Grand.txt";
    const double ecriture = millisecondes([&] {
        if (ecrireScenario(s, cheminCible).etat != ResultatEcriture::Ecrit) std::exit(1);
    });
    ligne("ecrireScenario, 65535 steps", ecriture, fs::file_size(fichier));
    Scenario relu;
    relu.nomScenario = "Grand";
    ligne("lireScenario, 65535 steps and their titles", millisecondes([&] {
              if (!lireScenario(relu, cheminCible, cats) || relu.visus.size() != nbVisusMax) std::exit(1);
          }),
          fs::file_size(fichier));

    // Blocks of no step past the size limit: read up to the limit, then refused.
    {
        std::ofstream trop(racine / "Trop.txt", std::ios::binary);
        const std::string bloc = "[scenario]\r\n&nbre=0#\r\n";
        for (std::size_t n = 0; n <= tailleMaxFichierScenario; n += bloc.size())
            trop << bloc;
    }
    Scenario refuse;
    refuse.nomScenario = "Trop";
    ligne("lireScenario, refused past the size limit", millisecondes([&] {
              if (lireScenario(refuse, cheminCible, cats)) std::exit(1);
          }),
          fs::file_size(racine / "Trop.txt"));
    fs::remove_all(racine);
    return 0;
}
