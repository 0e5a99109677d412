#include "common/cp1252.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::LectureSeule;
namespace fs = std::filesystem;

namespace {

// An installation in a folder of its own, with a started session. Main catalogue: one chapter of p1, p2
// (hidden) and p3; pack: h1. Its activation file disables p3. A configuration file and an import file wait
// beside it.
struct Poste {
    DossierTemp d;
    Session session{Installation(d.chemin())};
    std::vector<unsigned> dits;
    Poste() {
        d.ecrire("conf.ini", crlf({"[main]", "1", "Capteurs", "3", "P1", "p1", "D1", "1", "P2", "p2", "D2",
                                   "0", "P3", "p3", "D3", "1"}));
        d.ecrire("confH.ini", crlf({"1", "Hydraulique", "1", "H1", "h1", "DH", "1"}));
        d.ecrire("configuration.bv4", crlf({"Titre", "p3"}));
        d.ecrire("atelier.cfg", crlf({"Atelier", "p3", "h1"}));
        d.ecrire("atelier.brv", crlf({"Import", "p1", "x", " 0 "}));
        for (const auto* f : {"p1.swf", "p2.swf", "p3.swx", "h1.swf"})
            d.ecrire(f, "film");
        d.ecrire("mdp.bin", "false\r\n");
        EXPECT_TRUE(session.lirePorte().reussi());
        EXPECT_TRUE(session.demarrer().reussi());
        session.lireActivationCible();
        session.suivre([this](unsigned c) { dits.push_back(c); });
    }

    // The movies of the folder by the name they have now.
    std::set<std::string> films() const {
        // A directory is walked in no fixed order; the set makes two listings comparable.
        std::set<std::string> noms;
        for (const auto& e : fs::directory_iterator(d.chemin()))
            if (const auto ext = e.path().extension(); ext == ".swf" || ext == ".swx")
                noms.insert(e.path().filename().string());
        return noms;
    }
};

// What an undo must give back: the value, the activation file's bytes and the movies' names.
struct Etat {
    Configuration configuration;
    std::string activation;
    std::set<std::string> films;
    // The defaulted comparison takes in any field added later, so a new part of the state is
    // checked without further change.
    bool operator==(const Etat&) const = default;
};

// The file and the names are read from the disk, not asked of the session, so a value restored in
// memory but not written would show as a difference.
Etat etat(const Poste& p) {
    return {p.session.configuration(), p.d.lire("configuration.bv4"), p.films()};
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Etat. The flags are not printed; the listed movies and the extensions show
// them.
void PrintTo(const Etat& e, std::ostream* os) {
    *os << e.configuration.titre << " | " << e.activation << " |";
    for (const auto& f : e.films)
        *os << ' ' << f;
}

} // namespace

TEST(Historique, EveryCommandThatChangesTheTargetIsUndoneAndRedoneAsWritten) {
    struct Cas {
        const char* libelle;
        std::function<Resultat(Session&)> commande;
    };
    const Cas cas[] = {
        {"Cocher « P3 »",
         [](Session& s) {
             return s.cocher(0, 0, {true, true});
         }},
        {"Cocher des pages",
         [](Session& s) {
             return s.cocher(0, 0, {false, true});
         }},
        {"Désélectionner le chapitre « Capteurs »", [](Session& s) { return s.fixerChapitre(0, 0, false); }},
        {"Sélectionner le chapitre « Hydraulique »", [](Session& s) { return s.fixerChapitre(1, 0, true); }},
        {"Désélectionner les pages trouvées",
         [](Session& s) {
             return s.fixerPages({{0, 0, 0, 0}, {1, 0, 0, 0}}, false);
         }},
        {"Configuration vide", [](Session& s) { return s.configurationVide(); }},
        {"Configuration complète", [](Session& s) { return s.configurationComplete(); }},
        {"Ouvrir « Atelier »",
         [](Session& s) { return s.ouvrirConfiguration(s.installation().chemin("atelier.cfg")); }},
        {"Ouvrir « Atelier »",
         [](Session& s) {
             Favoris f{};
             f[2] = {"Atelier", s.installation().chemin("atelier.cfg")};
             EXPECT_TRUE(s.enregistrerFavoris(f).reussi());
             return s.ouvrirFavori(2);
         }},
        {"Importer « Import »",
         [](Session& s) { return s.importer(s.installation().chemin("atelier.brv")); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.libelle);
        Poste p;
        const Etat avant = etat(p);
        ASSERT_TRUE(c.commande(p.session).reussi());
        const Etat apres = etat(p);
        ASSERT_NE(apres.configuration, avant.configuration);
        ASSERT_TRUE(p.session.historique().aAnnuler());
        EXPECT_EQ(p.session.historique().aAnnuler()->libelle, c.libelle);
        EXPECT_FALSE(p.session.historique().aRetablir());

        p.dits.clear();
        const Resultat annule = p.session.annuler();
        ASSERT_TRUE(annule.reussi()) << annule.echec;
        EXPECT_FALSE(annule.modifieeDepuis);
        ASSERT_TRUE(annule.rapport);
        EXPECT_TRUE(annule.rapport->complet());
        EXPECT_EQ(etat(p), avant);
        EXPECT_EQ(p.dits, std::vector<unsigned>({configurationChangee}));
        EXPECT_FALSE(p.session.historique().aAnnuler());
        ASSERT_TRUE(p.session.historique().aRetablir());
        EXPECT_EQ(p.session.historique().aRetablir()->libelle, c.libelle);

        const Resultat retabli = p.session.retablir();
        ASSERT_TRUE(retabli.reussi()) << retabli.echec;
        EXPECT_EQ(etat(p), apres);
        EXPECT_TRUE(p.session.historique().aAnnuler());
        EXPECT_FALSE(p.session.historique().aRetablir());
    }
}

TEST(Historique, StepsAreUndoneLastFirstAndANewCommandForgetsWhatCouldBeRedone) {
    Poste p;
    const Etat depart = etat(p);
    ASSERT_TRUE(p.session.cocher(0, 0, {false, false}).reussi()); // p1 cleared
    const Etat premier = etat(p);
    ASSERT_TRUE(p.session.configurationComplete().reussi());
    ASSERT_TRUE(p.session.annuler().reussi());
    // One undo goes back to the state between the two commands, not to the start.
    EXPECT_EQ(etat(p), premier);

    ASSERT_TRUE(p.session.configurationVide().reussi());
    EXPECT_FALSE(p.session.historique().aRetablir());
    // The two steps are the tick and the empty configuration; the complete one was undone and then
    // forgotten.
    EXPECT_EQ(p.session.historique().nbAnnulables(), 2u);
    // Nothing to redo: nothing written, nobody told.
    p.dits.clear();
    const auto disque = p.d.instantane();
    const Resultat rien = p.session.retablir();
    EXPECT_TRUE(rien.reussi());
    EXPECT_EQ(rien.changements, aucunChangement);
    EXPECT_EQ(p.d.instantane(), disque);
    EXPECT_TRUE(p.dits.empty());

    ASSERT_TRUE(p.session.annuler().reussi());
    ASSERT_TRUE(p.session.annuler().reussi());
    EXPECT_EQ(etat(p), depart);

    // A command that changes nothing keeps no step of its own: undo still goes where it went.
    ASSERT_TRUE(p.session.configurationVide().reussi());
    ASSERT_TRUE(p.session.configurationVide().reussi());
    EXPECT_EQ(p.session.historique().nbAnnulables(), 1u);
}

TEST(Historique, AChangeOfTargetOrLocalModeStartsANewHistory) {
    Poste p;
    DossierTemp autre;
    autre.ecrire("configuration.bv4", crlf({"Ailleurs"}));
    ASSERT_TRUE(p.session.configurationVide().reussi());
    ASSERT_TRUE(p.session.changerCible(autre.chemin().string()).reussi());
    EXPECT_FALSE(p.session.historique().aAnnuler());
    const auto disque = autre.instantane();
    // The step belonged to the former target. Replaying it here would write that station's
    // configuration over this one's.
    EXPECT_EQ(p.session.annuler().changements, aucunChangement);
    EXPECT_EQ(autre.instantane(), disque);

    ASSERT_TRUE(p.session.configurationComplete().reussi());
    ASSERT_TRUE(p.session.annuler().reussi());
    // The step now waits on the redo side, so the change to local mode is seen to empty both
    // sides.
    ASSERT_TRUE(p.session.historique().aRetablir());
    ASSERT_TRUE(p.session.modeLocal().reussi());
    EXPECT_FALSE(p.session.historique().aAnnuler());
    EXPECT_FALSE(p.session.historique().aRetablir());
}

TEST(Historique, AnUndoTheTargetRefusesChangesNothing) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    Poste p;
    ASSERT_TRUE(p.session.cocher(0, 0, {true, true}).reussi());
    const Etat apres = etat(p);
    const auto disque = p.d.instantane();
    p.dits.clear();
    Resultat r;
    {
        // The folder is read-only until the block ends; the later undo needs it writable again,
        // which is why r is declared outside.
        LectureSeule protection(p.d.chemin());
        r = p.session.annuler();
    }
    EXPECT_EQ(r.echec, "Accès au fichier refusé");
    EXPECT_EQ(r.changements, aucunChangement);
    EXPECT_EQ(etat(p), apres);
    EXPECT_EQ(p.d.instantane(), disque);
    EXPECT_TRUE(p.dits.empty());
    // A refused undo leaves its step in place, so the user can try again.
    ASSERT_TRUE(p.session.historique().aAnnuler());
    EXPECT_EQ(p.session.historique().aAnnuler()->libelle, "Cocher « P3 »");
    EXPECT_FALSE(p.session.historique().aRetablir());
    // Once the target can be written again, the same step is undone.
    ASSERT_TRUE(p.session.annuler().reussi());
    EXPECT_EQ(p.d.lire("configuration.bv4"), crlf({"Titre", "p3"}));
}

TEST(Historique, AnUndoReportsTheRenamesItCouldNotMakeAsAnyWriteDoes) {
    Poste p;
    ASSERT_TRUE(p.session.cocher(0, 0, {true, true}).reussi()); // p3.swx becomes p3.swf
    // The undo wants to rename p3.swf back to p3.swx, and this copy now holds that name.
    p.d.ecrire("p3.swx", "copie");
    const Resultat r = p.session.annuler();
    ASSERT_TRUE(r.reussi()) << r.echec;
    // The undo still counts as done: the activation file is restored and the step can be redone,
    // while the report names the movie left behind, without its extension.
    ASSERT_TRUE(r.rapport);
    ASSERT_EQ(r.rapport->nonRenommes.size(), 1u);
    EXPECT_EQ(r.rapport->nonRenommes[0].fichier, "p3");
    EXPECT_EQ(p.d.lire("configuration.bv4"), crlf({"Titre", "p3"}));
    EXPECT_TRUE(p.session.historique().aRetablir());
}

TEST(Historique, WhatAnotherProgramWroteMeanwhileIsOverwrittenOnlyWhenForced) {
    Poste p;
    ASSERT_TRUE(p.session.configurationVide().reussi());
    // Another station writes the same bytes: nothing to ask.
    p.d.ecrire("configuration.bv4", p.d.lire("configuration.bv4"));
    ASSERT_TRUE(p.session.annuler().reussi());
    ASSERT_TRUE(p.session.retablir().reussi());

    const std::string autre = crlf({"Autre poste", "p1"});
    p.d.ecrire("configuration.bv4", autre);
    const auto avant = p.session.configuration();
    p.dits.clear();
    const Resultat question = p.session.annuler();
    // The question comes back as a success with modifieeDepuis set, so a caller that tests
    // reussi() alone would take the undo for done.
    EXPECT_TRUE(question.reussi());
    EXPECT_TRUE(question.modifieeDepuis);
    EXPECT_EQ(question.changements, aucunChangement);
    EXPECT_EQ(p.session.configuration(), avant);
    EXPECT_EQ(p.d.lire("configuration.bv4"), autre);
    EXPECT_TRUE(p.dits.empty());
    EXPECT_TRUE(p.session.historique().aAnnuler());

    // Passing true is the answer to the question: the other station's bytes are replaced by those
    // from before the step.
    const Resultat force = p.session.annuler(true);
    ASSERT_TRUE(force.reussi()) << force.echec;
    EXPECT_EQ(p.d.lire("configuration.bv4"), crlf({"Titre", "p3"}));
    EXPECT_TRUE(p.session.historique().aRetablir());

    // A redo asks the same way; a file gone is not what the undo left either.
    fs::remove(p.d.chemin() / "configuration.bv4");
    EXPECT_TRUE(p.session.retablir().modifieeDepuis);
    EXPECT_FALSE(p.d.existe("configuration.bv4"));
    ASSERT_TRUE(p.session.retablir(true).reussi());
    // Hidden p2 is not listed: emptying the configuration turns off the pages the user can see and
    // leaves p2 on.
    EXPECT_EQ(p.d.lire("configuration.bv4"), encoderCp1252(crlf({"Configuration vide", "p1", "p3", "h1"})));
}

TEST(Historique, TwoPagesSharingAMovieReadBackAsTheStepWroteThem) {
    Poste p;
    // P3 and H1 share one movie: P3 disabled lists it, and H1 then reads back disabled too.
    p.d.ecrire("confH.ini", crlf({"1", "Hydraulique", "1", "H1", "p3", "DH", "1"}));
    Session session{Installation(p.d.chemin())};
    session.lirePorte();
    ASSERT_TRUE(session.demarrer().reussi());
    session.lireActivationCible();
    ASSERT_TRUE(session.fixerChapitre(1, 0, true).reussi());
    ASSERT_EQ(session.configuration().drapeaux, Drapeaux({1, 1, 0, 1}));
    const Resultat r = session.annuler();
    EXPECT_FALSE(r.modifieeDepuis);
    EXPECT_TRUE(r.reussi()) << r.echec;
}

TEST(Historique, IsBoundedByForgettingItsOldestSteps) {
    Historique h(2);
    for (const char* l : {"un", "deux", "trois"})
        h.enregistrer({l, {}, {}});
    // With room for two, recording "trois" drops "un".
    EXPECT_EQ(h.nbAnnulables(), 2u);
    h.annulee();
    h.annulee();
    h.annulee(); // nothing left: no effect
    // The step undone last is the first to be redone: "trois" was undone before "deux".
    EXPECT_EQ(h.aRetablir()->libelle, "deux");
    h.retablie();
    EXPECT_EQ(h.aAnnuler()->libelle, "deux");
    EXPECT_EQ(h.aRetablir()->libelle, "trois");
}
