/*
 * Runs the demo generator and the Python checker as separate processes and judges them by their
 * exit code and printed text. One installation is generated for the whole suite, then compared
 * with the samples, with a second generation made over old files, and passed to the checker. The
 * damage cases work on copies, because every test reads the same shared folder and a change there
 * would spoil the others.
 */
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The code stays at -1 when the command could not be started or its shell did not exit normally,
// so it cannot be mistaken for a real exit code.
struct Resultat {
    int code = -1;
    std::string sortie;
};

// Runs a command through the shell and gathers what it prints.
Resultat executer(const std::string& commande) {
    Resultat r;
    // Error output is merged into the pipe so that a failing test can print the command's own
    // messages.
    FILE* flux = ::popen((commande + " 2>&1").c_str(), "r");
    if (!flux) return r;
    char tampon[4096];
    // Reads until fread returns 0, appending only the bytes received. The pipe is drained before
    // pclose, as a command still writing could otherwise be cut off.
    while (const auto n = std::fread(tampon, 1, sizeof tampon, flux))
        r.sortie.append(tampon, n);
    const int etat = ::pclose(flux);
    // pclose returns a wait status, not the exit code: on Linux an exit code of 1 arrives as 256,
    // and WEXITSTATUS takes the 1 back out.
    r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return r;
}

// Within single quotes the shell leaves spaces and dollar signs alone. The path itself must not
// contain a single quote, which would end the quoting.
std::string entreGuillemets(const fs::path& p) {
    return "'" + p.string() + "'";
}

Resultat generer(const fs::path& dossier) {
    return executer(entreGuillemets(BRV_GENERE_DEMO) + " " + entreGuillemets(dossier));
}

Resultat verifier(const fs::path& dossier) {
    return executer("/usr/bin/python3 " + entreGuillemets(BRV_VERIFIER_FILMS) + " " +
                    entreGuillemets(dossier));
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the whole file, and the temporary stream closes it at the end of the statement. The
// parent folder must already exist.
void ecrire(const fs::path& p, const std::string& octets) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << octets;
}

// Every file below a folder, by relative path, with its bytes.
std::map<std::string, std::string> contenu(const fs::path& dossier) {
    std::map<std::string, std::string> fichiers;
    // Keys are relative to the folder, so installations in different places compare equal when
    // names and bytes match. Empty folders leave no trace in the map.
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        if (e.is_regular_file()) fichiers[fs::relative(e.path(), dossier).string()] = lire(e.path());
    return fichiers;
}

// One generated installation shared by the cases, which copy it before changing anything.
class Demo : public ::testing::Test {
protected:
    // Runs once before the first case. The folder object has to exist before installation() is
    // called, since that dereferences it.
    static void SetUpTestSuite() {
        dossier_ = new brv::test::DossierTemp;
        const auto r = generer(installation());
        ASSERT_EQ(r.code, 0) << r.sortie;
    }
    static void TearDownTestSuite() {
        delete dossier_;
        dossier_ = nullptr;
    }
    static fs::path installation() { return dossier_->chemin() / "installation"; }

    static brv::test::DossierTemp* dossier_;
};

brv::test::DossierTemp* Demo::dossier_ = nullptr;

TEST_F(Demo, GenerationEgaleLesEchantillonsOctetPourOctet) {
    const auto genere = contenu(installation());
    const auto echantillons = contenu(BRV_SAMPLES);
    // This pass finds generated files that are absent from the samples or differ from them, and
    // the second finds samples no longer generated. Comparing inside EXPECT_TRUE keeps whole
    // binary files out of the failure report.
    for (const auto& [nom, octets] : genere) {
        const auto trouve = echantillons.find(nom);
        if (trouve == echantillons.end())
            ADD_FAILURE() << nom << " manque dans samples/";
        else
            EXPECT_TRUE(trouve->second == octets) << nom << " diffère de samples/";
    }
    for (const auto& [nom, octets] : echantillons)
        EXPECT_TRUE(genere.count(nom)) << nom << " n'est plus généré";
}

TEST_F(Demo, RegenererSurUneInstallationAnterieureRetireLesAnciensNoms) {
    brv::test::DossierTemp autre;
    const fs::path cible = autre.chemin() / "installation";
    fs::create_directories(cible / "capteurs");
    // A page once enabled, and another once disabled, under their old names.
    ecrire(cible / "securite.swf", "ancien");
    ecrire(cible / "capteurs" / "inductif.swx", "ancien");
    const auto r = generer(cible);
    ASSERT_EQ(r.code, 0) << r.sortie;
    // Comparing complete maps also proves the two old files are gone, since one extra name would
    // make them differ.
    EXPECT_EQ(contenu(cible), contenu(installation()));
}

TEST_F(Demo, LesFilmsSontLusParUnLecteurIndependant) {
    const auto r = verifier(installation());
    EXPECT_EQ(r.code, 0) << r.sortie;
}

// The checker itself must catch a damaged installation, or the test above proves nothing.
TEST_F(Demo, LeVerificateurRefuseUneInstallationAbimee) {
    using Alteration = std::function<void(const fs::path&)>;
    const auto changerOctets = [](const std::string& film, const std::function<void(std::string&)>& f) {
        // Captures the name and the edit by copy, because the returned function runs long after
        // the arguments have gone.
        return [film, f](const fs::path& d) {
            std::string octets = lire(d / film);
            f(octets);
            ecrire(d / film, octets);
        };
    };
    // The first tag follows the 8-byte header, the stage RECT and the rate and frame count.
    const auto premiereBalise = [](const std::string& octets) {
        // The top five bits of byte 8 give the width of each of the four RECT fields. With 15 bits
        // the RECT takes 5 + 60 = 65 bits, rounded up to 9 bytes, so the first tag starts at 8 + 9
        // + 4 = 21. This holds for uncompressed movies only.
        const int bits = static_cast<unsigned char>(octets[8]) >> 3;
        return 8 + (5 + 4 * bits + 7) / 8 + 4;
    };
    // Each case makes one change. The low byte of a tag header carries the short length in its low
    // six bits, and the frame count sits in the two bytes just before the first tag.
    const struct {
        const char* nom;
        const char* signale; // the file the report must name
        Alteration alterer;
    } cas[] = {
        {"film tronqué", "accueil.swf",
         changerOctets("accueil.swf", [](std::string& o) { o.resize(o.size() - 9); })},
        {"longueur de balise fausse", "moteur.swf",
         changerOctets("moteur.swf",
                       [&](std::string& o) { ++o[static_cast<std::size_t>(premiereBalise(o))]; })},
        {"nombre d'images faux", "grafcet.swf",
         changerOctets("grafcet.swf",
                       [&](std::string& o) { ++o[static_cast<std::size_t>(premiereBalise(o) - 2)]; })},
        {"signature inconnue", "verin_se.swf",
         changerOctets("verin_se.swf", [](std::string& o) { o[0] = 'X'; })},
        {"clip EU renommé", "systeme.swf",
         changerOctets("systeme.swf",
                       [](std::string& o) {
                           // The explicit length keeps the final zero in the search text, so a
                           // longer name that merely begins with EU does not match.
                           const auto p = o.find(std::string("EU\0", 3));
                           ASSERT_NE(p, std::string::npos);
                           // Swapping one letter keeps all lengths right, so the name is the only
                           // thing left for the checker to object to.
                           o[p + 1] = 'V';
                       })},
        {"film d'une page désactivée resté en .swf", "securite.swf",
         [](const fs::path& d) { fs::rename(d / "securite.swx", d / "securite.swf"); }},
        {"film manquant", "capteurs/photo.swf",
         [](const fs::path& d) { fs::remove(d / "capteurs" / "photo.swf"); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh copy per case keeps damage from adding up and leaves the shared installation as
        // generated.
        brv::test::DossierTemp copie;
        fs::copy(installation(), copie.chemin(), fs::copy_options::recursive);
        c.alterer(copie.chemin());
        const auto r = verifier(copie.chemin());
        // Python also exits with 1 on an uncaught exception, so the code alone is not enough: the
        // report must name the damaged file too.
        EXPECT_EQ(r.code, 1) << r.sortie;
        EXPECT_NE(r.sortie.find(c.signale), std::string::npos) << r.sortie;
    }
}

} // namespace
