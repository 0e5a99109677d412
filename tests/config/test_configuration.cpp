#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/dossier_installation.hpp"
#include "common/erreur.hpp"
#include "config/cible.hpp"
#include "config/configuration.hpp"
#include "config/presets.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::drapeaux;
using brv::test::LectureSeule;
using brv::test::pg;

namespace {

// Main catalogue: "inductif" (in a subfolder) and the hidden "optique"; "grafcet" alone in a
// second chapter. Pack: "pompe" and a "grafcet" of its own.
Catalogues catalogues(bool pack = true) {
    // Every flag list in these tests follows this order: inductif, optique, grafcet, pompe, the
    // pack's grafcet. Without the pack its pages are still present and still take the last two
    // places.
    Catalogues c;
    c.principal.chapitres = {{"Capteurs", 2, {pg("capteurs\\inductif"), pg("optique", 0)}},
                             {"Grafcet", 1, {pg("grafcet")}}};
    c.hydrau.chapitres = {{"Pompes", 2, {pg("pompe"), pg("grafcet")}}};
    c.packHydrau = pack;
    return c;
}

// Sets the flags in catalogue order, whether the pack is on or not. The list must hold a value for
// every page, five here, since the iterator advances without checking for the end.
void fixer(Catalogues& c, std::vector<int> valeurs) {
    auto it = valeurs.begin();
    for (auto* cat : {&c.principal, &c.hydrau})
        for (auto& ch : cat->chapitres)
            for (auto& p : ch.pages)
                p.active = static_cast<std::uint8_t>(*it++);
}

} // namespace

TEST(Configuration, SaveThenOpenGivesBackTheSameFlags) {
    DossierTemp d;
    for (const auto& f : {"capteurs/inductif.swf", "optique.swf", "grafcet.swf", "pompe.swf"})
        d.ecrire(f, "film");
    auto cats = catalogues();
    fixer(cats, {0, 1, 1, 1, 0}); // the hidden page stays enabled; the pack's grafcet is disabled
    SystemeFichiersReel fs;
    EXPECT_TRUE(ecrireConfiguration(d.texte() + "Atelier.cfg", d.texte(), cats, "Atelier été", fs).complet());
    // The disabled "inductif" leaves no line, and the single "grafcet" comes from the main
    // catalogue. The hidden "optique" is written like any other enabled page.
    EXPECT_EQ(d.lire("Atelier.cfg"), encoderCp1252(crlf({"Atelier été", "optique", "grafcet", "pompe"})));
    EXPECT_TRUE(d.existe("capteurs/inductif.swx")); // the movies follow the flags
    EXPECT_TRUE(d.existe("pompe.swf"));
    EXPECT_TRUE(d.existe("grafcet.swx")); // the pack's disabled "grafcet" is visited last

    auto relus = catalogues();
    // The opposite of the flags that were saved, so that a reader that did nothing could not pass:
    // "inductif" has to be cleared and the next three pages set by the file.
    fixer(relus, {1, 0, 0, 0, 1});
    std::string titre;
    lireConfiguration(d.texte() + "Atelier.cfg", relus, titre);
    EXPECT_EQ(titre, "Atelier été");
    // One "grafcet" line enables the page of that name in both catalogues.
    EXPECT_EQ(drapeaux(relus), std::vector<int>({0, 1, 1, 1, 1}));
}

TEST(Configuration, LinesEnableExactMatchesOnly) {
    struct Cas {
        std::vector<std::string> lignes;
        bool pack;
        std::vector<int> attendus;
    };
    // A title alone clears all flags, so a page stays enabled only through its own line. Names are
    // compared whole: "Grafcet" differs by its capital, "pompe " by its final space. A folder is
    // part of the name, and a repeated or unknown line does no harm.
    const std::vector<Cas> cas{
        {{"Titre seul"}, true, {0, 0, 0, 0, 0}},
        {{"T", "optique", "Grafcet", "pompe "}, true, {0, 1, 0, 0, 0}},
        {{"T", "capteurs\\inductif", "inconnu", "capteurs\\inductif"}, true, {1, 0, 0, 0, 0}},
        // Without the pack its lines match nothing and its flags are left as they were.
        {{"T", "pompe", "grafcet"}, false, {0, 0, 1, 1, 1}},
    };
    for (const auto& c : cas) {
        DossierTemp d;
        std::string contenu;
        for (const auto& l : c.lignes)
            contenu += l + "\r\n";
        d.ecrire("c.cfg", contenu);
        auto cats = catalogues(c.pack);
        std::string titre;
        lireConfiguration(d.texte() + "c.cfg", cats, titre);
        EXPECT_EQ(titre, c.lignes[0]);
        EXPECT_EQ(drapeaux(cats), c.attendus) << c.lignes[0];
    }
}

TEST(Configuration, MissingFileFailsWithTheFrenchText) {
    auto cats = catalogues();
    // A value that the file could not have given, to show below that a failed read leaves the
    // caller's title alone.
    std::string titre = "avant";
    try {
        lireConfiguration("/nulle/part/x.cfg", cats, titre);
        FAIL();
    } catch (const Erreur& e) {
        EXPECT_EQ(std::string(e.what()), "Fichier introuvable");
    }
    EXPECT_EQ(titre, "avant");
}

TEST(Configuration, ReadOnlyFolderWritesNothingAndRenamesNothing) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    d.ecrire("grafcet.swf", "film");
    auto cats = catalogues(false);
    // "grafcet" is disabled while its movie is still a .swf, so a save that went through would
    // have a rename to do as well as a file to write.
    fixer(cats, {1, 1, 0, 1, 1});
    const auto avant = d.instantane();
    {
        // The guard covers the inner block only and is gone before the folder is compared and
        // removed.
        LectureSeule ls(d.chemin());
        SystemeFichiersReel fs;
        EXPECT_THROW((void)ecrireConfiguration(d.texte() + "x.cfg", d.texte(), cats, "T", fs), Erreur);
    }
    EXPECT_EQ(d.instantane(), avant);
}

TEST(Configuration, CfgIsAppendedOnlyWhenMissingAnywhere) {
    // The test looks for ".cfg" at any position and in small letters: "a.cfg.bak" is left alone,
    // "X.CFG" gets a second extension, and an empty name becomes the extension by itself.
    for (const auto& [nom, attendu] :
         std::vector<std::pair<std::string, std::string>>{{"x", "x.cfg"},
                                                          {"x.cfg", "x.cfg"},
                                                          {"a.cfg.bak", "a.cfg.bak"},
                                                          {"X.CFG", "X.CFG.cfg"},
                                                          {"", ".cfg"}}) {
        EXPECT_EQ(nomAvecExtensionCfg(nom), attendu) << nom;
    }
}

TEST(Presets, ActOnListedPagesOfBothCataloguesOnly) {
    auto cats = catalogues();
    fixer(cats, {1, 1, 1, 1, 1});
    configurationVide(cats);
    EXPECT_EQ(drapeaux(cats), std::vector<int>({0, 1, 0, 0, 0})); // the hidden page keeps its flag
    configurationComplete(cats);
    EXPECT_EQ(drapeaux(cats), std::vector<int>({1, 1, 1, 1, 1}));

    auto sansPack = catalogues(false);
    // With the pack off its flags must come through as they were, 1 and 0, while the listed pages
    // of the main catalogue are cleared.
    fixer(sansPack, {1, 0, 1, 1, 0});
    configurationVide(sansPack);
    EXPECT_EQ(drapeaux(sansPack), std::vector<int>({0, 0, 0, 1, 0}));

    fixer(cats, {0, 0, 0, 0, 0});
    // These two calls act on the one chapter given: the pack's pages change and the main catalogue
    // does not. Selecting the first main chapter afterwards sets "inductif" but leaves the hidden
    // "optique" at 0.
    toutSelectionner(cats.hydrau.chapitres[0]);
    EXPECT_EQ(drapeaux(cats), std::vector<int>({0, 0, 0, 1, 1}));
    toutDeselectionner(cats.hydrau.chapitres[0]);
    toutSelectionner(cats.principal.chapitres[0]);
    EXPECT_EQ(drapeaux(cats), std::vector<int>({1, 0, 0, 0, 0}));
}

TEST(Cible, LabelAndSeparatorRules) {
    const std::string local = Installation(std::filesystem::temp_directory_path() / "Poste").texte();
    EXPECT_EQ(libelleCible(local, local), "Local");
    EXPECT_EQ(libelleCible(local + "sous/", local), local + "sous/");
    std::string autreCasse = local;
    for (auto& c : autreCasse)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (autreCasse != local) {
        EXPECT_EQ(libelleCible(autreCasse, local), autreCasse);
    }
    // The chosen folder ends with the platform's separator, never with two.
    const std::string sep(1, separateur);
    EXPECT_EQ(cheminCibleDe("/srv/poste2"), "/srv/poste2" + sep);
    EXPECT_EQ(cheminCibleDe("/srv/poste2" + sep), "/srv/poste2" + sep);
    EXPECT_EQ(cheminCibleDe("/"), "/");
}

// What the command line refuses to apply, and what the window asks about first.
TEST(Configuration, UnFichierQuiNEstPasUneConfigurationEstReconnuAvantToutEcriture) {
    DossierTemp d;
    std::string longue;
    for (int i = 0; i < 10000; ++i)
        longue += "optique\r\n";
    struct Cas {
        const char* nom;
        std::string octets;
        std::string refus; // a part of the reason; empty for a configuration
        bool aucunePage;   // a movie's lines name no page either, as long as they can be read
    };
    const std::vector<Cas> cas{
        {"film.swf", std::string("FWS\x06\x40\x00\x00\x00\x78\x00\x05\r\nx", 14), "(0x06 à la ligne 1)",
         true},
        {"tres_long.swf", "CWS\x08" + std::string(100000, 'x'), "(0x08 à la ligne 1)", false},
        {"image.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "(0x1A à la ligne 2)", true},
        {"loin.cfg", "Atelier\r\n" + longue + std::string("x\0y\r\n", 5), "(0x00 à la ligne 10002)", false},
        {"vide.cfg", "", "vide", false},
        {"configuration.bv4", crlf({"Poste", "optique"}), "fichier d'activation", false},
        {"Sauvegarde.BV4", crlf({"Poste"}), "fichier d'activation", false},
        {"autre.cfg", crlf({"Autre atelier", "moteur", "vanne"}), "aucune de ses 2 ligne(s) de pages", true},
        {"casse.cfg", crlf({"Atelier", "Optique "}), "aucune de ses 1 ligne(s)", true},
        {"titre.cfg", crlf({"Titre seul"}), "", false},
        {"sans_fin.cfg", "Titre seul", "", false},
        {"blancs.cfg", crlf({"Titre", "", ""}), "", false},
        {"atelier.cfg", crlf({"Atelier", "moteur", "optique"}), "", false},
        {"accents.cfg", encoderCp1252(crlf({"Atelier\tété", "pompe"})), "", false},
    };
    const auto cats = catalogues();
    for (const auto& c : cas) {
        d.ecrire(c.nom, c.octets);
        const auto examen = examinerConfiguration(d.texte() + c.nom, cats);
        if (c.refus.empty())
            EXPECT_EQ(examen.refus, "") << c.nom;
        else
            EXPECT_NE(examen.refus.find(c.refus), std::string::npos) << c.nom << " : " << examen.refus;
        EXPECT_EQ(examen.aucunePageNommee, c.aucunePage) << c.nom;
    }
    EXPECT_THROW(examinerConfiguration(d.texte() + "absent.cfg", cats), Erreur);
}
