#include "salle/postes.hpp"

#include "common/erreur.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;

namespace {

// Flattens each station to "name=folder" so that one comparison checks content and order together.
std::vector<std::string> noms(const ListePostes& l) {
    std::vector<std::string> v;
    for (const auto& p : l.postes)
        v.push_back(p.nom + "=" + p.dossier);
    return v;
}

} // namespace

TEST(Postes, UnFichierAbimeGardeSesBonnesLignesEtSignaleChaqueMauvaiseUneFois) {
    // Windows-1252 "é" (0xE9), a bare LF, a line with no "|", an empty name, an empty folder, a blank
    // line, a folder listed twice (the second time with a final separator), a stray CR and a last
    // line without its line end.
    const std::string octets = "Poste \xE9l\xE8ve|/salle/p1\r\n"
                               "sans barre\r\n"
                               "|/salle/p2\r\n"
                               "P3|\r\n"
                               "   \r\n"
                               "P4|/salle/p4\n"
                               "Double|/salle/p1/\r\n"
                               "P5|/a|b\r\n"
                               "P6\rX|/salle/p6";
    const auto l = lirePostes(octets);
    EXPECT_EQ(noms(l), (std::vector<std::string>{"Poste élève=/salle/p1", "P4=/salle/p4", "P5=/a|b"}));
    ASSERT_EQ(l.remarques.size(), 6u);
    EXPECT_EQ(l.remarques[0],
              "Ligne 2 du fichier des postes : il manque « | » entre le nom et le dossier, ignorée");
    EXPECT_NE(l.remarques[1].find("Ligne 3 "), std::string::npos);
    EXPECT_NE(l.remarques[2].find("Ligne 4 "), std::string::npos);
    EXPECT_EQ(l.remarques[3], "Ligne 5 du fichier des postes : vide, ignorée");
    EXPECT_EQ(l.remarques[4], "Ligne 7 du fichier des postes : dossier déjà listé, ignorée");
    EXPECT_EQ(l.remarques[5], "Ligne 9 du fichier des postes : caractère de contrôle, ignorée");
}

TEST(Postes, LesLimitesCoupentUnFichierDemesure) {
    std::string longue(longueurMaxLignePoste + 1, 'x');
    // The line starts as a valid "N|xxx" entry, so its length, one past the limit, is the only
    // reason to drop it.
    longue[0] = 'N';
    longue[1] = '|';
    auto l = lirePostes("A|/a\r\n" + longue + "\r\nB|/b\r\n");
    EXPECT_EQ(noms(l), (std::vector<std::string>{"A=/a", "B=/b"}));
    EXPECT_EQ(l.remarques,
              (std::vector<std::string>{"Ligne 2 du fichier des postes : trop longue, ignorée"}));

    std::string beaucoup;
    // The bound is inclusive, so nbMaxPostes + 6 lines are built, each with its own folder to keep
    // the duplicate rule out of play. The six in excess give a single remark, numbered after the
    // first of them.
    for (std::size_t i = 0; i <= nbMaxPostes + 5; ++i)
        beaucoup += "P|/d" + std::to_string(i) + "\r\n";
    l = lirePostes(beaucoup);
    EXPECT_EQ(l.postes.size(), nbMaxPostes);
    ASSERT_EQ(l.remarques.size(), 1u);
    EXPECT_EQ(l.remarques[0].rfind("Ligne " + std::to_string(nbMaxPostes + 1) + " ", 0), 0u);

    // A file of blank lines: the first remarks quoted, the rest counted in one line.
    l = lirePostes(std::string(10000, '\n') + "A|/a\n");
    EXPECT_EQ(noms(l), (std::vector<std::string>{"A=/a"}));
    ASSERT_EQ(l.remarques.size(), nbMaxRemarquesPostes + 1);
    EXPECT_EQ(l.remarques[0], "Ligne 1 du fichier des postes : vide, ignorée");
    EXPECT_EQ(l.remarques.back(),
              "et " + std::to_string(10000 - nbMaxRemarquesPostes) + " autres lignes ignorées");
}

// A named pipe in place of the file is refused at once, as every file the program reads, never
// waited on (no writer ever comes).
TEST(Postes, UnTubeALaPlaceDuFichierEstRefuseSansAttendre) {
    DossierTemp d;
    const auto chemin = d.chemin() / "postes.ini";
    if (!brv::test::creerTube(chemin)) GTEST_SKIP() << brv::test::sansTubes;
    try {
        (void)chargerPostes(chemin.string());
        // ADD_FAILURE throws nothing, so a pipe that was read is reported here and does not end up
        // in the catch below.
        ADD_FAILURE() << "un tube a été lu";
    } catch (const Erreur& e) {
        EXPECT_EQ(std::string(e.what()), "Le fichier des postes « " + chemin.string() +
                                             " » ne peut pas être lu : Accès au fichier refusé");
    }
}

TEST(Postes, EnregistrerPuisRelireRendLesMemesPostes) {
    DossierTemp d;
    const auto chemin = (d.chemin() / "postes.ini").string();
    EXPECT_TRUE(chargerPostes(chemin).postes.empty()); // no file yet: an empty room

    const std::vector<Poste> postes{{"Poste élève 1", "/mnt/salle/p1"}, {"Poste 2", "\\\\SALLE\\p2"}};
    enregistrerPostes(chemin, postes);
    EXPECT_EQ(d.lire("postes.ini"), crlf({"Poste \xE9l\xE8ve 1|/mnt/salle/p1", "Poste 2|\\\\SALLE\\p2"}));
    const auto relus = chargerPostes(chemin);
    EXPECT_TRUE(relus.remarques.empty());
    EXPECT_EQ(noms(relus),
              (std::vector<std::string>{"Poste élève 1=/mnt/salle/p1", "Poste 2=\\\\SALLE\\p2"}));
}

TEST(Postes, UnNomQueLeFichierNePeutPasTenirEstRefuseSansToucherAuFichier) {
    DossierTemp d;
    d.ecrire("postes.ini", crlf({"A|/a"}));
    const auto chemin = (d.chemin() / "postes.ini").string();
    // In turn: the separator itself, a line break, a character Windows-1252 lacks (the snowman;
    // the euro sign has a code there) and an empty name, which a later reading would drop.
    for (const auto& nom :
         {std::string("a|b"), std::string("ligne\r\ncoupée"), std::string("€uro ☃"), std::string()})
        EXPECT_THROW(enregistrerPostes(chemin, {{nom, "/x"}}), Erreur) << nom;
    EXPECT_EQ(d.lire("postes.ini"), crlf({"A|/a"}));
}
