#include "salle/application_salle.hpp"

#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/verrou.hpp"
#include "salle/bilan_poste.hpp"
#include "salle/controle_salle.hpp"

#include "dossier_temp.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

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
    // Where folders have no rights (Windows), another program holds the station's file open.
    const bool droits = brv::test::droitsDeDossier();
    const std::string refus = droits ? "Accès au fichier refusé" : "Fichier ouvert par un autre programme";
    {
        std::optional<brv::test::LectureSeule> verrou;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (droits)
            verrou.emplace(d.chemin() / "p2");
        else
            tenu.emplace(d.chemin() / "p2" / "configuration.bv4");
        r = appliquerAuxPostes(dossiers, cats, Configuration{"Atelier", copierDrapeaux(cats)}, reel());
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

    EXPECT_EQ(r[1].message, refus);
    EXPECT_EQ(r[3].message, "Dossier introuvable");
    EXPECT_EQ(resumeSalle({"P1", "P2", "P3", "P4"}, r), "P1 : configuration appliquée\n"
                                                        "P2 : échec, " +
                                                            refus +
                                                            "\n"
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
    const auto r =
        appliquerAuxPostes(dossiers, cats, Configuration{"Atelier", copierDrapeaux(cats)}, reel(), 1, suivi);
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
    const auto r =
        appliquerAuPoste(p1, configuration(), Configuration{"Atelier", copierDrapeaux(configuration())}, fs);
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

namespace {

// A station's file system that fails as a share or the system may: out of memory, or a system
// error of the library rather than of ours.
class SystemeQuiLance : public SystemeFichiersReel {
public:
    explicit SystemeQuiLance(std::exception_ptr e) : erreur_(std::move(e)) {}
    std::optional<std::vector<std::string>> lister(const fs::path&) override {
        std::rethrow_exception(erreur_);
    }
    Nature nature(const fs::path&) override { std::rethrow_exception(erreur_); }

private:
    std::exception_ptr erreur_;
};

} // namespace

// Whatever a worker throws becomes that station's failure, in French; the others are done, for
// applying and for checking alike, and nothing ends the program.
TEST(ApplicationSalle, UneTacheQuiLanceDonneLEchecDeSonPosteEtLesAutresReussissent) {
    const struct {
        std::exception_ptr erreur;
        const char* texte;
    } cas[] = {
        {std::make_exception_ptr(std::bad_alloc()), "Mémoire insuffisante"},
        {std::make_exception_ptr(std::system_error(EIO, std::generic_category())),
         "Erreur de lecture ou d'écriture (disque ou réseau)"},
        {std::make_exception_ptr(42), "Erreur inattendue"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        DossierTemp d;
        const auto cats = configuration();
        const std::vector<std::string> dossiers{poste(d, "p1"), poste(d, "p2"), poste(d, "p3")};
        std::atomic<int> n{0};
        auto fabrique = [&]() -> std::unique_ptr<SystemeFichiers> {
            // The second station asked for gets the failing one, whichever thread asks.
            if (n++ == 1) return std::make_unique<SystemeQuiLance>(c.erreur);
            return std::make_unique<SystemeFichiersReel>();
        };
        const auto r =
            appliquerAuxPostes(dossiers, cats, Configuration{"Atelier", copierDrapeaux(cats)}, fabrique);
        int echecs = 0;
        for (const auto& p : r) {
            if (p.etat == ResultatPoste::Etat::Echec) {
                ++echecs;
                EXPECT_EQ(p.message, c.texte);
            } else {
                EXPECT_TRUE(p.reussi());
            }
        }
        EXPECT_EQ(echecs, 1);

        n = 0;
        const auto v = controlerPostes(dossiers, cats, true, fabrique);
        echecs = 0;
        for (const auto& p : v) {
            EXPECT_TRUE(p.traite);
            if (!p.reussi) {
                ++echecs;
                EXPECT_EQ(p.ligne, c.texte);
                EXPECT_EQ(p.court, std::string("Échec : ") + c.texte);
            }
        }
        EXPECT_EQ(echecs, 1);
    }
}

// One writer per installation: a second one waits, then gives up without touching anything.
TEST(ApplicationSalle, UnSecondEcrivainAttendPuisRenonceSansRienToucher) {
    DossierTemp d;
    const auto cats = configuration();
    const auto p1 = poste(d, "p1");
    {
        const VerrouInstallation autre(p1);
        // Taken once the lock is held: on Windows the lock is a file of the folder.
        const auto avant = d.instantane();
        const auto debut = std::chrono::steady_clock::now();
        const auto r = appliquerAuxPostes({p1}, cats, Configuration{"Atelier", copierDrapeaux(cats)}, reel());
        EXPECT_GE(std::chrono::steady_clock::now() - debut, attenteVerrouParDefaut);
        ASSERT_EQ(r[0].etat, ResultatPoste::Etat::Echec);
        EXPECT_TRUE(r[0].message.starts_with(textePosteOccupe)) << r[0].message;
        const auto v = controlerPostes({p1}, cats, true, reel());
        EXPECT_TRUE(v[0].ligne.starts_with(textePosteOccupe)) << v[0].ligne;
        EXPECT_TRUE(v[0].ligne.ends_with("), rien n'a été renommé")) << v[0].ligne;
        EXPECT_EQ(d.instantane(), avant);
        // A check alone writes nothing and does not wait.
        EXPECT_EQ(controlerPostes({p1}, cats, false, reel())[0].ligne.find(textePosteOccupe),
                  std::string::npos);
    }
    // The lock dies with a writer that was killed: the next one goes straight on.
    const bool enfant = brv::test::pendantQuUnEnfantTient(
        [&] {
            static std::optional<VerrouInstallation> tue;
            tue.emplace(p1, std::chrono::seconds(10));
        },
        [&] { EXPECT_THROW(VerrouInstallation(p1, std::chrono::milliseconds(0)), Erreur); });
    if (!enfant) GTEST_SKIP() << brv::test::sansEnfant;
    const auto r = appliquerAuxPostes({p1}, cats, Configuration{"Atelier", copierDrapeaux(cats)}, reel());
    EXPECT_TRUE(r[0].reussi()) << r[0].message;
    EXPECT_EQ(d.lire("p1/configuration.bv4"), crlf({"Atelier", "b"}));
}

// A station is looked at before it is written: a simulation tells what the write will do and
// touches nothing, the write does exactly that, and a station that already follows the
// configuration is not written at all.
TEST(ApplicationSalle, UneSimulationDitCeQueLEcritureFeraEtUnPosteDejaConformeNEstPasEcrit) {
    DossierTemp d;
    const auto cats = configuration();
    const Configuration atelier{"Atelier", copierDrapeaux(cats)};
    const std::string p1 = poste(d, "p1");
    const auto activation = d.chemin() / "p1/configuration.bv4";
    struct Etape {
        bool ecrire;
        std::string ligne;
        bool activationModifiee;
        std::vector<std::string> renommes;
    };
    const std::vector<Etape> etapes{
        {false, "p1 : simulation : fichier d'activation modifié, 1 film(s) à renommer (b)", true, {"b"}},
        {true, "p1 : configuration appliquée", true, {"b"}},
        {false, "p1 : simulation : rien à changer", false, {}},
        {true, "p1 : configuration inchangée", false, {}},
    };
    for (const auto& e : etapes) {
        const auto avant = d.instantane();
        const auto etat = etatFichier(activation);
        SystemeFichiersReel fs;
        const auto r =
            e.ecrire ? appliquerAuPoste(p1, cats, atelier, fs) : simulerAuPoste(p1, cats, atelier, fs);
        EXPECT_EQ(r.etat, ResultatPoste::Etat::Fait) << r.message;
        EXPECT_EQ(r.simulation, !e.ecrire);
        EXPECT_EQ(lignePoste("p1", r), e.ligne);
        EXPECT_EQ(r.activationModifiee(), e.activationModifiee) << e.ligne;
        EXPECT_EQ(r.renommes().noms, e.renommes) << e.ligne;
        EXPECT_EQ(fs.renommages, e.ecrire ? e.renommes.size() : 0u) << e.ligne;
        if (!e.ecrire || r.inchangee()) {
            EXPECT_EQ(d.instantane(), avant) << e.ligne;
            EXPECT_EQ(etatFichier(activation), etat) << e.ligne;
        }
    }
    EXPECT_EQ(d.lire("p1/configuration.bv4"), crlf({"Atelier", "b"}));
    EXPECT_TRUE(d.existe("p1/b.swx"));

    // One movie put back under its old name: only it is renamed, the activation file is left alone.
    fs::rename(d.chemin() / "p1/b.swx", d.chemin() / "p1/b.swf");
    const auto etat = etatFichier(activation);
    SystemeFichiersReel fs;
    const auto r = appliquerAuPoste(p1, cats, atelier, fs);
    EXPECT_FALSE(r.activationModifiee());
    EXPECT_EQ(r.renommes().noms, std::vector<std::string>{"b"});
    EXPECT_EQ(etatFichier(activation), etat);
    EXPECT_TRUE(d.existe("p1/b.swx"));

    // Stations that cannot be looked at fail alone, as a write would.
    const auto tous = simulerAuxPostes({p1, (d.chemin() / "disparu").string()}, cats, atelier, reel());
    ASSERT_EQ(tous.size(), 2u);
    EXPECT_EQ(lignePoste("p1", tous[0]), "p1 : simulation : rien à changer");
    EXPECT_EQ(lignePoste("disparu", tous[1]), "disparu : échec, Dossier introuvable");
}

// A repair's simulation names the movies the repair then renames, and renames none itself.
TEST(ApplicationSalle, UneReparationSimuleeNommeLesFilmsQueLaReparationRenomme) {
    DossierTemp d;
    const auto cats = configuration();
    const std::string p1 = poste(d, "p1");
    d.ecrire("p1/configuration.bv4", crlf({"Poste", "a", "sub\\c"})); // a and c disabled, yet .swf
    const auto avant = d.instantane();
    SystemeFichiersReel regard;
    const auto simule = simulerReparationPoste(p1, cats, regard);
    EXPECT_TRUE(simule.simulation);
    EXPECT_EQ(simule.ligne, "simulation : 2 film(s) à renommer (a, sub\\c)");
    EXPECT_EQ(simule.renommes.noms, (std::vector<std::string>{"a", "sub\\c"}));
    EXPECT_EQ(regard.renommages, 0u);
    EXPECT_EQ(d.instantane(), avant);

    SystemeFichiersReel fs;
    const auto repare = controlerPoste(p1, cats, true, fs);
    EXPECT_TRUE(repare.reussi) << repare.ligne;
    EXPECT_EQ(repare.renommes.noms, simule.renommes.noms);
    EXPECT_TRUE(d.existe("p1/a.swx"));
    EXPECT_TRUE(d.existe("p1/sub/c.swx"));
    SystemeFichiersReel encore;
    EXPECT_EQ(simulerReparationPoste(p1, cats, encore).ligne, "simulation : rien à changer");
}

TEST(ApplicationSalle, UneSimulationNommeQuelquesFilmsPuisLeNombreDesAutres) {
    RapportActivation prevu;
    for (const auto* f : {"a", "b", "c", "d", "e", "f", "g"})
        prevu.renommes.ajouter(f);
    EXPECT_EQ(texteSimulation(prevu), "7 film(s) à renommer (a, b, c, d, e et 2 autres)");
    prevu.activationModifiee = true;
    prevu.nonRenommes = {{"x", "le film est là sous ses deux noms"}};
    EXPECT_EQ(texteSimulation(prevu),
              "fichier d'activation modifié, 7 film(s) à renommer (a, b, c, d, e et 2 autres) ; "
              "1 film(s) ne pourraient pas être renommés (x (le film est là sous ses deux noms))");
}

// A station that goes away after its first rename: written in part, never "appliquée", told in one
// line with the movies left, and a script's exit status says so.
TEST(ApplicationSalle, UnPosteQuiSEnVaPendantLEcritureEstEcritEnPartieEtLeDitUneFois) {
    class Perdu : public SystemeFichiersReel {
    public:
        int renommer(const fs::path& de, const fs::path& vers) override {
            if (fait_) return EIO;
            fait_ = true;
            return SystemeFichiersReel::renommer(de, vers);
        }
        Nature nature(const fs::path& chemin) override {
            return fait_ ? Nature::inconnue : SystemeFichiersReel::nature(chemin);
        }

    private:
        bool fait_ = false;
    };
    DossierTemp d;
    const auto cats = configuration();
    const auto p1 = poste(d, "p1");
    d.ecrire("p1/b.swx", "film");
    fs::remove(d.chemin() / "p1/b.swf");
    Drapeaux tous(3, 0);
    Perdu perdu;
    const auto r = appliquerAuPoste(p1, cats, Configuration{"Rien", tous}, perdu);
    EXPECT_FALSE(r.reussi());
    const std::string ligne = texteResultatPoste(r);
    EXPECT_TRUE(ligne.starts_with("poste injoignable (")) << ligne;
    EXPECT_NE(ligne.find(": 1 film n'a pas été mis en conformité"), std::string::npos) << ligne;
    EXPECT_EQ(ligne.find("appliquée"), std::string::npos);
    const auto bilan = bilanApplication("p1", p1, r);
    EXPECT_EQ(bilan.etat, EtatBilan::partielle);
    EXPECT_EQ(codeSortie({bilan}), sortiePartielle);
}
