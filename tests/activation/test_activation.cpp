#include "activation/activation.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::LectureSeule;
using brv::test::pg;
namespace fs = std::filesystem;

namespace {

// Main catalogue: two chapters, one hidden page, one movie in a subfolder; pack: one chapter.
Catalogues catalogues(bool pack = true) {
    Catalogues c;
    c.principal.chapitres = {{"  Capteurs", 3, {pg("capteurs\\inductif"), pg("optique", 0), pg("grafcet")}},
                             {"Vérins", 1, {pg("vérin")}}};
    c.principal.nbChapitres = 2;
    c.hydrau.chapitres = {{"Pompes", 2, {pg("pompe"), pg("moteur")}}};
    c.hydrau.nbChapitres = 1;
    c.packHydrau = pack;
    return c;
}

void installer(const DossierTemp& d, std::initializer_list<std::string> films) {
    for (const auto& f : films)
        d.ecrire(f, "film " + f);
}

// A share that ignores letter case: names are matched as Windows matches them.
class PartageSansCasse : public SystemeFichiersReel {
public:
    static std::string bas(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }
    std::optional<fs::path> trouver(const fs::path& p) {
        for (auto& e : fs::directory_iterator(p.parent_path()))
            if (bas(e.path().filename().string()) == bas(p.filename().string())) return e.path();
        return std::nullopt;
    }
    bool renommer(const fs::path& de, const fs::path& vers) override {
        ++renommages;
        auto source = trouver(de);
        if (!source || trouver(vers)) return false;
        fs::rename(*source, vers);
        return true;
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
        cats.hydrau.chapitres[0].pages[0].active = 0;
        std::string titre = "ancien";
        ASSERT_TRUE(chargerActivation(d.texte() + "configuration.bv4", cats, titre));
        EXPECT_EQ(titre, "Titre");
        EXPECT_EQ(drapeaux(cats), c.attendus) << c.contenu;
    }
}

TEST(ChargerActivation, MissingFileEnablesEverythingAndKeepsTheTitle) {
    DossierTemp d;
    auto cats = catalogues();
    cats.principal.chapitres[0].pages[2].active = 0;
    std::string titre = "ancien";
    EXPECT_FALSE(chargerActivation(d.texte() + "configuration.bv4", cats, titre));
    EXPECT_EQ(titre, "ancien");
    EXPECT_EQ(drapeaux(cats), std::vector<int>(6, 1));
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
        ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Atelier é", fs);

        const std::string attendu = pack ? crlf({"Atelier é", "capteurs\\inductif", "optique", "moteur"})
                                         : crlf({"Atelier é", "capteurs\\inductif", "optique"});
        EXPECT_EQ(d.lire("configuration.bv4"), encoderCp1252(attendu));
        EXPECT_TRUE(d.existe("capteurs/inductif.swx"));
        EXPECT_TRUE(d.existe("optique.swx"));
        EXPECT_TRUE(d.existe("grafcet.swf"));
        EXPECT_TRUE(d.existe("vérin.swf"));
        EXPECT_EQ(d.existe("moteur.swx"), pack);
        EXPECT_EQ(fs.renommages, pack ? 4u : 3u);

        // Writing again with the same flags renames nothing and rewrites the same file.
        const auto avant = d.instantane();
        SystemeFichiersReel encore;
        ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Atelier é", encore);
        EXPECT_EQ(encore.renommages, 0u);
        EXPECT_EQ(d.instantane(), avant);
    }
}

TEST(EcrireActivation, MoviesUnderBothNamesOrNeitherAreLeftAlone) {
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "capteurs/inductif.swx", "grafcet.swf"});
    auto cats = catalogues();
    cats.principal.chapitres[0].pages[0].active = 0;
    cats.principal.chapitres[1].pages[0].active = 0; // no movie at all
    ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T");
    EXPECT_EQ(d.lire("capteurs/inductif.swf"), "film capteurs/inductif.swf");
    EXPECT_EQ(d.lire("capteurs/inductif.swx"), "film capteurs/inductif.swx");
    EXPECT_FALSE(d.existe("vérin.swx"));
}

TEST(EcrireActivation, SameMovieInBothCataloguesEndsAsRenamingEachPageInTurnWould) {
    DossierTemp d;
    installer(d, {"pompe.swf"});
    auto cats = catalogues();
    cats.principal.chapitres[1].pages.push_back(pg("pompe"));
    cats.principal.chapitres[1].pages.back().active = 0; // visited first: .swf to .swx
    // the pack's "pompe" stays enabled and is visited last: .swx back to .swf
    ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T");
    EXPECT_TRUE(d.existe("pompe.swf"));
    EXPECT_FALSE(d.existe("pompe.swx"));
}

TEST(EcrireActivation, AnswerYesOnAFolderWithoutActivationFile) {
    DossierTemp d;
    installer(
        d, {"capteurs/inductif.swx", "optique.swx", "grafcet.swf", "vérin.swx", "pompe.swx", "moteur.swf"});
    auto cats = catalogues();
    std::string titre;
    ASSERT_FALSE(chargerActivation(d.texte() + "configuration.bv4", cats, titre));
    titre = "Configuration complète";
    ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, titre);
    EXPECT_EQ(d.lire("configuration.bv4"), "Configuration compl\xE8te\r\n");
    for (const auto* f : {"capteurs/inductif", "optique", "grafcet", "vérin", "pompe", "moteur"}) {
        EXPECT_TRUE(d.existe(std::string(f) + ".swf")) << f;
        EXPECT_FALSE(d.existe(std::string(f) + ".swx")) << f;
    }
}

TEST(EcrireActivation, ReadOnlyFolderFailsWithFrenchTextAndChangesNothing) {
    DossierTemp d;
    installer(d, {"capteurs/inductif.swf", "optique.swf", "grafcet.swf", "vérin.swf"});
    d.ecrire("configuration.bv4", "Avant\r\n");
    auto cats = catalogues(false);
    cats.principal.chapitres[1].pages[0].active = 0;
    const auto avant = d.instantane();
    {
        LectureSeule ls(d.chemin());
        try {
            ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "Après");
            ADD_FAILURE() << "no failure reported";
        } catch (const Erreur& e) {
            EXPECT_EQ(std::string(e.what()), "Accès au fichier refusé");
        }
    }
    EXPECT_EQ(d.instantane(), avant);
}

TEST(EcrireActivation, ShareIgnoringCaseRenamesAsAPlainRenameWould) {
    DossierTemp d;
    installer(d, {"GRAFCET.swx", "Optique.SWF"});
    auto cats = catalogues(false);
    cats.principal.chapitres[0].pages[1].active = 0;
    PartageSansCasse partage;
    ecrireActivation(d.texte() + "configuration.bv4", d.texte(), cats, "T", partage);
    EXPECT_TRUE(d.existe("grafcet.swf"));
    EXPECT_TRUE(d.existe("optique.swx"));
    EXPECT_EQ(partage.renommages, 2u);
}
