#include "activation/activation.hpp"
#include "common/cp1252.hpp"
#include "common/fichiers.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"
#include "salle/application_salle.hpp"
#include "scenario/fichier_scenario.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::LectureSeule;
namespace fs = std::filesystem;

namespace {

// An installation in a folder of its own. Main catalogue: one
// chapter of p1, p2 (hidden) and p3; pack: h1. Its activation file disables p3.
struct Didacticiel {
    DossierTemp d;
    Didacticiel() {
        d.ecrire("conf.ini", crlf({"[main]", "1", "Capteurs", "3", "P1", "p1", "D1", "1", "P2", "p2", "D2",
                                   "0", "P3", "p3", "D3", "1"}));
        d.ecrire("confH.ini", crlf({"1", "Hydraulique", "1", "H1", "h1", "DH", "1"}));
        d.ecrire("configuration.bv4", crlf({"Titre", "p3"}));
        for (const auto* f : {"p1.swf", "p2.swf", "p3.swx", "h1.swf"})
            d.ecrire(f, "film");
        d.ecrire("mdp.bin", "false\r\n");
    }
    Installation installation() const { return Installation(d.chemin()); }
};

// A started session, and every change it tells.
struct Suivie {
    Didacticiel inst;
    Session session{inst.installation()};
    std::vector<unsigned> dits;
    Suivie() {
        EXPECT_TRUE(session.lirePorte().reussi());
        EXPECT_TRUE(session.demarrer().reussi());
        session.lireActivationCible();
        session.suivre([this](unsigned c) { dits.push_back(c); });
    }
};

// Builds flags from 1 and 0 in catalogue order, main pages first and then the pack: p1, p2, p3,
// h1.
Drapeaux d(std::initializer_list<int> v) {
    return Drapeaux(v.begin(), v.end());
}

} // namespace

TEST(Session, StartThenATickIsOneWriteTheFollowersAreToldOf) {
    Suivie s;
    EXPECT_FALSE(s.session.lectureSeule());
    EXPECT_EQ(s.session.cible(), s.inst.d.texte());
    EXPECT_EQ(s.session.libelleCible(), "Local");
    EXPECT_EQ(s.session.configuration(), (Configuration{"Titre", d({1, 1, 0, 1})}));

    // The rows are the listed pages p1 and p3: p1 cleared, p3 ticked; hidden p2 keeps its flag.
    const Resultat r = s.session.cocher(0, 0, {false, true});
    ASSERT_TRUE(r.reussi()) << r.echec;
    ASSERT_TRUE(r.rapport);
    // A tick made by hand replaces the title, since the pages no longer match the configuration
    // that bore it.
    EXPECT_EQ(s.session.configuration(), (Configuration{textes_session::nonSauvegardee, d({0, 1, 1, 1})}));
    // The file is in code page 1252, where "é" is one byte, so the expected UTF-8 text must be
    // converted before comparing.
    EXPECT_EQ(s.inst.d.lire("configuration.bv4"), encoderCp1252(crlf({"non sauvegardée", "p1"})));
    // The movies follow the flags: p1 went off and became .swx, p3 went on and became .swf.
    EXPECT_TRUE(s.inst.d.existe("p1.swx"));
    EXPECT_TRUE(s.inst.d.existe("p3.swf"));
    EXPECT_EQ(s.dits, std::vector<unsigned>({configurationChangee}));
}

// A tick and its undoing each change the target, so each writes it; the same ticks again change
// nothing, and nothing is written: the activation file keeps its identity and times.
TEST(Session, ATickBackAndForthWritesEachTimeTheSameTicksAgainWriteNothing) {
    Suivie s;
    const auto activation = s.inst.d.chemin() / "configuration.bv4";
    struct Cas {
        std::vector<bool> coches;
        bool ecrit;
        std::vector<std::string> renommes;
    };
    const std::vector<Cas> cas{
        {{false, true}, true, {"p1", "p3"}},
        {{true, true}, true, {"p1"}},
        {{true, true}, false, {}},
    };
    for (const auto& c : cas) {
        const auto avant = etatFichier(activation);
        const auto instantane = s.inst.d.instantane();
        const Resultat r = s.session.cocher(0, 0, c.coches);
        ASSERT_TRUE(r.reussi()) << r.echec;
        ASSERT_TRUE(r.rapport);
        EXPECT_EQ(r.rapport->activationModifiee, c.ecrit);
        EXPECT_EQ(r.rapport->renommes.noms, c.renommes);
        EXPECT_EQ(etatFichier(activation) == avant, !c.ecrit);
        if (!c.ecrit) {
            EXPECT_EQ(s.inst.d.instantane(), instantane);
        }
    }
    EXPECT_EQ(s.inst.d.lire("configuration.bv4"), encoderCp1252(crlf({"non sauvegardée"})));
    EXPECT_TRUE(s.inst.d.existe("p1.swf"));
    EXPECT_TRUE(s.inst.d.existe("p3.swf"));
}

TEST(Session, ClearingFoundPagesOfBothCataloguesIsOneWriteThatLeavesHiddenAndUnknownPages) {
    Suivie s;
    // p1, hidden p2, h1, p1 again, and places no catalogue has.
    const std::vector<PageTrouvee> pages = {{0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 0},
                                            {0, 5, 0, 0}, {0, 0, 9, 0}, {1, 3, 0, 0}};
    const Resultat r = s.session.fixerPages(pages, false);
    ASSERT_TRUE(r.reussi()) << r.echec;
    EXPECT_EQ(s.session.configuration(), (Configuration{textes_session::nonSauvegardee, d({0, 1, 0, 0})}));
    EXPECT_EQ(s.inst.d.lire("configuration.bv4"), encoderCp1252(crlf({"non sauvegardée", "p1", "p3", "h1"})));
    EXPECT_TRUE(s.inst.d.existe("p1.swx"));
    EXPECT_TRUE(s.inst.d.existe("p2.swf"));
    EXPECT_TRUE(s.inst.d.existe("h1.swx"));
    EXPECT_EQ(s.dits, std::vector<unsigned>({configurationChangee}));
    EXPECT_EQ(s.session.historique().nbAnnulables(), 1u);

    // Nothing to act on: nothing written, nobody told.
    const auto disque = s.inst.d.instantane();
    EXPECT_TRUE(s.session.fixerPages({}, true).reussi());
    EXPECT_EQ(s.inst.d.instantane(), disque);
    EXPECT_EQ(s.dits.size(), 1u);
}

TEST(Session, ACommandThatCannotWriteChangesNothingAndTellsNobody) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    struct Cas {
        const char* nom;
        std::function<Resultat(Session&)> commande;
    };
    const Cas cas[] = {
        {"cocher",
         [](Session& s) {
             return s.cocher(0, 0, {false, false});
         }},
        {"fixerChapitre", [](Session& s) { return s.fixerChapitre(0, 0, false); }},
        {"fixerPages",
         [](Session& s) {
             return s.fixerPages({{1, 0, 0, 0}}, false);
         }},
        {"configurationVide", [](Session& s) { return s.configurationVide(); }},
        {"configurationComplete", [](Session& s) { return s.configurationComplete(); }},
        {"transfererConfigurationComplete", [](Session& s) { return s.transfererConfigurationComplete(); }},
        {"ouvrirConfiguration",
         [](Session& s) { return s.ouvrirConfiguration(s.installation().chemin("atelier.cfg")); }},
        {"importer", [](Session& s) { return s.importer(s.installation().chemin("atelier.brv")); }},
        {"enregistrerSous",
         [](Session& s) { return s.enregistrerSous(s.installation().chemin("nouvelle"), "Nouvelle"); }},
        {"enregistrerFavoris",
         [](Session& s) {
             Favoris f{};
             f[0] = {"Atelier", "/ailleurs/atelier.cfg"};
             return s.enregistrerFavoris(f);
         }},
        {"changerNorme",
         [](Session& s) {
             return s.changerNorme({"eu", "1"});
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Suivie s;
        s.inst.d.ecrire("atelier.cfg", crlf({"Atelier", "p2"}));
        s.inst.d.ecrire("atelier.brv", crlf({"Import", "p1", "x", " 0 "}));
        const auto avant = s.session.configuration();
        const auto favorisAvant = s.session.favoris();
        const auto normeAvant = s.session.norme();
        const auto disque = s.inst.d.instantane();
        Resultat r;
        {
            LectureSeule protection(s.inst.d.chemin());
            r = c.commande(s.session);
        }
        EXPECT_EQ(r.echec, "Accès au fichier refusé");
        EXPECT_EQ(r.changements, aucunChangement);
        EXPECT_EQ(s.session.configuration(), avant);
        EXPECT_EQ(s.session.favoris(), favorisAvant);
        EXPECT_EQ(s.session.norme(), normeAvant);
        EXPECT_EQ(s.inst.d.instantane(), disque);
        EXPECT_TRUE(s.dits.empty());
    }
}

TEST(Session, AConfigurationFileThatCannotBeReadIsTheFixedMessageWithItsCause) {
    Suivie s;
    const auto avant = s.session.configuration();
    const Resultat r = s.session.ouvrirConfiguration(s.session.installation().chemin("absent.cfg"));
    EXPECT_EQ(r.echec, "Imposible d'ouvrir le fichier");
    EXPECT_TRUE(r.echecOuverture);
    EXPECT_EQ(r.cause, "Fichier introuvable");
    EXPECT_EQ(s.session.configuration(), avant);

    // A file that reads is applied, written twice: the second write's report holds.
    s.inst.d.ecrire("atelier.cfg", crlf({"Atelier", "p3", "h1"}));
    const Resultat ok = s.session.ouvrirConfiguration(s.session.installation().chemin("atelier.cfg"));
    ASSERT_TRUE(ok.reussi()) << ok.echec;
    EXPECT_EQ(s.session.configuration(), (Configuration{"Atelier", d({0, 0, 1, 1})}));
    EXPECT_EQ(s.inst.d.lire("configuration.bv4"), crlf({"Atelier", "p1", "p2"}));
}

TEST(Session, AnImportWhoseConfigurationFileFailsKeepsWhatTheTargetAlreadyHolds) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    Suivie s;
    // The import file sits in its own subfolder so that the two writes of an import can be given
    // different rights.
    s.inst.d.ecrire("imports/atelier.brv", crlf({"Import", "p1", "x", " 0 "}));
    // Open to anyone, so that a run as root that gives up its user still reads and writes the rest.
    for (const auto& e : fs::recursive_directory_iterator(s.inst.d.chemin()))
        fs::permissions(e.path(), fs::perms::all);
    fs::permissions(s.inst.d.chemin(), fs::perms::all);
    Resultat r;
    {
        // The target's folder stays writable, so the activation file is written first and the
        // import then fails on its second write.
        LectureSeule protection(s.inst.d.chemin() / "imports"); // no room for "atelier.cfg" beside it
        r = s.session.importer((s.inst.d.chemin() / "imports/atelier.brv").string());
    }
    EXPECT_EQ(r.echec, "Accès au fichier refusé");
    // Here a failure comes with a change: a caller must refresh what it shows even though echec is
    // set, because the station already has the new configuration.
    EXPECT_EQ(r.changements, configurationChangee);
    EXPECT_EQ(s.session.configuration(), (Configuration{"Import", d({0, 1, 1, 1})}));
    EXPECT_EQ(s.inst.d.lire("configuration.bv4"), crlf({"Import", "p1"}));
    // The followers are told once, despite the failure.
    EXPECT_EQ(s.dits, std::vector<unsigned>({configurationChangee}));
}

// A station that went away (a share disconnected) does not cost the user the file he saved: the
// ".cfg" is written, and the failure says that the station could not be brought in line.
TEST(Session, SavingWhileTheStationIsGoneKeepsTheFileAndSaysSo) {
    Suivie s;
    DossierTemp poste;
    poste.ecrire("configuration.bv4", crlf({"Poste"}));
    s.session.changerCible(poste.chemin().string());
    fs::remove_all(poste.chemin());
    const Resultat r = s.session.enregistrerSous(s.session.installation().chemin("atelier"), "Atelier");
    EXPECT_EQ(s.inst.d.lire("atelier.cfg"), crlf({"Atelier", "p1", "p2", "p3", "h1"}));
    EXPECT_EQ(r.echec, "La configuration est enregistrée dans « atelier.cfg », mais les films du poste « " +
                           poste.texte() + " » n'ont pas pu être mis à jour : Dossier introuvable");
}

TEST(Session, CataloguesReadInPartLeaveTheSessionReadOnly) {
    Didacticiel inst;
    inst.d.ecrire("conf.ini", crlf({"[main]", "1", "Capteurs", "deux"}));
    inst.d.ecrire("mdp.bin", "false\r\n");
    Session session(inst.installation());
    session.lirePorte();
    const Resultat r = session.demarrer();
    EXPECT_EQ(r.echec, "'deux' n'est pas une valeur entière correcte");
    EXPECT_TRUE(session.lectureSeule());
    EXPECT_FALSE(session.packHydrau()); // not looked at
    const auto disque = inst.d.instantane();
    for (const Resultat& refus :
         {session.configurationVide(), session.cocher(0, 0, {}),
          session.enregistrerSous(session.installation().chemin("x"), "X"), session.autoriserEcriture(),
          session.changerNorme({"eu", "1"}), session.enregistrerScenarioSous("x")})
        EXPECT_EQ(refus.echec, textes_session::lectureSeule);
    EXPECT_EQ(inst.d.instantane(), disque);
}

TEST(Session, ATargetWithoutActivationFileOpensEveryPageAndAsks) {
    Suivie s;
    DossierTemp poste;
    const Resultat r = s.session.changerCible(poste.chemin().string());
    // The change of target is made all the same: the missing file is a question for the caller,
    // who can send the complete configuration as done below.
    EXPECT_TRUE(r.activationIllisible);
    EXPECT_EQ(r.changements, cibleChangee | configurationChangee);
    EXPECT_EQ(s.session.cible(), poste.texte());
    // With nothing to read, all pages count as on and the title held before stays.
    EXPECT_EQ(s.session.configuration(), (Configuration{"Titre", d({1, 1, 1, 1})}));
    ASSERT_TRUE(s.session.transfererConfigurationComplete().reussi());
    EXPECT_EQ(poste.lire("configuration.bv4"), encoderCp1252(crlf({"Configuration complète"})));
    EXPECT_TRUE(s.session.modeLocal().reussi());
    // Going back to local mode reads the installation's own file again, which the transfer to the
    // other station left alone.
    EXPECT_EQ(s.session.configuration(), (Configuration{"Titre", d({1, 1, 0, 1})}));
}

TEST(Session, StationsReceiveTheConfigurationAsAValueWhateverTheSessionDoesNext) {
    Suivie s;
    s.inst.d.ecrire("atelier.cfg", crlf({"Atelier", "p1"}));
    const auto lecture = s.session.lireConfigurationFichier(s.session.installation().chemin("atelier.cfg"));
    ASSERT_TRUE(lecture.reussi());
    const Configuration atelier = lecture.valeur.value();
    EXPECT_EQ(atelier, (Configuration{"Atelier", d({1, 0, 0, 0})}));
    EXPECT_EQ(s.session.titre(), "Titre"); // reading it changed nothing
    ASSERT_TRUE(s.session.configurationComplete().reussi());

    DossierTemp salle;
    salle.ecrire("poste/p1.swx", "film");
    const auto r = appliquerAuxPostes({(salle.chemin() / "poste").string()}, s.session.catalogues(), atelier,
                                      [] { return std::make_unique<SystemeFichiersReel>(); });
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].etat, ResultatPoste::Etat::Fait) << r[0].message;
    EXPECT_EQ(salle.lire("poste/configuration.bv4"), crlf({"Atelier", "p2", "p3", "h1"}));
    EXPECT_TRUE(salle.existe("poste/p1.swf"));
}

// Whoever calls it, a command that writes or changes the target refuses while the gate is shut:
// nothing on disk changes, and the right password, only it, opens the gate for the run.
TEST(Session, EveryCommandThatWritesRefusesWhileTheGateIsShut) {
    Didacticiel inst;
    inst.d.ecrire("mdp.bin", "secret\r\n");
    inst.d.ecrire("atelier.cfg", crlf({"Atelier", "p1"}));
    Session session(inst.installation());
    EXPECT_TRUE(session.lirePorte().reussi());
    ASSERT_TRUE(session.demarrer().reussi());
    session.lireActivationCible();
    EXPECT_FALSE(session.porteOuverte());
    const auto disque = inst.d.instantane();
    const std::string cible = inst.d.texte();
    const std::vector<std::pair<const char*, std::function<Resultat()>>> commandes{
        {"cocher",
         [&] {
             return session.cocher(0, 0, {true, true});
         }},
        {"fixerChapitre", [&] { return session.fixerChapitre(0, 0, false); }},
        {"configurationVide", [&] { return session.configurationVide(); }},
        {"configurationComplete", [&] { return session.configurationComplete(); }},
        {"ouvrirConfiguration",
         [&] { return session.ouvrirConfiguration(session.installation().chemin("atelier.cfg")); }},
        {"enregistrerSous",
         [&] { return session.enregistrerSous(session.installation().chemin("copie.cfg"), "Copie"); }},
        {"importer", [&] { return session.importer(session.installation().chemin("atelier.cfg")); }},
        {"transfererConfigurationComplete", [&] { return session.transfererConfigurationComplete(); }},
        {"changerCible", [&] { return session.changerCible(cible); }},
        {"modeLocal", [&] { return session.modeLocal(); }},
        {"enregistrerFavoris", [&] { return session.enregistrerFavoris(session.favoris()); }},
        {"ecrireRapport", [&] { return session.ecrireRapport(); }},
        {"enregistrerMotDePasse", [&] { return session.enregistrerMotDePasse("pirate"); }},
        {"desactiverMotDePasse", [&] { return session.desactiverMotDePasse(); }},
        {"retenirTitre", [&] { return session.retenirTitre("Pirate"); }},
    };
    for (const auto& [nom, commande] : commandes)
        EXPECT_EQ(commande().echec, textes_session::porteFermee) << nom;
    EXPECT_EQ(inst.d.instantane(), disque);
    EXPECT_EQ(session.titre(), "Titre");

    for (const char* faux : {"Secret", "", "false", "secret "})
        EXPECT_EQ(session.ouvrirPorte(faux).echec, "Mot de passe incorrect") << faux;
    EXPECT_FALSE(session.porteOuverte());
    EXPECT_TRUE(session.ouvrirPorte("secret").reussi());
    EXPECT_TRUE(session.porteOuverte());
    EXPECT_TRUE(session.configurationVide().reussi());
    // A new password takes effect at the next start: this run stays open.
    EXPECT_TRUE(session.enregistrerMotDePasse("autre").reussi());
    EXPECT_TRUE(session.porteOuverte());
}

TEST(Session, AnUnreadablePasswordFileKeepsTheGateShutForTheRun) {
    Didacticiel inst;
    fs::remove(inst.d.chemin() / "mdp.bin");
    fs::create_directory(inst.d.chemin() / "mdp.bin");
    Session session(inst.installation());
    EXPECT_EQ(session.lirePorte().echec, "Accès au fichier refusé");
    for (const char* essai : {"brv", "", "false"})
        EXPECT_FALSE(session.ouvrirPorte(essai).reussi()) << essai;
    EXPECT_FALSE(session.porteOuverte());
}

// The standard is the file's at start-up, then the session's own: the previews follow the value,
// which only the command changes, file first.
TEST(Session, TheStandardIsReadAtStartThenChangedOnlyByItsCommand) {
    struct Cas {
        const char* contenu; // nullptr: no file
        ValeursNorme lues;
    };
    const Cas cas[] = {
        {nullptr, {}},
        {"[a]\r\n[b]\r\n&norme=eu&change=1", {"eu", "1"}},
        {"&norme=EU&change=2", {"EU", "2"}}, // hand-edited texts kept as they are
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.contenu ? c.contenu : "(absent)");
        Didacticiel inst;
        if (c.contenu) inst.d.ecrire("norme.ini", c.contenu);
        Session session(inst.installation());
        std::vector<unsigned> dits;
        session.suivre([&](unsigned changement) { dits.push_back(changement); });
        ASSERT_TRUE(session.demarrer().reussi());
        EXPECT_EQ(session.norme(), c.lues);
        EXPECT_TRUE(dits.at(0) & normeChangee);
    }

    Suivie s;
    ASSERT_TRUE(s.session.changerNorme({"us", "0"}).reussi());
    EXPECT_EQ(s.session.norme(), (ValeursNorme{"us", "0"}));
    EXPECT_EQ(s.inst.d.lire("norme.ini"), contenuNorme({"us", "0"}));
    EXPECT_EQ(s.dits, std::vector<unsigned>({normeChangee}));
    // Edited by hand since: the session keeps its value; the same values written again tell nothing.
    s.inst.d.ecrire("norme.ini", "&norme=eu&change=1");
    EXPECT_EQ(s.session.norme(), (ValeursNorme{"us", "0"}));
    ASSERT_TRUE(s.session.changerNorme({"us", "0"}).reussi());
    EXPECT_EQ(s.inst.d.lire("norme.ini"), contenuNorme({"us", "0"}));
    EXPECT_EQ(s.dits.size(), 1u);
}

// The scenario being edited: its steps, saved and opened by name in the target's folder; a save
// that fails keeps the system's reason behind the fixed message, and forgets the name.
TEST(Session, TheScenarioIsEditedSavedAndOpenedWithItsReasons) {
    Suivie s;
    const auto& pages = s.session.catalogues().principal.chapitres.at(0).pages;
    ASSERT_TRUE(s.session.ajouterVisu(pages.at(0), 1).reussi());
    ASSERT_TRUE(s.session.ajouterVisu(pages.at(2), 0).reussi());
    ASSERT_TRUE(s.session.deplacerVisu(1, -1).reussi());
    EXPECT_EQ(s.session.deplacerVisu(1, +1).changements, aucunChangement); // no step below the last
    EXPECT_EQ(s.dits, std::vector<unsigned>(3, scenarioChange));
    const std::vector<visu> attendues{{"P3", "p3", 1}, {"P1", "p1", 2}};
    auto fichiers = [](const Scenario& sc) {
        std::vector<std::string> f;
        for (const auto& v : sc.visus)
            f.push_back(v.fichier + " " + std::to_string(v.numPage) + " " + v.titre);
        return f;
    };
    EXPECT_EQ(fichiers(s.session.scenario()), std::vector<std::string>({"p3 1 P3", "p1 2 P1"}));
    EXPECT_EQ(s.session.filmVisu(0), s.inst.d.texte() + "p3.swx"); // the name it has on disk

    ASSERT_TRUE(s.session.enregistrerScenarioSous("Visite").reussi());
    EXPECT_EQ(s.inst.d.lire("Visite.txt"), contenuScenario(attendues));
    EXPECT_EQ(s.session.scenario().nomScenario, "Visite");

    if (brv::test::droitsDeDossier()) {
        const auto disque = s.inst.d.instantane();
        Resultat r;
        {
            LectureSeule protection(s.inst.d.chemin());
            r = s.session.enregistrerScenario();
        }
        EXPECT_EQ(r.echec, "Erreur à l'écriture.");
        EXPECT_TRUE(r.echecOuverture);
        EXPECT_EQ(r.cause, "Accès au fichier refusé");
        EXPECT_EQ(r.changements, scenarioChange);
        EXPECT_EQ(s.session.scenario().nomScenario, nomScenarioNouveau);
        EXPECT_EQ(s.inst.d.instantane(), disque);
    }
    const Resultat nom = s.session.enregistrerScenarioSous("a:b");
    EXPECT_EQ(nom.echec, "Erreur à l'écriture.");
    EXPECT_EQ(nom.cause, "Nom de fichier incorrect");

    // Missing: the name taken, the steps kept. Read: the steps replaced, titled again.
    ASSERT_TRUE(s.session.retirerVisu(0).reussi());
    const Resultat absent = s.session.ouvrirScenario("Absent");
    EXPECT_EQ(absent.echec, "Imposible d'ouvrir le fichier");
    EXPECT_TRUE(absent.echecOuverture);
    EXPECT_EQ(s.session.scenario().nomScenario, "Absent");
    EXPECT_EQ(fichiers(s.session.scenario()), std::vector<std::string>({"p1 2 P1"}));
    ASSERT_TRUE(s.session.ouvrirScenario("Visite").reussi());
    EXPECT_EQ(fichiers(s.session.scenario()), std::vector<std::string>({"p3 1 P3", "p1 2 P1"}));

    // Emptied, then saved: a warning, no file touched, the name forgotten.
    ASSERT_TRUE(s.session.viderScenario().reussi());
    const Resultat vide = s.session.enregistrerScenario();
    EXPECT_EQ(vide.echec, "Enregistrement impossible : scénario vide");
    EXPECT_TRUE(vide.avertissement);
    EXPECT_EQ(s.session.scenario().nomScenario, nomScenarioNouveau);
    EXPECT_EQ(s.inst.d.lire("Visite.txt"), contenuScenario(attendues));
}

// A target whose activation file a share's client deleted before the cut of its replacement: the
// session puts the complete new file in place as it reads the target, says so once, and asks
// nothing; even while the gate is shut, since the write was already decided.
TEST(Session, ATargetLeftWithOnlyTheCompleteNewFileIsFinishedAsItIsRead) {
    Didacticiel inst;
    inst.d.ecrire("mdp.bin", "secret\r\n");
    fs::rename(inst.d.chemin() / "configuration.bv4", inst.d.chemin() / ".configuration.bv4.~brv-complet");
    Session session(inst.installation());
    EXPECT_TRUE(session.lirePorte().reussi());
    ASSERT_TRUE(session.demarrer().reussi());
    const Resultat r = session.lireActivationCible();
    EXPECT_FALSE(r.activationIllisible);
    EXPECT_EQ(r.avis, std::vector<std::string>{texteRemplacementTermine});
    EXPECT_EQ(session.titre(), "Titre");
    EXPECT_EQ(inst.d.lire("configuration.bv4"), crlf({"Titre", "p3"}));
    EXPECT_TRUE(session.lireActivationCible().avis.empty());
}
