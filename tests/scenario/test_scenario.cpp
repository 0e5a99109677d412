#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "dossier_temp.hpp"
#include "pages_test.hpp"
#include "plateforme_test.hpp"
#include "scenario/fichier_scenario.hpp"
#include "scenario/scenario.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::LectureSeule;
using brv::test::pg;

namespace {

// Main catalogue: "capteurs\inductif" and "grafcet", then a second "grafcet" titled otherwise;
// pack: "pompe" and a third "grafcet".
Catalogues catalogues(bool pack = true) {
    Catalogues c;
    c.principal.chapitres = {{"Capteurs", 2, {pg("capteurs\\inductif"), pg("grafcet")}},
                             {"Autres", 1, {pg("grafcet")}}};
    // The pages sharing the movie "grafcet" get different titles, so the title found tells which
    // page was picked.
    c.principal.chapitres[1].pages[0].titre = "Grafcet bis";
    c.hydrau.chapitres = {{"Pompes", 2, {pg("pompe"), pg("grafcet")}}};
    c.hydrau.chapitres[0].pages[1].titre = "Grafcet hydraulique";
    c.packHydrau = pack;
    return c;
}

Scenario scenarioDe(std::string nom, std::vector<visu> visus) {
    Scenario s;
    s.nomScenario = std::move(nom);
    s.visus = std::move(visus);
    return s;
}

// Reduces steps to movie and frame, the two things the file stores; titles are left out because
// they are looked up again on reading.
std::vector<std::pair<std::string, int>> etapes(const Scenario& s) {
    std::vector<std::pair<std::string, int>> v;
    for (const auto& e : s.visus)
        v.emplace_back(e.fichier, e.numPage);
    return v;
}

// Runs the parser on bytes alone, with no disk and no titles. An empty optional means refused,
// whereas an empty vector is a valid scenario without steps.
std::optional<std::vector<visu>> lire(const std::string& octets) {
    LecteurLignes lignes(octets);
    return lireVisus(lignes);
}

} // namespace

// On the way to the file "\" becomes "/" and ".swf" is added; the title "x" or "y" is not written.
TEST(FichierScenario, TwoStepsAreWrittenLineByLine) {
    EXPECT_EQ(contenuScenario({{"x", "a\\b", 1}, {"y", "c", 4}}),
              crlf({"[scenario]", "&nbre=2#", "&scen1=a/b.swf#", "&pag1=1#", "&scen2=c.swf#", "&pag2=4#"}));
}

TEST(FichierScenario, TwelveStepsRoundTripWithAwkwardNames) {
    DossierTemp d;
    // Names holding their own step number, "=" signs, folders and accents, all written as bytes.
    std::vector<visu> visus{
        {"", "p1", 15}, {"", "dossier\\sous\\p=2", 2}, {"", "a=1=b", 3}, {"", "é1\\11", 4}};
    for (int i = 5; i <= 12; ++i)
        visus.push_back(
            {"", "page" + std::to_string(i) + "\\" + std::to_string(i), static_cast<std::uint16_t>(i)});
    auto s = scenarioDe("Visite", visus);
    ASSERT_EQ(ecrireScenario(s, d.texte()).etat, ResultatEcriture::Ecrit);
    EXPECT_EQ(s.nomScenario, "Visite");

    const std::string octets = d.lire("Visite.txt");
    std::vector<std::string> lignes;
    std::istringstream flux(octets);
    for (std::string l; std::getline(flux, l);) {
        ASSERT_FALSE(l.empty());
        ASSERT_EQ(l.back(), '\r');
        lignes.push_back(l.substr(0, l.size() - 1));
    }
    ASSERT_EQ(lignes.size(), 26u);
    EXPECT_EQ(lignes[1], "&nbre=12#");
    EXPECT_EQ(lignes[2], "&scen1=p1.swf#");
    EXPECT_EQ(lignes[3], "&pag1=15#");
    EXPECT_EQ(lignes[4], "&scen2=dossier/sous/p=2.swf#");
    EXPECT_EQ(lignes[8], encoderCp1252("&scen4=é1/11.swf#"));

    auto relu = scenarioDe("Visite", {{"ancien", "x", 9}});
    ASSERT_TRUE(lireScenario(relu, d.texte(), catalogues()));
    EXPECT_EQ(etapes(relu), etapes(s));
}

TEST(FichierScenario, ReadingTakesTheLayoutLoosely) {
    struct Cas {
        const char* nom;
        std::string octets;
        std::vector<std::pair<std::string, int>> attendues;
    };
    // What counts in a line is its position and the value after "="; the prefix is not checked, so
    // "&scen7=" serves for step 1. A movie line with neither "=" nor "#" is taken whole, and the
    // .swf suffix is removed in either letter case.
    const std::vector<Cas> cas{
        {"header not examined", crlf({"[autre]", "&nbre=1#", "&scen1=a.swf#", "&pag1=3#"}), {{"a", 3}}},
        {"no line end after the last line",
         "[scenario]\r\n&nbre=1#\r\n&scen1=a.swf#\r\n&pag1=3#",
         {{"a", 3}}},
        {"bare LF line ends", "[scenario]\n&nbre=1#\n&scen1=a/b.swf#\n&pag1=3#\n", {{"a\\b", 3}}},
        {"suffix in capitals", crlf({"[scenario]", "&nbre=1#", "&scen1=A.SWF#", "&pag1=1#"}), {{"A", 1}}},
        {"no suffix, no equal sign", crlf({"[scenario]", "&nbre=1#", "film", "&pag1=1#"}), {{"film", 1}}},
        {"numbers in prefixes ignored",
         crlf({"[scenario]", "&nbre=1#", "&scen7=a.swf#", "&pag9=2#"}),
         {{"a", 2}}},
        {"spaces and sign before a number",
         crlf({"[scenario]", "&nbre= +1#", "&scen1=a.swf#", "&pag1= 2#"}),
         {{"a", 2}}},
        {"a second block replaces the first",
         crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=1#", "[scenario]", "&nbre=1#",
               "&scen1=b.swf#", "&pag1=2#"}),
         {{"b", 2}}},
        {"an empty scenario", crlf({"[scenario]", "&nbre=0#"}), {}},
    };
    for (const auto& c : cas) {
        const auto visus = lire(c.octets);
        // Tests that the optional holds a value, not that it has steps: the last case is read
        // successfully and gives none. ASSERT is needed because the optional is dereferenced next.
        ASSERT_TRUE(visus) << c.nom;
        std::vector<std::pair<std::string, int>> lues;
        for (const auto& v : *visus)
            lues.emplace_back(v.fichier, v.numPage);
        EXPECT_EQ(lues, c.attendues) << c.nom;
    }
}

TEST(FichierScenario, DamagedFilesAreRefusedAndKeepTheTourOnScreen) {
    const std::string bon = crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=3#"});
    // Most entries are the good file with one thing spoiled. Frames and counts are stored on 16
    // bits, so 65536 is the first value past the end and must be refused, not wrapped round to 0.
    const std::vector<std::pair<const char*, std::string>> cas{
        {"empty file", ""},
        {"header only", crlf({"[scenario]"})},
        {"count without number", crlf({"[scenario]", "&nbre=#", "&scen1=a.swf#", "&pag1=3#"})},
        {"count without closing #", crlf({"[scenario]", "&nbre=1", "&scen1=a.swf#", "&pag1=3#"})},
        {"# before =", crlf({"[scenario]", "#1=", "&scen1=a.swf#", "&pag1=3#"})},
        {"empty line after the last frame", bon + "\r\n"},
        {"file ends inside a block", crlf({"[scenario]", "&nbre=2#", "&scen1=a.swf#", "&pag1=3#"})},
        {"frame not a number", crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=trois#"})},
        {"frame beyond 16 bits", crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=65536#"})},
        {"negative frame", crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=-1#"})},
        {"count beyond 16 bits", crlf({"[scenario]", "&nbre=65536#"})},
        {"line longer than any path",
         crlf({"[scenario]", "&nbre=1#", "&scen1=" + std::string(5000, 'a') + ".swf#", "&pag1=3#"})},
    };
    // The undamaged content has to be readable, otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(lire(bon));
    for (const auto& [nom, octets] : cas) {
        DossierTemp d;
        d.ecrire("Abimé.txt", octets);
        // The scenario on screen has two steps with titles of its own, none of them from the file,
        // so a partial replacement or a fresh lookup of titles would show.
        auto s = scenarioDe("Abimé", {{"Capteur", "capteurs\\inductif", 2}, {"Grafcet", "grafcet", 5}});
        const auto avant = etapes(s);
        EXPECT_FALSE(lireScenario(s, d.texte(), catalogues())) << nom;
        EXPECT_EQ(etapes(s), avant) << nom;
        EXPECT_EQ(s.visus[0].titre, "Capteur") << nom;
        EXPECT_EQ(s.nomScenario, "Abimé") << nom;
    }
}

TEST(FichierScenario, MissingOrUnnamableFilesAreNotRead) {
    DossierTemp d;
    d.ecrire("sous/x.txt", crlf({"[scenario]", "&nbre=1#", "&scen1=a.swf#", "&pag1=3#"}));
    // Writing a file inside it makes "dossier.txt" a folder, so the name "dossier" leads to
    // something that exists but is not a file.
    d.ecrire("dossier.txt/f", "");
    // "sous/x" does lead to a valid file on disk, so its refusal comes from the separator in the
    // name and not from the content.
    for (const char* nom : {"absent", "sous/x", "sous\\x", "", "dossier"}) {
        auto s = scenarioDe(nom, {{"T", "t", 1}});
        EXPECT_FALSE(lireScenario(s, d.texte(), catalogues())) << nom;
        EXPECT_EQ(s.visus.size(), 1u) << nom;
    }
}

TEST(FichierScenario, ContentPastTheSizeLimitIsRefused) {
    // Blocks of no step, each replacing the one before, until the content is just within the limit.
    const std::string bloc = crlf({"[scenario]", "&nbre=0#"});
    std::string octets;
    // Stops at the last whole block that fits. The content stays well formed throughout, so after
    // one more block the size is the only thing left to refuse.
    while (octets.size() + bloc.size() <= tailleMaxFichierScenario)
        octets += bloc;
    DossierTemp d;
    auto s = scenarioDe("Tour", {{"T", "t", 1}});
    d.ecrire("Tour.txt", octets);
    EXPECT_TRUE(lireScenario(s, d.texte(), catalogues()));
    EXPECT_TRUE(s.visus.empty());
    d.ecrire("Tour.txt", octets + bloc);
    // The successful reading above emptied the steps, so one is put back to show that the refusal
    // keeps it.
    s = scenarioDe("Tour", {{"T", "t", 1}});
    EXPECT_FALSE(lireScenario(s, d.texte(), catalogues()));
    EXPECT_EQ(s.visus.size(), 1u);
}

TEST(FichierScenario, APipeUnderTheScenariosNameIsRefusedAtOnce) {
    DossierTemp d;
    if (!brv::test::creerTube(d.chemin() / "Tour.txt")) GTEST_SKIP() << brv::test::sansTubes;
    auto s = scenarioDe("Tour", {{"T", "t", 1}});
    EXPECT_FALSE(lireScenario(s, d.texte(), catalogues())); // returns: nobody writes to the pipe
    EXPECT_EQ(s.visus.size(), 1u);
}

TEST(FichierScenario, SavingKeepsTheOldFileWholeWhenItCannotWrite) {
    DossierTemp d;
    const std::string ancien = contenuScenario({{"", "ancien", 1}});
    d.ecrire("Tour.txt", ancien);

    // Nothing to save: the name goes back, the file is not touched.
    auto vide = scenarioDe("Tour", {});
    EXPECT_EQ(ecrireScenario(vide, d.texte()).etat, ResultatEcriture::ScenarioVide);
    EXPECT_EQ(vide.nomScenario, nomScenarioNouveau);
    EXPECT_EQ(d.lire("Tour.txt"), ancien);

    auto s = scenarioDe("Tour", {{"", "nouveau", 2}});
    const auto avant = d.instantane();
    {
        // Where folders have no rights (Windows), another program holds the file open instead.
        std::optional<LectureSeule> verrou;
        std::optional<brv::test::FichierTenuOuvert> tenu;
        if (brv::test::droitsDeDossier())
            verrou.emplace(d.chemin());
        else
            tenu.emplace(d.chemin() / "Tour.txt");
        const auto ecriture = ecrireScenario(s, d.texte());
        EXPECT_EQ(ecriture.etat, ResultatEcriture::Echec);
        // The system's reason is kept for the user, behind the fixed message.
        EXPECT_EQ(ecriture.cause, brv::test::droitsDeDossier() ? "Accès au fichier refusé"
                                                               : "Fichier ouvert par un autre programme");
    }
    EXPECT_EQ(s.nomScenario, nomScenarioNouveau);
    EXPECT_EQ(d.instantane(), avant); // no temporary file left either

    s.nomScenario = "Tour";
    ASSERT_EQ(ecrireScenario(s, d.texte()).etat, ResultatEcriture::Ecrit);
    EXPECT_EQ(d.lire("Tour.txt"), contenuScenario({{"", "nouveau", 2}}));
}

TEST(FichierScenario, NamesThatWouldLeaveTheFolderAreRefused) {
    DossierTemp d;
    const auto avant = d.instantane();
    for (const char* nom : {"", "../dehors", "sous\\x", "a:b", "quoi?", "tab\tulation", "emoji 🙂"}) {
        auto s = scenarioDe(nom, {{"", "a", 1}});
        EXPECT_EQ(ecrireScenario(s, d.texte() + "sous/").cause, "Nom de fichier incorrect") << nom;
        EXPECT_EQ(s.nomScenario, nomScenarioNouveau) << nom;
    }
    EXPECT_EQ(d.instantane(), avant);
    // Typed as is: an extension is part of the name, and accents and dots are allowed.
    auto s = scenarioDe("visite été.txt", {{"", "a", 1}});
    EXPECT_EQ(ecrireScenario(s, d.texte()).etat, ResultatEcriture::Ecrit);
    EXPECT_TRUE(d.existe("visite été.txt.txt"));
}

TEST(Scenario, TitlesComeFromTheFirstPageWithTheMovie) {
    struct Cas {
        std::string fichier;
        bool pack;
        std::string titre;
    };
    // The movie name must match exactly, separators included: "capteurs/inductif" does not find
    // "capteurs\inductif". When no page matches, the movie name itself serves as the title.
    const std::vector<Cas> cas{
        {"capteurs\\inductif", true, "Titre capteurs\\inductif"},
        {"grafcet", true, "Titre grafcet"}, // three pages share it: the main catalogue's first
        {"pompe", true, "Titre pompe"},
        {"pompe", false, "pompe"},    // the pack is not loaded: no page has it
        {"Grafcet", true, "Grafcet"}, // letter case counts
        {"capteurs/inductif", true, "capteurs/inductif"},
    };
    for (const auto& c : cas) {
        std::vector<visu> visus{{"", c.fichier, 3}};
        titrerVisus(visus, catalogues(c.pack));
        EXPECT_EQ(visus[0].titre, c.titre) << c.fichier;
        EXPECT_EQ(entreeVisu(visus[0]), c.titre + " Page 3");
    }
}

TEST(Scenario, StepsAreAddedRemovedAndExchanged) {
    Scenario s;
    const auto cats = catalogues();
    const page& inductif = cats.principal.chapitres[0].pages[0];
    const page& grafcet = cats.principal.chapitres[0].pages[1];
    // The last argument counts frames from 0 while a step stores them from 1, so 0, 6 and 2 become
    // 1, 7 and 3. The same page may be added more than once.
    ASSERT_TRUE(ajouterVisu(s, inductif, 0));
    ASSERT_TRUE(ajouterVisu(s, grafcet, 6));
    ASSERT_TRUE(ajouterVisu(s, inductif, 2));
    EXPECT_EQ(etapes(s), (std::vector<std::pair<std::string, int>>{
                             {"capteurs\\inductif", 1}, {"grafcet", 7}, {"capteurs\\inductif", 3}}));
    EXPECT_EQ(entreeVisu(s.visus[1]), "Titre grafcet Page 7");

    // Exchanges whole steps: title, movie and frame move together.
    echangerVisus(s.visus[0], s.visus[1]);
    EXPECT_EQ(entreeVisu(s.visus[0]), "Titre grafcet Page 7");
    EXPECT_EQ(entreeVisu(s.visus[1]), "Titre capteurs\\inductif Page 1");

    // With three steps the last index is 2, so 3 is just past the end: the call must return false
    // and remove nothing.
    EXPECT_FALSE(retirerVisu(s, 3));
    EXPECT_TRUE(retirerVisu(s, 0));
    EXPECT_EQ(etapes(s), (std::vector<std::pair<std::string, int>>{{"capteurs\\inductif", 1},
                                                                   {"capteurs\\inductif", 3}}));
    s.nomScenario = "Nommé";
    // Emptying removes the steps but keeps the name, unlike a save of an empty scenario, which
    // resets it.
    viderScenario(s);
    EXPECT_EQ(s.nbVisus(), 0);
    EXPECT_EQ(s.nomScenario, "Nommé");
}

TEST(Scenario, AFullScenarioTakesNoMoreSteps) {
    Scenario s;
    // Fills the scenario to the limit directly, without adding steps one by one. The limit is
    // 65535, the largest count that 16 bits hold, so one more step would no longer fit the count
    // written to the file.
    s.visus.resize(nbVisusMax);
    EXPECT_FALSE(ajouterVisu(s, pg("a"), 0));
    EXPECT_EQ(s.visus.size(), nbVisusMax);
    EXPECT_EQ(s.nbVisus(), 65535);
}

TEST(Scenario, AStepShowsTheMovieUnderTheNameItHasOnDisk) {
    DossierTemp d;
    d.ecrire("actif.swf", "film");
    d.ecrire("sous/desactive.swx", "film");
    // The step names the movie without a suffix, and the disk decides: .swf or .swx, whichever is
    // there. With neither present the .swf path is returned all the same, so the caller gets a
    // path and not an error.
    EXPECT_EQ(filmVisu(d.texte(), "actif"), d.texte() + "actif.swf");
    EXPECT_EQ(filmVisu(d.texte(), "sous\\desactive"), d.texte() + brv::test::natif("sous/desactive.swx"));
    EXPECT_EQ(filmVisu(d.texte(), "absent"), d.texte() + "absent.swf");
    // A "\" in the target's own folder name is a letter of that name, kept as it is; on Windows
    // every "\" is a separator.
    if (separateur == '\\') return;
    d.ecrire("poste\\B/sous/desactive.swx", "film");
    // Only the "\" of the step's movie name turns into a separator. Converting the joined path as
    // a whole would also change "poste\B" and miss the folder.
    EXPECT_EQ(filmVisu(d.texte() + "poste\\B/", "sous\\desactive"),
              d.texte() + "poste\\B/sous/desactive.swx");
}
