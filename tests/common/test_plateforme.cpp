// The rules where Debian and Windows differ, run on both: what one platform cannot show is skipped
// there with its reason.
#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/verrou.hpp"
#include "config/cible.hpp"
#include "dossier_temp.hpp"
#include "message_test.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using namespace brv;
using brv::test::DossierTemp;
using brv::test::messageDe;

namespace {

namespace fs = std::filesystem;

bool separateurWindows() {
    return separateur == '\\';
}

} // namespace

// Catalogue names are Windows-1252 texts held as UTF-8: each is written, listed, read back and
// renamed under its own name, Œ and accents included, in a folder named with a "\" as the
// catalogue gives it.
TEST(Plateforme, NamesWithŒAndAccentsSurviveEveryFileOperation) {
    struct Cas {
        const char* fichier;
        const char* dossier; // the folder the catalogue's "\" leads to, "" for the root
        const char* nom;
    };
    const Cas cas[] = {
        {"Cœur.swf", "", "Cœur.swf"},
        {"élec\\Cœur.swf", "élec", "Cœur.swf"},
        {"ŒUVRES ÉTÉ\\Ça ù.swf", "ŒUVRES ÉTÉ", "Ça ù.swf"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        DossierTemp d;
        const std::string cible = texteDe(d.chemin()) + separateur;
        fs::create_directories(cheminFichier(cible, c.dossier));
        const auto chemin = cheminFichier(cible, c.fichier);
        remplacerFichier(chemin, "film");

        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(cheminFichier(cible, c.dossier)))
            noms.push_back(texteDe(e.path().filename()));
        EXPECT_EQ(noms, std::vector<std::string>{c.nom});
        EXPECT_EQ(lireFichier(chemin), "film");
        EXPECT_EQ(natureDe(chemin), Nature::fichier);

        const std::string swx = std::string(c.fichier).replace(std::string(c.fichier).size() - 1, 1, "x");
        EXPECT_EQ(renommerSansRemplacer(chemin, cheminFichier(cible, swx)), 0);
        EXPECT_EQ(natureDe(chemin), Nature::absente);
        EXPECT_EQ(lireFichier(cheminFichier(cible, swx)), "film");
        // A rename never replaces what is there under the new name.
        remplacerFichier(chemin, "autre");
        EXPECT_EQ(renommerSansRemplacer(chemin, cheminFichier(cible, swx)), EEXIST);
        EXPECT_EQ(lireFichier(cheminFichier(cible, swx)), "film");
    }
}

// A station's share chosen as target: "\\POSTE\partage" with the separator appended, then a
// catalogue's fichier; and a mapped drive's root, which keeps its own separator. The wide name the
// system gets is the text as it stands, every "\" a separator.
TEST(Plateforme, StationShareAndDriveRootMakeTargetPaths) {
    if (!separateurWindows()) GTEST_SKIP() << "sous Debian « \\ » fait partie d'un nom : pas de chemin UNC";
    struct Cas {
        std::string choisi;
        std::string attendu;
    };
    const std::string poste = "POSTE-SALLE-12";
    const Cas cas[] = {
        {"\\\\" + poste + "\\partage", "\\\\" + poste + "\\partage\\élec\\Cœur.swf"},
        {"\\\\" + poste + "\\brenaval$\\Cours", "\\\\" + poste + "\\brenaval$\\Cours\\élec\\Cœur.swf"},
        {"\\\\" + poste + "\\partage\\", "\\\\" + poste + "\\partage\\élec\\Cœur.swf"},
        {"Z:\\", "Z:\\élec\\Cœur.swf"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.choisi);
        const std::string cible = cheminCibleDe(c.choisi);
        EXPECT_EQ(cible.back(), '\\');
        const auto chemin = cheminFichier(cible, "élec\\Cœur.swf");
        EXPECT_EQ(texteDe(chemin), c.attendu);
        EXPECT_EQ(texteDe(chemin.filename()), "Cœur.swf");
        EXPECT_EQ(texteDe(chemin.parent_path().filename()), "élec");
        EXPECT_EQ(cheminCibleDe(texteDe(chemin.parent_path().parent_path())), cible);
    }
}

// A file another program holds open is refused with a clear text and left whole; so is a
// read-only file; the installation's lock keeps a second writer out.
TEST(Plateforme, HeldOrReadOnlyFilesAreRefusedWhole) {
    {
        DossierTemp d;
        const auto p = d.ecrire("configuration.bv4", "ancien");
        auto tenu = std::make_unique<test::FichierTenuOuvert>(p);
        if (tenu->tenu()) {
            EXPECT_EQ(messageDe([&] { remplacerFichier(p, "neuf"); }),
                      "Fichier ouvert par un autre programme");
            tenu.reset();
            EXPECT_EQ(d.instantane(), "configuration.bv4=ancien\n");
        } else {
            // POSIX renames over a file held open: the holder keeps the old one, nothing tears.
            remplacerFichier(p, "neuf");
            EXPECT_EQ(d.lire("configuration.bv4"), "neuf");
        }
    }
    {
        DossierTemp d;
        const auto p = d.ecrire("norme.ini", "ancien");
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        if (!test::administrateurPosix()) {
            EXPECT_EQ(messageDe([&] { remplacerFichier(p, "neuf"); }), "Accès au fichier refusé");
            EXPECT_EQ(d.instantane(), "norme.ini=ancien\n");
            EXPECT_EQ(fs::status(p).permissions() & fs::perms::owner_write, fs::perms::none);
        }
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
    }
    {
        DossierTemp d;
        VerrouInstallation premier(d.chemin());
        EXPECT_TRUE(messageDe([&] {
                        VerrouInstallation second(d.chemin(), std::chrono::milliseconds(50));
                    }).starts_with(textePosteOccupe));
    }
}

// On a file system that ignores letter case (Windows', and some shares) two spellings are one
// entry; elsewhere the second is absent.
TEST(Plateforme, SameEntryUnderAnotherLetterCase) {
    DossierTemp d;
    const std::string cible = texteDe(d.chemin()) + separateur;
    remplacerFichier(cheminFichier(cible, "Cœur.swf"), "film");
    const auto meme = memeEntree(cheminFichier(cible, "Cœur.swf"), cheminFichier(cible, "cŒUR.SWF"));
    ASSERT_TRUE(meme.has_value());
    EXPECT_EQ(*meme, fs::exists(cheminFichier(cible, "cŒUR.SWF")));
    EXPECT_FALSE(
        memeEntree(cheminFichier(cible, "absent.swf"), cheminFichier(cible, "Cœur.swf")).has_value());
    remplacerFichier(cheminFichier(cible, "autre.swf"), "film");
    EXPECT_EQ(memeEntree(cheminFichier(cible, "Cœur.swf"), cheminFichier(cible, "autre.swf")), false);
}
