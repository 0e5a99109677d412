// Applies a configuration to 20 stations of 2,000 pages each, in local folders, through a file
// system that waits 1 ms on every operation, as a share would: once one station at a time,
// once with the room's pool. Prints both times, their ratio and the slowest station.
// Then checks stations of a large catalogue (100,000 pages with long descriptions), one and five
// at once, each in a child process, and prints the peak memory of each next to that of the
// catalogue alone: the checks share the catalogue, so five cost about what one does.
#include "activation/nom_film.hpp"
#include "salle/application_salle.hpp"
#include "salle/controle_salle.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace brv;
using horloge = std::chrono::steady_clock;

namespace {

// With the next two constants: 20 stations of 10 × 200 = 2,000 pages.
constexpr int nbPostes = 20;
constexpr int nbChapitres = 10;
constexpr int pagesParChapitre = 200;
// A minimum, since sleep_for may last longer than asked.
constexpr auto attente = std::chrono::milliseconds(1);

// The real file system, slowed down on every call.
class SystemeFichiersLent : public SystemeFichiers {
public:
    // One wait for the whole folder, however many entries it has, whereas renaming waits once per
    // file. Listing a folder is thus far cheaper here than probing its files one by one.
    std::optional<std::vector<std::string>> lister(const fs::path& dossier) override {
        std::this_thread::sleep_for(attente);
        return reel_.lister(dossier);
    }
    int renommer(const fs::path& de, const fs::path& vers) override {
        std::this_thread::sleep_for(attente);
        return reel_.renommer(de, vers);
    }
    Nature nature(const fs::path& chemin) override {
        std::this_thread::sleep_for(attente);
        return reel_.nature(chemin);
    }
    bool ignoreCasse(const fs::path& dossier, const std::vector<std::string>& noms) override {
        std::this_thread::sleep_for(attente);
        return reel_.ignoreCasse(dossier, noms);
    }

private:
    // Held by value, so each slowed instance has its own real file system and shares no state with
    // the others.
    SystemeFichiersReel reel_;
};

// Every station with every movie enabled, as before any configuration.
void installer(const std::vector<std::string>& dossiers) {
    // Deleting the folder first undoes the renames of an earlier run, so both measures start from
    // the same state.
    for (const auto& d : dossiers) {
        fs::remove_all(d);
        for (int c = 0; c < nbChapitres; ++c) {
            const fs::path chapitre = fs::path(d) / ("c" + std::to_string(c));
            fs::create_directories(chapitre);
            for (int p = 0; p < pagesParChapitre; ++p)
                std::ofstream(chapitre / brv::nomFilm("page" + std::to_string(p), 1));
        }
    }
}

// Times are in seconds: total is the elapsed time of the whole run, pire the longest single
// station.
struct Mesure {
    double total = 0, pire = 0;
    std::size_t echecs = 0;
};

// Runs the configuration on the stations with the given number of threads and times each through
// the tracking callbacks. Both vectors get their full size beforehand, so each station writes to
// its own slot and no lock or reallocation is involved. The slots are read after the call has
// returned.
Mesure appliquer(const std::vector<std::string>& dossiers, const Catalogues& cats, std::size_t nbFils) {
    std::vector<horloge::time_point> debuts(dossiers.size());
    std::vector<double> durees(dossiers.size());
    SuiviSalle suivi;
    suivi.debut = [&](std::size_t i) { debuts[i] = horloge::now(); };
    suivi.fin = [&](std::size_t i, const ResultatPoste&) {
        durees[i] = std::chrono::duration<double>(horloge::now() - debuts[i]).count();
    };
    const auto t0 = horloge::now();
    // The flags are copied out of the catalogue for the configuration, and the factory builds a
    // new slowed file system at each call.
    const auto r = appliquerAuxPostes(
        dossiers, cats, Configuration{"Bench", copierDrapeaux(cats)},
        [] { return std::make_unique<SystemeFichiersLent>(); }, nbFils, suivi);
    Mesure m;
    m.total = std::chrono::duration<double>(horloge::now() - t0).count();
    for (std::size_t i = 0; i < r.size(); ++i) {
        // With several threads the stations overlap in time, so the total can be well below the
        // sum of these durations.
        m.pire = std::max(m.pire, durees[i]);
        // Adds 1 for a station that did not succeed, since the boolean converts to 0 or 1.
        m.echecs += !r[i].reussi();
    }
    return m;
}

// 100 chapters of 1,000 pages make the 100,000 pages of the memory measure.
constexpr int grandsChapitres = 100;
constexpr int grandesPages = 1000;

Catalogues grandCatalogue() {
    Catalogues cats;
    for (int c = 0; c < grandsChapitres; ++c) {
        auto& ch = cats.principal.chapitres.emplace_back();
        ch.nom = "g" + std::to_string(c);
        for (int p = 0; p < grandesPages; ++p) {
            auto& pg = ch.pages.emplace_back();
            pg.fichier = ch.nom + "\\page" + std::to_string(p);
            pg.titre = "Page " + std::to_string(p) + " du chapitre " + ch.nom;
            // A thousand bytes per page is 100 MB of descriptions alone, enough for a second copy
            // of the catalogue to show clearly in the peak.
            pg.description = std::string(1000, 'd');
            pg.visible = 1;
            pg.active = 1;
        }
        // The counts are kept beside the lists and must agree with them; the same holds for the
        // chapters below.
        ch.nbPages = grandesPages;
    }
    cats.principal.nbChapitres = grandsChapitres;
    cats.principal.complet = true;
    return cats;
}

// A station that agrees with the catalogue: every movie there, every page enabled.
void installerGrand(const std::string& dossier) {
    // The folder and file names repeat those built by grandCatalogue; changing one side alone
    // would make the station disagree.
    fs::remove_all(dossier);
    for (int c = 0; c < grandsChapitres; ++c) {
        const fs::path chapitre = fs::path(dossier) / ("g" + std::to_string(c));
        fs::create_directories(chapitre);
        for (int p = 0; p < grandesPages; ++p)
            std::ofstream(chapitre / brv::nomFilm("page" + std::to_string(p), 1));
    }
    std::ofstream(fs::path(dossier) / "configuration.bv4") << "Bench\r\n";
}

// Reads the peak resident memory of the calling process from Linux's status file, in KiB. The
// offset 6 skips "VmHWM:", and atol then passes over the blanks and stops at the unit. Gives -1
// when the line is not found.
long picMemoireKio() {
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.starts_with("VmHWM:")) return std::atol(ligne.c_str() + 6);
    return -1;
}

// In a child process: the catalogue built, then `n` stations checked at once; prints the peak.
void mesurerControle(const std::vector<std::string>& postes, std::size_t n) {
    // The child prints and flushes by itself, so text still pending here would otherwise come out
    // twice.
    std::fflush(stdout);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        // Built in the child and not in the parent, so that each measure starts from the same
        // small process and its peak includes exactly one catalogue built here.
        const auto cats = grandCatalogue();
        std::string etiquette = "catalogue alone";
        std::size_t conformes = 0;
        double duree = 0;
        // With n at 0 no check is run, and the line gives the catalogue's own peak, the reference
        // for the other two.
        if (n > 0) {
            // Takes the first n stations; n must not exceed the size of the list.
            const std::vector<std::string> dossiers(postes.begin(), postes.begin() + static_cast<long>(n));
            const auto t0 = horloge::now();
            // Uses the real file system without the added wait, since memory is what counts here.
            const auto r = controlerPostes(dossiers, cats, false,
                                           [] { return std::make_unique<SystemeFichiersReel>(); });
            duree = std::chrono::duration<double>(horloge::now() - t0).count();
            for (const auto& c : r)
                conformes += c.reussi;
            etiquette = "check of " + std::to_string(n) + " station(s)";
        }
        std::printf("%-34s %8.1f MiB peak  (%.2f s, %zu agree)\n", etiquette.c_str(),
                    picMemoireKio() / 1024.0, duree, conformes);
        // Needed because _exit does not flush the C streams: without it the line could be lost
        // when output goes to a file or a pipe.
        std::fflush(stdout);
        ::_exit(0);
    }
    ::waitpid(enfant, nullptr, 0);
}

} // namespace

int main() {
    std::string modele = (fs::temp_directory_path() / "brv-bench-salle-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path racine = modele;

    // Every other page disabled: 1,000 renames a station.
    Catalogues cats;
    for (int c = 0; c < nbChapitres; ++c) {
        auto& ch = cats.principal.chapitres.emplace_back();
        ch.nom = "c" + std::to_string(c);
        for (int p = 0; p < pagesParChapitre; ++p) {
            auto& pg = ch.pages.emplace_back();
            // Must match the folders and movies made by installer, "c3\page12" for c3 and page12.
            pg.fichier = ch.nom + "\\page" + std::to_string(p);
            pg.visible = 1;
            // Even pages get 0 and odd ones 1. That is 100 disabled pages per chapter, so 20,000
            // renames over the 20 stations: at 1 ms each, at least 20 s when they are done one at
            // a time.
            pg.active = p % 2;
        }
        ch.nbPages = pagesParChapitre;
    }
    cats.principal.nbChapitres = nbChapitres;
    cats.principal.complet = true;

    std::vector<std::string> dossiers;
    for (int i = 0; i < nbPostes; ++i)
        dossiers.push_back((racine / ("poste" + std::to_string(i))).string());
    std::printf("%d stations x %d pages, %lld ms per file operation (%s)\n\n", nbPostes,
                nbChapitres * pagesParChapitre, static_cast<long long>(attente.count()), racine.c_str());

    installer(dossiers);
    const auto seq = appliquer(dossiers, cats, 1);
    // Puts the enabled movies back; without this the pool would find the renames already done and
    // look faster than it is.
    installer(dossiers);
    const auto pool = appliquer(dossiers, cats, nbFilsSalle);
    for (const auto& d : dossiers)
        fs::remove_all(d);

    std::printf("%-34s %8.2f s  (slowest station %.2f s, %zu failed)\n", "one station at a time", seq.total,
                seq.pire, seq.echecs);
    std::printf("%-34s %8.2f s  (slowest station %.2f s, %zu failed)\n",
                ("pool of " + std::to_string(nbFilsSalle) + " threads").c_str(), pool.total, pool.pire,
                pool.echecs);
    std::printf("%-34s %8.1f x\n", "ratio", seq.total / pool.total);

    std::printf("\n%d pages with 1 KB descriptions, stations that agree:\n", grandsChapitres * grandesPages);
    std::vector<std::string> grands;
    for (int i = 0; i < 5; ++i) {
        grands.push_back((racine / ("grand" + std::to_string(i))).string());
        // Creates 100,000 empty files per station, half a million in all, outside the measured
        // time.
        installerGrand(grands.back());
    }
    // One child after another, as mesurerControle waits for each before returning, so their memory
    // and disk use do not overlap.
    for (std::size_t n : {0, 1, 5})
        mesurerControle(grands, n);
    fs::remove_all(racine);
    // The exit code depends on the stations that failed in the two timed runs; the number that
    // agree in the memory measure is printed but does not change it.
    return seq.echecs + pool.echecs == 0 ? 0 : 1;
}
