#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brv;
using brv::test::DossierTemp;
using brv::test::LectureSeule;

namespace {
std::string messageDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erreur& e) {
        return e.what();
    }
    return "(aucune erreur)";
}
} // namespace

TEST(Fichiers, MissingFileAndFolderGiveFrenchTexts) {
    DossierTemp d;
    EXPECT_EQ(messageDe([&] { lireFichier(d.chemin() / "absent.ini"); }), "Fichier introuvable");
    EXPECT_EQ(messageDe([&] { LecteurLignes::ouvrir(d.texte() + "absent.ini"); }), "Fichier introuvable");
    EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "pas" / "ici.txt", "x"); }),
              "Chemin d'accès introuvable");
    EXPECT_EQ(messageDe([&] { lireFichier(d.chemin()); }), "Accès au fichier refusé");
    EXPECT_EQ(messageDe([&] { verifierLisible(d.chemin() / "absent.ini"); }), "Fichier introuvable");
}

TEST(Fichiers, ReplacementIsWholeAndKeepsThePermissions) {
    DossierTemp d;
    const auto p = d.ecrire("f.txt", "ancien contenu plus long");
    ::chmod(p.c_str(), 0640);
    remplacerFichier(p, "neuf");
    EXPECT_EQ(d.lire("f.txt"), "neuf");
    struct stat info {};
    ::stat(p.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(d.instantane(), "f.txt=neuf\n"); // no temporary file left behind
}

TEST(Fichiers, ReadOnlyFolderRefusesAndChangesNothing) {
    DossierTemp d;
    d.ecrire("f.txt", "ancien");
    const auto avant = d.instantane();
    {
        LectureSeule ls(d.chemin());
        EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "f.txt", "neuf"); }),
                  "Accès au fichier refusé");
        EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "g.txt", "neuf"); }),
                  "Accès au fichier refusé");
    }
    EXPECT_EQ(d.instantane(), avant);
}

TEST(Chemins, BackslashesOfTheCatalogueBecomeSeparators) {
    EXPECT_EQ(cheminFichier("/cours/capteurs\\inductif.swf"),
              std::filesystem::path("/cours/capteurs/inductif.swf"));
    EXPECT_EQ(cheminFichier("/cours/é\\à.swx").filename().string(), "à.swx");
    EXPECT_EQ(repertoireCourantAvecSeparateur().back(), separateur);
}
