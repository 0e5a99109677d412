#include "catalogue/pliage.hpp"
#include "catalogue/recherche.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

using namespace brv;

TEST(Recherche, TitlesAreFoldedWithoutCaseNorAccents) {
    const struct {
        const char* titre;
        const char* plie;
    } cas[] = {
        {"Cœur du capteur", "coeur du capteur"},
        {"ŒUVRE", "oeuvre"},
        {"Écran tactile", "ecran tactile"},
        {"ÉÈÊËéèêë", "eeeeeeee"},
        {"Ça reçoit", "ca recoit"},
        {"Ætna æther", "aetna aether"},
        {"ÀÂÄàâä ÎÏîï ÔÖôö ÙÛÜùûü Ÿÿ Ññ", "aaaaaa iiii oooo uuuuuu yy nn"},
        {"Straße", "strasse"},
        {"Šaržen", "sarzen"},
        {"L’entrée “TOR”", "l'entree \"tor\""},
        {"sans\u00a0coupure", "sans coupure"},
        {"e\u0301cran", "ecran"},             // an accent typed after its letter
        {"3 × 4 ÷ 2 €", "3 × 4 ÷ 2 €"},       // signs and symbols stay
        {"Moteur\xff\xfe", "moteur\xff\xfe"}, // bytes that are not UTF-8 stay
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(plierTitre(c.titre), c.plie) << c.titre;
}

namespace {

// Main catalogue: "Capteurs" (the third page hidden) and "Actionneurs"; a third chapter the load
// did not finish. Pack: "Hydraulique".
Catalogues catalogues(bool pack) {
    using brv::test::pg;
    Catalogues c;
    auto chapitreDe = [](std::string nom, std::vector<page> pages) {
        brv::chapitre ch;
        ch.nom = std::move(nom);
        ch.pages = std::move(pages);
        for (auto& p : ch.pages)
            p.titre = p.fichier;
        return ch;
    };
    c.principal.chapitres = {
        chapitreDe("  Capteurs", {pg("Cœur du capteur inductif"), pg("Écran de contrôle"),
                                  pg("Capteur caché", 0), pg("Capteur capacitif")}),
        chapitreDe("Actionneurs", {pg("Vérin à double effet"), pg("Moteur")}),
        chapitreDe("Inachevé", {pg("Capteur perdu")})};
    c.principal.nbChapitresComplets = 2;
    c.hydrau.chapitres = {chapitreDe("Hydraulique", {pg("Pompe"), pg("Capteur de pression")})};
    c.hydrau.nbChapitresComplets = 1;
    c.packHydrau = pack;
    return c;
}

} // namespace

TEST(Recherche, FindsWhatThePageListShowsTheOpenTabFirst) {
    const IndexRecherche index(catalogues(true));
    const struct {
        const char* texte;
        int onglet;
        std::vector<PageTrouvee> trouvees;
    } cas[] = {
        // The hidden page and the unfinished chapter's are not listed; the open tab comes first.
        {"capteur", 0, {{0, 0, 0, 0}, {0, 0, 3, 2}, {1, 0, 1, 1}}},
        {"CAPTEUR", 1, {{1, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 3, 2}}},
        {"coeur", 0, {{0, 0, 0, 0}}},
        {"ecran", 0, {{0, 0, 1, 1}}},
        {"VERIN a", 0, {{0, 1, 0, 0}}},
        {"  inductif   coeur ", 0, {{0, 0, 0, 0}}}, // every word, in any order
        {"coeur moteur", 0, {}},
        {"   ", 0, {}},
        {"", 0, {}},
        {"pompe", 0, {{1, 0, 0, 0}}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(index.chercher(c.texte, c.onglet), c.trouvees) << c.texte;

    // Without the pack its catalogue is never searched, whatever it holds.
    EXPECT_TRUE(IndexRecherche(catalogues(false)).chercher("pompe", 0).empty());
}
