#include "activation/activation.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::DroitsRetires;
using brv::test::LectureSeule;
using brv::test::pg;
namespace fs = std::filesystem;

namespace {

// Main catalogue: two chapters, one hidden page, one movie in a subfolder; pack: one chapter.
Catalogues catalogues(bool pack = true) {
    // Tests reach pages by index, so their order matters: main chapter 0 holds inductif, optique,
    // grafcet, chapter 1 holds vérin, and the pack holds pompe, moteur. The pack's chapter is
    // filled in even when pack is false, so a test can see that it is then ignored.
    Catalogues c;
    c.principal.chapitres = {{"  Capteurs", 3, {pg("capteurs\\inductif"), pg("optique", 0), pg("grafcet")}},
                             {"Vérins", 1, {pg("vérin")}}};
    c.principal.nbChapitres = 2;
    c.hydrau.chapitres = {{"Pompes", 2, {pg("pompe"), pg("moteur")}}};
    c.hydrau.nbChapitres = 1;
    c.packHydrau = pack;
    return c;
}

void installer(const DossierTemp& d, const std::vector<std::string>& films) {
    for (const auto& f : films)
        d.ecrire(f, "film " + f);
}

// A share that ignores letter case: names are matched as Windows matches them.
class PartageSansCasse : public SystemeFichiersReel {
public:
    // Folds a name for comparison. tolower works byte by byte, so the two-byte letters of UTF-8
    // need the replacement below; the lambda takes unsigned char because tolower is undefined for
    // negative values. The replacement loop ends since neither small letter contains its capital.
    static std::string bas(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        // Two of the code page's letters outside Latin-1, as the share folds them.
        for (const auto& [haut, minuscule] : {std::pair{"Œ", "œ"}, std::pair{"Ÿ", "ÿ"}})
            for (auto i = s.find(haut); i != std::string::npos; i = s.find(haut))
                s.replace(i, std::string_view(haut).size(), minuscule);
        return s;
    }
    // Looks for the stored spelling of the last path component; the folder part is used as given.
    // That folder must exist, or directory_iterator throws.
    std::optional<fs::path> trouver(const fs::path& p) {
        for (auto& e : fs::directory_iterator(p.parent_path()))
            if (bas(e.path().filename().string()) == bas(p.filename().string())) return e.path();
        return std::nullopt;
    }
    // Answers 0 or an errno value. The attempt is counted before any check, so failed tries show
    // in renommages too. A target present in any spelling gives EEXIST, where a plain POSIX rename
    // would replace it.
    int renommer(const fs::path& de, const fs::path& vers) override {
        ++renommages;
        auto source = trouver(de);
        if (!source) return ENOENT;
        if (trouver(vers)) return EEXIST;
        fs::rename(*source, vers);
        return 0;
    }
    bool ignoreCasse(const fs::path&, const std::vector<std::string>&) override { return true; }
};

} // namespace

TEST(ChargerActivation, LinesDisableExactMatchesOnly) {
    struct Cas {
        std::string contenu;
        bool pack;
        std::vector<int> attendus; // main catalogue then pack
    };
    // Flags read inductif, optique, grafcet, vérin, pompe, moteur. In the third row
    // "Capteurs\inductif" differs by case and "grafcet " by a space, so just optique drops to 0.
    // The last row shows that a final line without a line break still counts.
    const std::vector<Cas> cas{
        {crlf({"Titre"}), true, {1, 1, 1, 1, 1, 1}},
        {crlf({"Titre", "capteurs\\inductif", "pompe"}), true, {0, 1, 1, 1, 0, 1}},
        {crlf({"Titre", "Capteurs\\inductif", "grafcet ", "optique"}), true, {1, 0, 1, 1, 1, 1}},
        {crlf({"Titre", "vérin", "inconnu", "moteur"}), true, {1, 1, 1, 0, 1, 0}},
        // Without the pack its lines match nothing and its flags are left alone.
        {crlf({"Titre", "pompe", "grafcet"}), false, {1, 1, 0, 1, 0, 1}},
        {"Titre\r\nvérin", true, {1, 1, 1, 0, 1, 1}},
    };
    for (const auto& c : cas) {
        DossierTemp d;
        d.ecrire("configuration.bv4", encoderCp1252(c.contenu));
        auto cats = catalogues(c.pack);
        // With the pack, the read must bring pompe back to 1 unless the file names it. Without it
        // this 0 stays, and that is the fifth number of the pack-less row, not an effect of its
        // "pompe" line.
        cats.hydrau.chapitres[0].pages[0].active = 0; // the pages' own flags play no part
        const auto lue = lireActivation(d.texte() + "configuration.bv4", cats);
        EXPECT_EQ(lue.titre, "Titre");
        // Reading hands the flags back apart from the catalogues; they take effect when put in
        // here.
        retablirDrapeaux(cats, lue.drapeaux);
        EXPECT_EQ(drapeaux(cats), c.attendus) << c.contenu;
    }
}

TEST(ChargerActivation, AMissingFileIsToldInFrench) {
    DossierTemp d;
    try {
        (void)lireActivation(d.texte() + "configuration.bv4", catalogues());
        ADD_FAILURE() << "a missing file was read";
    } catch (const Erreur& e) {
        EXPECT_STREQ(e.what(), "Fichier introuvable");
    }
}

TEST(EcrireActivation, WritesDisabledPagesInOrderAndRenamesToMatch) {
    for (bool pack : {true, false}) {
        DossierTemp d;
        installer(d, {"capteurs/inductif.swf", "optique.swf", "grafcet.swx", "vérin.swf", "pompe.swf",
                      "moteur.swf"});
        auto cats = catalogues(pack);
        cats.principal.chapitres[0].pages[0].active = 0; // in a subfolder
        cats.principal.chapitres[0].pages[1].active = 0; // hidden, still follows its flag
        cats.hydrau.chapitres[0].pages[1].active = 0;
        SystemeFichiersReel fs;
        const auto premier =
            ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Atelier é", fs);
        EXPECT_TRUE(premier.complet());
        EXPECT_TRUE(premier.activationModifiee);
        EXPECT_EQ(premier.renommes.noms,
                  pack ? (std::vector<std::string>{"capteurs\\inductif", "optique", "grafcet", "moteur"})
                       : (std::vector<std::string>{"capteurs\\inductif", "optique", "grafcet"}));

        const std::string attendu = pack ? crlf({"Atelier é", "capteurs\\inductif", "optique", "moteur"})
                                         : crlf({"Atelier é", "capteurs\\inductif", "optique"});
        EXPECT_EQ(d.lire("configuration.bv4"), encoderCp1252(attendu));
        EXPECT_TRUE(d.existe("capteurs/inductif.swx"));
        EXPECT_TRUE(d.existe("optique.swx"));
        EXPECT_TRUE(d.existe("grafcet.swf"));
        EXPECT_TRUE(d.existe("vérin.swf"));
        EXPECT_EQ(d.existe("moteur.swx"), pack);
        EXPECT_EQ(fs.renommages, pack ? 4u : 3u);

        // Writing again with the same flags writes nothing at all: the file keeps its identity and times.
        const auto avant = d.instantane();
        const auto etat = etatFichier(d.chemin() / "configuration.bv4");
        ASSERT_TRUE(etat);
        SystemeFichiersReel encore;
        const auto second =
            ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Atelier é", encore);
        EXPECT_TRUE(second.complet());
        EXPECT_TRUE(second.inchangee());
        EXPECT_EQ(encore.renommages, 0u);
        EXPECT_EQ(d.instantane(), avant);
        EXPECT_EQ(etatFichier(d.chemin() / "configuration.bv4"), etat);
    }
}

// What a write would change is found by looking, and the write changes that and nothing else: a
// simulation tells it ahead, touching nothing, and the write then reports the same.
TEST(EcrireActivation, OnlyWhatDiffersIsWrittenAndASimulationTellsItAhead) {
    struct Cas {
        const char* nom;
        std::string activation;         // the station's file before
        std::vector<std::string> films; // movies before
        bool activationModifiee;
        std::vector<std::string> renommes;
    };
    // Wanted: "optique" and "vérin" disabled, titled "T".
    const std::string juste = crlf({"T", "optique", "vérin"});
    const std::vector<Cas> cas{
        {"rien", juste, {"capteurs/inductif.swf", "optique.swx", "grafcet.swf", "vérin.swx"}, false, {}},
        {"un film",
         juste,
         {"capteurs/inductif.swf", "optique.swx", "grafcet.swx", "vérin.swx"},
         false,
         {"grafcet"}},
        {"le fichier",
         crlf({"T", "optique"}),
         {"capteurs/inductif.swf", "optique.swx", "vérin.swx"},
         true,
         {}},
        {"titre seul", crlf({"Autre", "optique", "vérin"}), {"optique.swx"}, true, {}},
        {"fichier plus long", juste + "\r\n", {"optique.swx", "vérin.swx"}, true, {}},
        {"les deux",
         "",
         {"capteurs/inductif.swx", "optique.swf", "vérin.swf"},
         true,
         {"capteurs\\inductif", "optique", "vérin"}},
    };
    for (const auto& c : cas) {
        DossierTemp d;
        installer(d, c.films);
        if (!c.activation.empty()) d.ecrire("configuration.bv4", encoderCp1252(c.activation));
        auto cats = catalogues(false);
        Configuration configuration{"T", {1, 0, 1, 0}};
        const std::string fichier = d.texte() + "configuration.bv4";
        const auto avant = d.instantane();
        const auto etat = etatFichier(d.chemin() / "configuration.bv4");

        SystemeFichiersReel regard;
        const auto prevu = simulerActivation(fichier, d.texte(), cats, configuration, regard);
        EXPECT_EQ(regard.renommages, 0u) << c.nom;
        EXPECT_EQ(d.instantane(), avant) << c.nom;
        EXPECT_EQ(etatFichier(d.chemin() / "configuration.bv4"), etat) << c.nom;
        EXPECT_EQ(prevu.activationModifiee, c.activationModifiee) << c.nom;
        EXPECT_EQ(prevu.renommes.noms, c.renommes) << c.nom;

        SystemeFichiersReel fs;
        const auto fait = ecrireListeEtAppliquer(fichier, d.texte(), cats, configuration, false, fs);
        EXPECT_EQ(fait.activationModifiee, c.activationModifiee) << c.nom;
        EXPECT_EQ(fait.renommes.noms, c.renommes) << c.nom;
        EXPECT_EQ(fait.renommes.nombre, c.renommes.size()) << c.nom;
        EXPECT_EQ(fs.renommages, c.renommes.size()) << c.nom;
        EXPECT_EQ(fait.inchangee(), !c.activationModifiee && c.renommes.empty()) << c.nom;
        EXPECT_EQ(d.lire("configuration.bv4"), encoderCp1252(juste)) << c.nom;
        // An activation file left alone keeps its identity and times, whatever the movies needed.
        if (!c.activationModifiee) {
            EXPECT_EQ(etatFichier(d.chemin() / "configuration.bv4"), etat) << c.nom;
        }
    }
}

// A plan as long as a catalogue counts every movie and keeps only the first names.
TEST(RapportActivation, RenamedMoviesAreCountedAndTheirNamesBounded) {
    NomsBornes noms;
    for (std::size_t i = 0; i < NomsBornes::limite + 5; ++i)
        noms.ajouter("p" + std::to_string(i));
    EXPECT_EQ(noms.nombre, NomsBornes::limite + 5);
    ASSERT_EQ(noms.noms.size(), NomsBornes::limite);
    EXPECT_EQ(noms.noms.back(), "p" + std::to_string(NomsBornes::limite - 1));
}

// Four situations in one folder: inductif under both names, grafcet already right, optique under
// the wrong name alone, vérin under none. The first goes to nonRenommes and the last to manquants,
// while the other two call for no mention.
TEST(EcrireActivation, MoviesUnderBothNamesOrNeitherAreLeftAloneAndReported) {
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "capteurs/inductif.swx", "grafcet.swf", "optique.swx"});
    auto cats = catalogues(false);
    cats.principal.chapitres[0].pages[0].active = 0;
    cats.principal.chapitres[1].pages[0].active = 0; // no movie at all
    const auto rapport = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T");
    // Both contents are intact, so neither file was renamed over the other.
    EXPECT_EQ(d.lire("capteurs/inductif.swf"), "film capteurs/inductif.swf");
    EXPECT_EQ(d.lire("capteurs/inductif.swx"), "film capteurs/inductif.swx");
    EXPECT_FALSE(d.existe("vérin.swx"));
    // The disabled page stays open to learners under its .swf name: the user must hear of it.
    ASSERT_EQ(rapport.nonRenommes.size(), 1u);
    EXPECT_EQ(rapport.nonRenommes[0].fichier, "capteurs\\inductif");
    EXPECT_EQ(rapport.manquants, std::vector<std::string>{"vérin"});
}

// A catalogue whose fichier climbs out of the courseware folder renames nothing out there.
TEST(EcrireActivation, AMovieNamedOutsideTheFolderIsNotRenamedAndIsReported) {
    DossierTemp d;
    installer(d, {"dehors.swf", "cours/grafcet.swf"});
    auto cats = catalogues(false);
    auto& ch = cats.principal.chapitres[0];
    // The courseware folder is cours/, so this name would resolve to dehors.swf one level up. Both
    // pages get disabled, which makes a rename due for each, and the good one must still go
    // through.
    ch.pages = {pg("..\\dehors"), pg("grafcet")};
    ch.nbPages = 2;
    for (auto& p : ch.pages)
        p.active = 0;
    const auto rapport =
        ecrireActivation(d.texte() + "cours/configuration.bv4", d.texte() + "cours/", cats, "T");
    EXPECT_TRUE(d.existe("dehors.swf"));
    EXPECT_TRUE(d.existe("cours/grafcet.swx"));
    ASSERT_EQ(rapport.nonRenommes.size(), 1u);
    EXPECT_EQ(rapport.nonRenommes[0].fichier, "..\\dehors");
    EXPECT_EQ(rapport.nonRenommes[0].raison, "son nom sort du dossier de l'installation");
}

TEST(EcrireActivation, SameMovieInBothCataloguesEndsAsRenamingEachPageInTurnWould) {
    DossierTemp d;
    installer(d, {"pompe.swf"});
    auto cats = catalogues();
    cats.principal.chapitres[1].pages.push_back(pg("pompe"));
    cats.principal.chapitres[1].pages.back().active = 0; // visited first: .swf to .swx
    // the pack's "pompe" stays enabled and is visited last: .swx back to .swf
    const auto rapport = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T");
    // The end state is what counts: the last page visited decides the name, and having passed
    // through .swx must not be reported as a failure.
    EXPECT_TRUE(rapport.nonRenommes.empty());
    EXPECT_TRUE(d.existe("pompe.swf"));
    EXPECT_FALSE(d.existe("pompe.swx"));
}

TEST(EcrireActivation, AnswerYesOnAFolderWithoutActivationFile) {
    DossierTemp d;
    installer(
        d, {"capteurs/inductif.swx", "optique.swx", "grafcet.swf", "vérin.swx", "pompe.swx", "moteur.swf"});
    auto cats = catalogues();
    // The failed read leaves the catalogues with their pages enabled, so the write below is a full
    // reset: four movies return to .swf and the file holds the title alone.
    EXPECT_THROW((void)lireActivation(d.texte() + "configuration.bv4", cats), Erreur);
    const std::string titre = "Configuration complète";
    EXPECT_TRUE(ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, titre).complet());
    EXPECT_EQ(d.lire("configuration.bv4"), "Configuration compl\xE8te\r\n");
    for (const auto* f : {"capteurs/inductif", "optique", "grafcet", "vérin", "pompe", "moteur"}) {
        EXPECT_TRUE(d.existe(std::string(f) + ".swf")) << f;
        EXPECT_FALSE(d.existe(std::string(f) + ".swx")) << f;
    }
}

// A movie that can't be renamed goes into the report, but an activation file that can't be written
// throws. vérin is disabled with its movie still in .swf, so a rename is due, and the equal
// snapshots show it was not made.
TEST(EcrireActivation, ReadOnlyFolderFailsWithFrenchTextAndChangesNothing) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "optique.swf", "grafcet.swf", "vérin.swf"});
    d.ecrire("configuration.bv4", "Avant\r\n");
    auto cats = catalogues(false);
    cats.principal.chapitres[1].pages[0].active = 0;
    const auto avant = d.instantane();
    {
        LectureSeule ls(d.chemin());
        try {
            (void)ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Après");
            ADD_FAILURE() << "no failure reported";
        } catch (const Erreur& e) {
            EXPECT_EQ(std::string(e.what()), "Accès au fichier refusé");
        }
    }
    EXPECT_EQ(d.instantane(), avant);
}

TEST(EcrireActivation, ShareIgnoringCaseRenamesAsAPlainRenameWould) {
    DossierTemp d;
    // Each movie needs a new extension and is stored in another spelling than the catalogue's. The
    // result takes the catalogue's spelling: "Optique.SWF" becomes "optique.swx".
    installer(d, {"GRAFCET.swx", "Optique.SWF", "Œuvre.swx", "ŸVES.swf"});
    auto cats = catalogues(false);
    cats.principal.chapitres[0].pages[1].active = 0;
    cats.principal.chapitres[1].pages.push_back(pg("œuvre"));
    cats.principal.chapitres[1].pages.push_back(pg("ÿves", 1, 0));
    PartageSansCasse partage;
    const auto rapport = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T", partage);
    EXPECT_TRUE(d.existe("grafcet.swf"));
    EXPECT_TRUE(d.existe("optique.swx"));
    EXPECT_TRUE(d.existe("œuvre.swf"));
    EXPECT_TRUE(d.existe("ÿves.swx"));
    // One attempt for each of the four movies. As renommer counts before it looks, this also shows
    // that nothing was tried for the two missing pages.
    EXPECT_EQ(partage.renommages, 4u);
    EXPECT_TRUE(rapport.nonRenommes.empty());
    EXPECT_EQ(rapport.manquants, (std::vector<std::string>{"capteurs\\inductif", "vérin"}));
}

TEST(EcrireActivation, MoviesThatCannotBeRenamedAreReportedAndRetriedByTheNextWrite) {
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "grafcet.swf", "vérin.swf"});
    fs::create_directory(d.chemin() / "optique.swx"); // a folder where a movie should be
    auto cats = catalogues(false);
    for (auto& ch : cats.principal.chapitres)
        for (auto& p : ch.pages)
            p.active = 0;
    // optique alone is enabled, so it wants optique.swf, while what sits under its other name is a
    // folder.
    cats.principal.chapitres[0].pages[1].active = 1;
    // The write runs as an ordinary user, for whom only the subfolder is read-only.
    fs::permissions(d.chemin(), fs::perms::all);
    RapportActivation rapport;
    // Where folders have no rights (Windows), the movie is held open by another program instead, as
    // the courseware's player holds the page it shows.
    const bool droits = brv::test::droitsDeDossier();
    {
        // Two optionals let one of the obstacles be set up and still last to the end of the block.
        // It must be gone before the second write, which expects to succeed on this movie.
        std::optional<LectureSeule> ls;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (droits)
            ls.emplace(d.chemin() / "capteurs");
        else
            tenu.emplace(d.chemin() / "capteurs" / "inductif.swf");
        rapport = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Fermé");
    }
    // The file records the choice even though one movie kept its name.
    EXPECT_EQ(d.lire("configuration.bv4"),
              encoderCp1252(crlf({"Fermé", "capteurs\\inductif", "grafcet", "vérin"})));
    EXPECT_TRUE(d.existe("capteurs/inductif.swf"));
    EXPECT_TRUE(fs::is_directory(d.chemin() / "optique.swx"));
    EXPECT_FALSE(d.existe("optique.swf"));
    EXPECT_TRUE(d.existe("grafcet.swx"));
    EXPECT_TRUE(d.existe("vérin.swx"));
    ASSERT_EQ(rapport.nonRenommes.size(), 2u);
    EXPECT_EQ(rapport.nonRenommes[0].fichier, "capteurs\\inductif");
    EXPECT_EQ(rapport.nonRenommes[0].raison,
              droits ? "Accès au fichier refusé" : "Fichier ouvert par un autre programme");
    EXPECT_EQ(rapport.nonRenommes[1].fichier, "optique");
    EXPECT_EQ(rapport.nonRenommes[1].raison, "ce n'est pas un fichier");
    // optique counts as not renamed rather than missing, because something does exist under one of
    // its names.
    EXPECT_TRUE(rapport.manquants.empty());

    // Once the folder is writable again, the next write renames the movie it missed.
    const auto ensuite = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Fermé");
    // inductif gets its .swx now although the flags did not change between the writes: names are
    // compared with the flags at each write. The folder named optique.swx is still an obstacle, so
    // it's reported again.
    ASSERT_EQ(ensuite.nonRenommes.size(), 1u);
    EXPECT_EQ(ensuite.nonRenommes[0].fichier, "optique");
    EXPECT_TRUE(d.existe("capteurs/inductif.swx"));
}

// When a folder can't be listed, the writer can't learn which names exist and has to try the
// rename and judge by the outcome. A page whose movie isn't there must then end in manquants, not
// in nonRenommes.
TEST(EcrireActivation, FolderThatCannotBeListedGetsOneAttemptPerPage) {
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "capteurs/autre.swx", "grafcet.swf"});
    auto cats = catalogues(false);
    cats.principal.chapitres[0].pages[0].active = 0;
    cats.principal.chapitres[0].pages.push_back(pg("capteurs\\autre")); // enabled, to .swf
    cats.principal.chapitres[0].pages.push_back(pg("capteurs\\absent"));
    fs::permissions(d.chemin(), fs::perms::all);
    fs::permissions(d.chemin() / "capteurs", fs::perms::all);
    RapportActivation rapport;
    {
        // Names can be looked up and changed in the folder, but not listed.
        DroitsRetires wx(d.chemin() / "capteurs",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        rapport = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T");
    }
    EXPECT_TRUE(d.existe("capteurs/inductif.swx"));
    EXPECT_TRUE(d.existe("capteurs/autre.swf"));
    EXPECT_TRUE(rapport.nonRenommes.empty());
    // Catalogue order is kept: the page added to the first chapter comes before vérin in the
    // second.
    EXPECT_EQ(rapport.manquants, (std::vector<std::string>{"optique", "capteurs\\absent", "vérin"}));
}

TEST(TexteRapport, NamesHowManyWhichAndWhyOnce) {
    RapportActivation r;
    EXPECT_EQ(texteRapport(r), "");
    for (int i = 0; i < 7; ++i)
        r.nonRenommes.push_back({"p" + std::to_string(i), "Accès au fichier refusé"});
    r.manquants = {"seul"};
    // With 7 movies and a limit of 5, p0 to p4 are named, p5 and p6 are not, and the rest is told
    // as 7 - 5 = 2 others.
    const auto texte = texteRapport(r, 5);
    EXPECT_NE(texte.find("7 films gardent un nom"), std::string::npos) << texte;
    EXPECT_NE(texte.find("p4 : Accès au fichier refusé"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("p5"), std::string::npos) << texte;
    EXPECT_NE(texte.find("et 2 autres"), std::string::npos) << texte;
    // Pages without a movie are the installation's state, told in the window's line instead.
    EXPECT_EQ(texte.find("seul"), std::string::npos) << texte;
    r.nonRenommes.clear();
    // manquants still holds "seul" here, yet the text is empty: missing movies alone give the user
    // no message.
    EXPECT_EQ(texteRapport(r), "");
}

// The status line says how many pages lack their movie, and a pack none of whose pages has one
// as a pack not installed rather than a page each.
TEST(RapportActivation, PagesWithoutAMovieAndAPackNotInstalledAreToldApart) {
    Catalogues cats;
    cats.principal.chapitres.emplace_back().pages = {pg("a"), pg("b")};
    cats.hydrau.chapitres.emplace_back().pages = {pg("h1"), pg("h2")};
    cats.packHydrau = true;
    struct Cas {
        std::vector<std::string> manquants;
        std::string ligne;
    };
    // With "h1" missing but h2 present, the pack is taken as installed and h1 joins the page
    // count: "a" and "h1" make 2. When both h1 and h2 are missing they leave that count, so "b",
    // "h1", "h2" gives 1 page plus a pack of 2.
    const std::vector<Cas> cas{
        {{}, ""},
        {{"a"}, "1 page n'a de film sous aucun des deux noms (.swf, .swx) sur cette installation."},
        {{"a", "h1"}, "2 pages n'ont de film sous aucun des deux noms (.swf, .swx) sur cette installation."},
        {{"h1", "h2"}, "Pack hydraulique non installé (2 pages) sur cette installation."},
        {{"b", "h1", "h2"},
         "1 page n'a de film sous aucun des deux noms (.swf, .swx) ; "
         "pack hydraulique non installé (2 pages)."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texteFilmsManquants(regrouperSansFilm(c.manquants, cats)), c.ligne);
    cats.packHydrau = false; // no pack in the catalogues: its pages are no one's concern
    EXPECT_EQ(regrouperSansFilm({"a"}, cats).pagesPack, 0u);
}

// Pages without a movie are found as the write finds them (listed folders, case-folding shares,
// folders that cannot be listed), and nothing is renamed.
TEST(PagesSansFilm, ListsEachPageWithNeitherNameAndRenamesNothing) {
    DossierTemp d;
    // inductif is stored in capitals, so whether it counts as present depends on how the file
    // system treats case. pompe under .swx has a movie all the same, since either name will do.
    installer(d, {"capteurs/INDUCTIF.SWX", "grafcet.swf", "pompe.swx"});
    const auto cats = catalogues();
    PartageSansCasse partage;
    EXPECT_EQ(pagesSansFilm(d.texte(), cats, partage),
              (std::vector<std::string>{"optique", "vérin", "moteur"}));
    SystemeFichiersReel reel;
    // Windows' own file systems ignore letter case, as the stand-in does; Debian's do not.
    const bool sansCasse = separateur == '\\';
    const std::vector<std::string> sansFilm =
        sansCasse ? std::vector<std::string>{"optique", "vérin", "moteur"}
                  : std::vector<std::string>{"capteurs\\inductif", "optique", "vérin", "moteur"};
    EXPECT_EQ(pagesSansFilm(d.texte(), cats, reel), sansFilm);
    EXPECT_EQ(reel.renommages, 0u);
    // Without a listing the names have to be looked up one by one. On a file system that minds
    // case, the lower-case names miss INDUCTIF.SWX and the page is reported. The pack is left out,
    // so moteur isn't in the list.
    if (brv::test::droitsDeDossier()) {
        DroitsRetires wx(d.chemin() / "capteurs",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        SystemeFichiersReel aveugle;
        EXPECT_EQ(pagesSansFilm(d.texte(), catalogues(false), aveugle),
                  (std::vector<std::string>{"capteurs\\inductif", "optique", "vérin"}));
    }
    EXPECT_TRUE(d.existe("capteurs/INDUCTIF.SWX"));
}

TEST(EcrireActivation, BackslashInTheTargetFolderNameIsPartOfTheName) {
    DossierTemp d;
    installer(d, {"poste\\B/capteurs/inductif.swf", "poste\\B/grafcet.swf"});
    // The two kinds of path are treated differently: a backslash in a catalogue name separates
    // folders, one in the target path is kept. Converting the whole path would send the write to
    // poste/B/ on a system where backslash is an ordinary character.
    const std::string cible = d.texte() + "poste\\B/";
    auto cats = catalogues(false);
    cats.principal.chapitres[0].pages[0].active = 0;
    const auto rapport = ecrireActivation(cible + "configuration.bv4", cible, cats, "T");
    EXPECT_TRUE(d.existe("poste\\B/capteurs/inductif.swx"));
    EXPECT_EQ(d.lire("poste\\B/configuration.bv4"), crlf({"T", "capteurs\\inductif"}));
    EXPECT_TRUE(rapport.nonRenommes.empty());
    EXPECT_EQ(lireActivation(cible + "configuration.bv4", cats).titre, "T");
}

namespace {

// A station through a share that goes away after `reussis` renames: every rename after fails with
// `numero` and the station's folder cannot be looked at any more.
class PartagePerdu : public SystemeFichiersReel {
public:
    PartagePerdu(std::size_t reussis, int numero) : reste_(reussis), numero_(numero) {}
    int renommer(const fs::path& de, const fs::path& vers) override {
        ++essais;
        if (reste_ == 0) return numero_;
        --reste_;
        return SystemeFichiersReel::renommer(de, vers);
    }
    Nature nature(const fs::path& chemin) override {
        return essais > 0 && reste_ == 0 ? Nature::inconnue : SystemeFichiersReel::nature(chemin);
    }
    std::size_t essais = 0;

private:
    std::size_t reste_;
    int numero_;
};

// Another writer that slips in during the renames: it rewrites the activation file.
class AutreEcrivain : public SystemeFichiersReel {
public:
    explicit AutreEcrivain(fs::path activation) : activation_(std::move(activation)) {}
    int renommer(const fs::path& de, const fs::path& vers) override {
        if (!fait_) remplacerFichier(activation_, "Autre\r\n");
        fait_ = true;
        return SystemeFichiersReel::renommer(de, vers);
    }

private:
    fs::path activation_;
    bool fait_ = false;
};

Catalogues toutDesactive() {
    auto cats = catalogues(true);
    cats.pourChaquePage([](page& p) { p.active = 0; });
    return cats;
}

} // namespace

// A station that goes away mid-write is told once, with the movies really left, and no rename is
// tried after it went; whether the link error or the folder gone says so.
TEST(EcrireActivation, AStationThatGoesAwayStopsTheWriteAtOnceWithTheRealCount) {
    for (const int numero : {ENOTCONN, EIO, ENOENT}) {
        SCOPED_TRACE(numero);
        DossierTemp d;
        installer(d, {"capteurs/inductif.swf", "optique.swf", "grafcet.swf", "vérin.swf", "pompe.swf",
                      "moteur.swf"});
        PartagePerdu fs(2, numero);
        const auto r = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), toutDesactive(), "T", fs);
        EXPECT_TRUE(r.injoignable);
        EXPECT_EQ(r.nonFaits, 4u);
        EXPECT_EQ(fs.essais, 3u);
        EXPECT_FALSE(r.complet());
        EXPECT_TRUE(r.activationModifiee);
        const std::string texte = texteInjoignable(r);
        EXPECT_TRUE(texte.starts_with("poste injoignable (")) << texte;
        EXPECT_NE(texte.find(
                      ": 4 films n'ont pas été mis en conformité, « configurateur --reparer » les terminera"),
                  std::string::npos)
            << texte;
    }
    // A refusal of one movie while the station answers is that movie's alone.
    DossierTemp d;
    installer(d, {"optique.swf", "grafcet.swf"});
    fs::create_directory(d.chemin() / "grafcet.swx");
    SystemeFichiersReel reel;
    const auto r = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), toutDesactive(), "T", reel);
    EXPECT_FALSE(r.injoignable);
    ASSERT_EQ(r.nonRenommes.size(), 1u);
    EXPECT_EQ(r.nonRenommes[0].fichier, "grafcet");
}

TEST(EcrireActivation, AStationAnotherWriterChangedMeanwhileIsNotReportedAsFollowingTheConfiguration) {
    DossierTemp d;
    installer(d, {"optique.swf", "grafcet.swf"});
    AutreEcrivain fs(d.chemin() / "configuration.bv4");
    const auto r = ecrireActivation(d.texte() + "configuration.bv4", d.texte(), toutDesactive(), "T", fs);
    EXPECT_TRUE(r.incoherent);
    EXPECT_FALSE(r.suivi());
    EXPECT_NE(texteRapport(r).find(texteIncoherent), std::string::npos);
    // Alone, the same write reads back what it wrote.
    DossierTemp seul;
    installer(seul, {"optique.swf", "grafcet.swf"});
    SystemeFichiersReel reel;
    EXPECT_FALSE(
        ecrireActivation(seul.texte() + "configuration.bv4", seul.texte(), toutDesactive(), "T", reel)
            .incoherent);
}

// A write cut right after the share deleted the old activation file leaves the complete new one;
// the next read of the station puts it in place, says so once, and no movie was renamed meanwhile.
TEST(EcrireActivation, AReplacementCutAfterTheDeleteIsFinishedByTheNextReadOfTheStation) {
    DossierTemp d;
    installer(d, {"optique.swf", "grafcet.swf"});
    d.ecrire("configuration.bv4", "Ancienne\r\n");
    const auto cats = catalogues(false);
    const std::string activation = d.texte() + "configuration.bv4";
    {
        const ClientSimule coupure([](const fs::path& de, const fs::path& vers) {
            if (!fs::exists(vers)) return fs::rename(de, vers), 0;
            fs::remove(vers);
            return ENOTCONN;
        });
        EXPECT_THROW((void)ecrireActivation(activation, d.texte(), toutDesactive(), "Nouvelle"), Erreur);
    }
    EXPECT_FALSE(d.existe("configuration.bv4"));
    EXPECT_TRUE(d.existe("optique.swf"));
    std::vector<std::string> avis;
    const auto lue = lireActivationPoste(activation, d.texte(), cats, &avis);
    EXPECT_EQ(lue.titre, "Nouvelle");
    EXPECT_EQ(avis, std::vector<std::string>{texteRemplacementTermine});
    EXPECT_TRUE(d.existe("configuration.bv4"));
    avis.clear();
    EXPECT_EQ(lireActivationPoste(activation, d.texte(), cats, &avis).titre, "Nouvelle");
    EXPECT_TRUE(avis.empty());
}
