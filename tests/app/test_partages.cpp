// Writes of the activation store and of the command line on real shares: FUSE mounts made with
// bindfs, each refusing what a school's shared folder may refuse.
#include "activation/activation.hpp"
#include "app/ligne_commande.hpp"
#include "common/verrou.hpp"

#include "installation.hpp"
#include "postes_test.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace brv;
using brv::test::crlf;
using brv::test::InstallationTest;
using brv::test::lancer;
using brv::test::poste;

namespace {

// A bindfs mount of `source` on `point` for the life of the object; `raison` says why there is
// none (no bindfs, no FUSE device), and the test is then skipped with it.
class Montage {
public:
    Montage(const std::filesystem::path& source, const std::filesystem::path& point,
            const std::string& options)
        : point_(point) {
        std::filesystem::create_directories(point);
        if (std::system("command -v bindfs >/dev/null 2>&1") != 0) {
            raison = "bindfs absent (paquet Debian bindfs)";
            return;
        }
        const std::string commande =
            "bindfs " + options + " '" + source.string() + "' '" + point.string() + "' 2>&1";
        monte_ = std::system(commande.c_str()) == 0;
        if (!monte_) raison = "montage FUSE impossible ici (" + commande + ")";
    }
    ~Montage() {
        if (monte_)
            (void)std::system(
                ("fusermount -u '" + point_.string() + "' || umount '" + point_.string() + "'").c_str());
    }
    Montage(const Montage&) = delete;
    Montage& operator=(const Montage&) = delete;

    bool monte() const { return monte_; }
    std::string raison;

private:
    std::filesystem::path point_;
    bool monte_ = false;
};

} // namespace

// What each kind of share does to a write of the command line and of the store, and that a
// refused write leaves the station exactly as it was.
TEST(Partages, ChaqueMontageEcritOuRefuseSansRienPerdre) {
    struct Cas {
        const char* options;
        bool ecrit;
        const char* ligneRefus; // the command line's line for a refused station
    };
    const std::vector<Cas> cas{
        {"--chmod-deny", true, nullptr},
        {"--chown-deny", true, nullptr},
        {"--chmod-deny --chown-deny --xattr-none", true, nullptr},
        {"-r", false, "poste : échec, Accès au fichier refusé\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.options);
        InstallationTest inst;
        poste(inst, "reel");
        inst.ecrireTexte("atelier.cfg", {"Atelier", "sub\\a1", "a2", "g1", "h2"});
        Montage montage(inst.dossier.chemin() / "reel", inst.dossier.chemin() / "poste", c.options);
        if (!montage.monte()) GTEST_SKIP() << montage.raison;
        const auto avant = inst.dossier.instantane();

        auto r = lancer(inst, {"--appliquer", "atelier.cfg", "poste"});
        if (c.ecrit) {
            EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
            EXPECT_EQ(r.sortie, "poste : configuration appliquée\n");
            EXPECT_EQ(inst.dossier.lire("reel/configuration.bv4"),
                      crlf({"Atelier", "a3", "a4", "a5", "a6", "h1"}));
            EXPECT_TRUE(inst.dossier.existe("reel/a3.swx"));
            EXPECT_TRUE(inst.dossier.existe("reel/h1.swx"));
            EXPECT_TRUE(inst.dossier.existe("reel/sub/a1.swf"));

            // The store itself, through the session's catalogues, writes there too.
            ASSERT_TRUE(inst.session.demarrer().reussi());
            const auto rapport =
                ecrireActivation(inst.dossier.texte() + "poste/configuration.bv4",
                                 inst.dossier.texte() + "poste/", inst.session.catalogues(), "Tout");
            EXPECT_TRUE(rapport.nonRenommes.empty());
            EXPECT_EQ(inst.dossier.lire("reel/configuration.bv4"), crlf({"Tout"}));
            EXPECT_TRUE(inst.dossier.existe("reel/a3.swf"));
            EXPECT_EQ(lancer(inst, {"--verifier", "poste"}).statut, 0);
        } else {
            EXPECT_EQ(r.statut, 1);
            EXPECT_EQ(r.sortie, c.ligneRefus);
            EXPECT_EQ(inst.dossier.instantane(), avant);
        }
        // No temporary file is ever left on the share.
        for (const auto& e : std::filesystem::directory_iterator(inst.dossier.chemin() / "reel"))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    }
}

TEST(Partages, UnSecondEcrivainTrouveLePosteOccupeEtNeChangeRien) {
    InstallationTest inst;
    poste(inst, "reel");
    inst.ecrireTexte("atelier.cfg", {"Atelier", "a2"});
    Montage montage(inst.dossier.chemin() / "reel", inst.dossier.chemin() / "poste", "--chmod-deny");
    if (!montage.monte()) GTEST_SKIP() << montage.raison;
    const auto avant = inst.dossier.instantane();
    {
        // The first writer: another configurator holding the station through the same share.
        const VerrouInstallation premier(inst.dossier.chemin() / "poste");
        const auto r = lancer(inst, {"--appliquer", "atelier.cfg", "poste"});
        EXPECT_EQ(r.statut, 3); // busy: a script tries again later
        // The holder is named, so that the teacher knows whom to ask.
        EXPECT_TRUE(r.sortie.starts_with("poste : échec, poste occupé par une autre écriture (hôte « "))
            << r.sortie;
    }
    // Nothing was touched, and the lock went with its holder.
    EXPECT_EQ(inst.dossier.instantane(), avant);
    EXPECT_EQ(lancer(inst, {"--appliquer", "atelier.cfg", "poste"}).statut, 0);
}
