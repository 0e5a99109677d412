#include "salle/application_salle.hpp"

#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::pg;
namespace fs = std::filesystem;

namespace {

// Pages "a", "b" (disabled) and "sub\c"; the configuration in effect is titled "Atelier".
Catalogues configuration() {
    Catalogues c;
    auto& ch = c.principal.chapitres.emplace_back();
    ch.pages = {pg("a"), pg("b", 1, 0), pg("sub\\c")};
    ch.nbPages = 3;
    c.principal.nbChapitres = 1;
    return c;
}

// A station with every movie enabled and an older activation file; writable by anyone, so that a
// run as root that gives up its user for the read-only station still writes the others.
std::string poste(const DossierTemp& d, const std::string& nom) {
    d.ecrire(nom + "/configuration.bv4", crlf({"Ancienne"}));
    for (const auto* f : {"/a.swf", "/b.swf", "/sub/c.swf"})
        d.ecrire(nom + f, "film");
    for (auto& e : fs::recursive_directory_iterator(d.chemin() / nom))
        fs::permissions(e.path(), fs::perms::all);
    fs::permissions(d.chemin() / nom, fs::perms::all);
    return (d.chemin() / nom).string();
}

FabriqueSystemeFichiers reel() {
    return [] { return std::make_unique<SystemeFichiersReel>(); };
}

} // namespace

TEST(ApplicationSalle, UnPosteEnLectureSeuleEchoueSansEmpecherLesAutresNiEtreTouche) {
    DossierTemp d;
    const auto cats = configuration();
    const std::vector<std::string> dossiers{poste(d, "p1"), poste(d, "p2"), poste(d, "p3"),
                                            (d.chemin() / "disparu").string()};
    const auto avant = DossierTemp::lireFichier(d.chemin() / "p2/configuration.bv4");
    std::vector<ResultatPoste> r;
    {
        brv::test::LectureSeule verrou(d.chemin() / "p2");
        r = appliquerAuxPostes(dossiers, cats, "Atelier", reel());
    }
    ASSERT_EQ(r.size(), 4u);
    for (const char* p : {"p1", "p3"}) {
        EXPECT_EQ(d.lire(std::string(p) + "/configuration.bv4"), crlf({"Atelier", "b"})) << p;
        EXPECT_TRUE(d.existe(std::string(p) + "/b.swx")) << p;
        EXPECT_TRUE(d.existe(std::string(p) + "/sub/c.swf")) << p;
    }
    EXPECT_EQ(DossierTemp::lireFichier(d.chemin() / "p2/configuration.bv4"), avant);
    EXPECT_TRUE(d.existe("p2/b.swf"));
    EXPECT_FALSE(d.existe("p2/b.swx"));
    EXPECT_FALSE(d.existe("disparu"));

    EXPECT_EQ(r[1].message, "Accès au fichier refusé");
    EXPECT_EQ(r[3].message, "Dossier introuvable");
    EXPECT_EQ(resumeSalle({"P1", "P2", "P3", "P4"}, r), "P1 : configuration appliquée\n"
                                                        "P2 : échec, Accès au fichier refusé\n"
                                                        "P3 : configuration appliquée\n"
                                                        "P4 : échec, Dossier introuvable\n"
                                                        "2 poste(s) sur 4 configuré(s)\n");
}

TEST(ApplicationSalle, UnArretLaisseLesPostesNonCommencesIntacts) {
    DossierTemp d;
    const auto cats = configuration();
    const std::vector<std::string> dossiers{poste(d, "p1"), poste(d, "p2"), poste(d, "p3")};
    std::atomic<bool> arret{false};
    SuiviSalle suivi;
    suivi.arret = &arret;
    suivi.debut = [&](std::size_t) { arret = true; }; // the user stops while the first station runs
    const auto r = appliquerAuxPostes(dossiers, cats, "Atelier", reel(), 1, suivi);
    EXPECT_EQ(r[0].etat, ResultatPoste::Etat::Fait);
    EXPECT_EQ(d.lire("p1/configuration.bv4"), crlf({"Atelier", "b"}));
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(r[i].etat, ResultatPoste::Etat::NonTraite);
        EXPECT_EQ(d.lire("p" + std::to_string(i + 1) + "/configuration.bv4"), crlf({"Ancienne"}));
    }
}

TEST(ApplicationSalle, UnFilmQuiGardeSonNomEstDitEtLePosteNeReussitPas) {
    DossierTemp d;
    const auto p1 = poste(d, "p1");
    fs::create_directory(d.chemin() / "p1/b.swx"); // a folder holds the name the movie must take
    fs::remove(d.chemin() / "p1/sub/c.swf");
    SystemeFichiersReel fs;
    const auto r = appliquerAuPoste(p1, configuration(), "Atelier", fs);
    EXPECT_EQ(r.etat, ResultatPoste::Etat::Fait);
    EXPECT_FALSE(r.reussi());
    EXPECT_EQ(d.lire("p1/configuration.bv4"), crlf({"Atelier", "b"}));
    const auto ligne = lignePoste("P1", r);
    EXPECT_EQ(
        ligne.rfind("P1 : configuration appliquée, mais 1 film(s) n'ont pas pu être renommés : « b » (", 0),
        0u)
        << ligne;
    EXPECT_NE(ligne.find(" ; 1 page(s) sans film : « sub\\c »"), std::string::npos) << ligne;
}
