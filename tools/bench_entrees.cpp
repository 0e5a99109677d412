// Measures what hostile input files cost the readers: each case runs in a child process, whose
// peak memory and time are printed. Files are generated in a temporary folder.
#include "access/mot_de_passe.hpp"
#include "activation/activation.hpp"
#include "catalogue/catalogue.hpp"
#include "common/erreur.hpp"
#include "common/lignes.hpp"
#include "config/configuration.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace brv;

namespace {

// Writes the header, then fills up to the requested size in blocks of 1 MiB, so the whole file is
// not held in memory. The last block is cut to fit: with the 7-byte header "Titre\r\n" and 15 MiB
// asked, 14 full blocks are followed by one of 1 MiB less 7 bytes. The size counts the header; a
// header longer than it would be written whole, with no filling.
void ecrire(const fs::path& chemin, std::size_t taille, char octet, const std::string& tete = {}) {
    std::ofstream f(chemin, std::ios::binary);
    f << tete;
    const std::string bloc(1 << 20, octet);
    for (std::size_t fait = tete.size(); fait < taille; fait += bloc.size())
        f.write(bloc.data(), static_cast<std::streamsize>(std::min(bloc.size(), taille - fait)));
}

// Runs `cas` in a child; prints its peak resident memory, its time and what it reported.
void mesurer(const char* nom, const std::function<std::string()>& cas) {
    // Empties the buffer before the fork, so the child does not inherit a copy of pending output.
    std::fflush(stdout);
    int tube[2];
    if (::pipe(tube) != 0) std::abort();
    // The clock starts before the fork and stops after the child has been waited for, so process
    // creation and exit are part of each figure.
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        std::string resultat;
        // A standard exception becomes the text of the result, so a reader that refuses its input
        // still gives a normal line in the table.
        try {
            resultat = cas();
        } catch (const std::exception& e) {
            resultat = std::string("refusé : ") + e.what();
        }
        if (::write(tube[1], resultat.data(), resultat.size()) < 0) _exit(2);
        // Leaves at once: returning would let the child carry on in main, run the remaining cases
        // and delete the folder the parent still uses.
        _exit(0);
    }
    ::close(tube[1]);
    // The loop ends when read returns 0, which needs every write end closed; that is why the
    // parent closes its own copy first. Reading before waiting also keeps the child from blocking
    // on a full pipe.
    std::string resultat;
    char tampon[512];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        resultat.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int statut = 0;
    // wait4 fills this for the one child it waits for, so a heavy case does not raise the peak
    // shown for the next.
    rusage usage{};
    ::wait4(enfant, &statut, 0, &usage);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
    std::printf("%-46s %9.1f ms %8.1f MiB  %s\n", nom, ms, static_cast<double>(usage.ru_maxrss) / 1024.0,
                resultat.c_str());
}

// The smallest useful catalogue, one chapter with one page, so that the memory measured comes from
// the input file and not from the catalogue. The counts are set by hand and must match the lists.
Catalogues catalogues() {
    Catalogues c;
    page p;
    p.fichier = "capteurs\\inductif";
    c.principal.chapitres = {{"Capteurs", 1, {p}}};
    c.principal.nbChapitres = 1;
    return c;
}

} // namespace

int main() {
    std::string modele = (fs::temp_directory_path() / "brv-bench-XXXXXX").string();
    if (!::mkdtemp(modele.data())) return 1;
    const fs::path d = modele;
    // In this Argon2 format m is in KiB: 65536 asks for 64 MiB, which shows in the peak if the
    // hash is computed.
    const std::string record =
        "$argon2id$v=19$m=65536,t=2,p=1$B5M6pAfipDCJiCMpCPCdXQ$x1+N4c9SPkpzdDv1lApgcB6RCMcXg+4es0oUuCiHbU4";

    ecrire(d / "lf64.bv4", std::size_t{64} << 20, '\n');
    ecrire(d / "lf15.bv4", std::size_t{15} << 20, '\n');
    ecrire(d / "ligne15.cfg", std::size_t{15} << 20, 'x', "Titre\r\n");
    ecrire(d / "conf64.ini", std::size_t{64} << 20, '\n', "1\r\n");
    ecrire(d / "mdp-long.bin", std::size_t{15} << 20, 'x', record + "\r\n");
    // The same record with m=2097152, which is 2 GiB; the file itself stays tiny.
    std::ofstream(d / "mdp-2gio.bin") << "$argon2id$v=19$m=2097152,t=2,p=1$B5M6pAfipDCJiCMpCPCdXQ$"
                                         "x1+N4c9SPkpzdDv1lApgcB6RCMcXg+4es0oUuCiHbU4\r\n";
    std::printf("case                                                time      peak RSS  result\n");
    // Gives the floor of a child that does no work, to be subtracted when reading the other rows.
    mesurer("baseline: nothing read", [] { return std::string("-"); });
    mesurer("activation file, 64 MiB of line feeds", [&] {
        // Only the project's own error is caught here, and shown without its message; another
        // standard exception would reach the handler in mesurer, which adds the text.
        try {
            (void)lireActivation((d / "lf64.bv4").string(), catalogues());
            return std::string("lu");
        } catch (const Erreur&) {
            return std::string("refusé");
        }
    });
    mesurer("activation file, 15 MiB of line feeds", [&] {
        try {
            (void)lireActivation((d / "lf15.bv4").string(), catalogues());
            return std::string("lu");
        } catch (const Erreur&) {
            return std::string("refusé");
        }
    });
    // Has no handler of its own: a refusal would be printed by mesurer with its message.
    mesurer("configuration, one 15 MiB line", [&] {
        auto cats = catalogues();
        std::string titre;
        lireConfiguration((d / "ligne15.cfg").string(), cats, titre);
        return std::string("lu");
    });
    mesurer("catalogue, 64 MiB of line feeds", [&] {
        Catalogue cat;
        chargerCatalogue((d / "conf64.ini").string(), cat);
        return std::string("lu");
    });
    // Times both the reading of the file and the verification of the password against what was
    // read.
    mesurer("password file, a record then 15 MiB", [&] {
        return std::string(verifierMotDePasse("brv", lireMotDePasse((d / "mdp-long.bin").string(), "absent"))
                               ? "ouvert"
                               : "fermé");
    });
    mesurer("password file, a record asking for 2 GiB", [&] {
        return std::string(verifierMotDePasse("brv", lireMotDePasse((d / "mdp-2gio.bin").string(), "absent"))
                               ? "ouvert"
                               : "fermé");
    });
    fs::remove_all(d);
    return 0;
}
