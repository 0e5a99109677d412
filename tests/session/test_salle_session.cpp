#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "dossier_temp.hpp"
#include "plateforme_test.hpp"
#include "salle/application_salle.hpp"
#include "session/salle_session.hpp"
#include "session/session.hpp"
#include "session/textes_session.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <mutex>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
namespace fs = std::filesystem;

namespace {

// An installation in a folder of its own, with its session started
// unless the catalogue is `abime`. Main catalogue: p1, p2 (hidden) and p3; pack: h1. Its
// activation file disables p3.
struct Salle {
    DossierTemp d;
    std::optional<Session> session;
    explicit Salle(bool abime = false) {
        d.ecrire("conf.ini", abime ? crlf({"[main]", "1", "Capteurs", "deux"})
                                   : crlf({"[main]", "1", "Capteurs", "3", "P1", "p1", "D1", "1", "P2", "p2",
                                           "D2", "0", "P3", "p3", "D3", "1"}));
        d.ecrire("confH.ini", crlf({"1", "Hydraulique", "1", "H1", "h1", "DH", "1"}));
        d.ecrire("configuration.bv4", crlf({"Titre", "p3"}));
        for (const auto* f : {"p1.swf", "p2.swf", "p3.swx", "h1.swf"})
            d.ecrire(f, "film");
        d.ecrire("mdp.bin", "false\r\n");
        session.emplace(Installation(d.chemin()));
        session->lirePorte();
        EXPECT_EQ(session->demarrer().reussi(), !abime);
        session->lireActivationCible();
    }
    ~Salle() {
        session.reset(); // its job ends while the folder is there
    }
    SalleSession& salle() { return session->salle(); }
    // A station below the installation: every movie enabled, titled "Ancienne".
    std::string poste(const std::string& nom) const {
        d.ecrire(nom + "/configuration.bv4", crlf({"Ancienne"}));
        for (const auto* f : {"p1.swf", "p2.swf", "p3.swf", "h1.swf"})
            d.ecrire(nom + "/" + f, "film");
        return (d.chemin() / nom).string();
    }
};

// What a job told its follower, from its threads.
struct Suivi {
    std::mutex m;
    std::vector<std::string> debuts, fins;
    std::string resume;
    std::vector<std::pair<PosteTraite, std::string>> nonTraites;
    int termines = 0;
    SuiviTravailSalle suivi() {
        return {[this](const PosteTraite& p) {
                    const std::lock_guard v(m);
                    debuts.push_back(p.nom);
                },
                [this](const PosteTraite& p, const std::string& etat) {
                    const std::lock_guard v(m);
                    fins.push_back(p.nom + "=" + etat);
                },
                [this](const std::string& r, const std::vector<std::pair<PosteTraite, std::string>>& n) {
                    const std::lock_guard v(m);
                    resume = r;
                    nonTraites = n;
                    ++termines;
                }};
    }
};

std::vector<std::string> trie(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// Each change of the list is the stations file, written whole; a folder the list holds under
// another spelling is refused in French, and a change the file cannot hold keeps the list.
TEST(SalleSession, LaListeVaAuFichierEtUnDossierDejaListeEstRefuse) {
    Salle s;
    auto& salle = s.salle();
    std::vector<std::string> remarques;
    ASSERT_TRUE(salle.charger(remarques).reussi()); // no file yet: an empty room
    EXPECT_TRUE(salle.postes().empty());
    const auto p1 = s.poste("p1"), p2 = s.poste("p2");

    ASSERT_TRUE(salle.ajouter("Un", p1).reussi());
    for (const std::string& autre : {p1 + separateur, p1 + separateur + "." + separateur})
        EXPECT_EQ(salle.ajouter("Bis", autre).echec, "Ce dossier est déjà dans la liste : " + autre);
    EXPECT_EQ(salle.ajouter("a|b", p2).echec, "Nom de poste incorrect : « a|b »");
    EXPECT_EQ(s.d.lire("postes.ini"), crlf({"Un|" + p1}));

    ASSERT_TRUE(salle.ajouter("Deux", p2).reussi());
    ASSERT_TRUE(salle.renommer(0, "Poste élève").reussi());
    EXPECT_EQ(s.d.lire("postes.ini"), encoderCp1252(crlf({"Poste élève|" + p1, "Deux|" + p2})));
    ASSERT_TRUE(salle.retirer(0).reussi());
    EXPECT_EQ(s.d.lire("postes.ini"), crlf({"Deux|" + p2}));
    ASSERT_EQ(salle.postes().size(), 1u);
    EXPECT_EQ(salle.postes()[0].nom, "Deux");

    if (brv::test::droitsDeDossier()) {
        const auto p3 = s.poste("p3");
        brv::test::LectureSeule protection(s.d.chemin());
        const Resultat refus = salle.ajouter("Trois", p3);
        EXPECT_NE(refus.echec.find("Accès au fichier refusé"), std::string::npos) << refus.echec;
        EXPECT_EQ(salle.postes().size(), 1u);
    }
    EXPECT_EQ(s.d.lire("postes.ini"), crlf({"Deux|" + p2}));
}

// Catalogues read in part would disable on every station the pages they lost: nothing of the
// room writes then, the stations file included; a check still runs.
TEST(SalleSession, RienNEcritQuandLaSessionNePeutPasEcrire) {
    Salle s(true);
    auto& salle = s.salle();
    const auto p1 = s.poste("p1");
    s.d.ecrire("postes.ini", crlf({"Un|" + p1}));
    std::vector<std::string> remarques;
    ASSERT_TRUE(salle.charger(remarques).reussi());
    const auto disque = s.d.instantane();
    for (const Resultat& refus : {salle.ajouter("Deux", s.d.texte() + "p2"), salle.retirer(0),
                                  salle.renommer(0, "Autre"), salle.appliquer({0}, {}), salle.reparer({})})
        EXPECT_EQ(refus.echec, textes_session::lectureSeule);
    EXPECT_EQ(s.d.instantane(), disque);
    EXPECT_TRUE(salle.verifier({0}, {}).reussi());
    salle.attendre();
}

// One folder written with and without a final separator is one station: the file keeps the
// first and says so, and the room applies it once, whatever indexes the window gives.
TEST(SalleSession, UnDossierAvecEtSansSeparateurFinalEstAppliqueUneFois) {
    Salle s;
    auto& salle = s.salle();
    const auto p1 = s.poste("p1"), p2 = s.poste("p2");
    s.d.ecrire("postes.ini", crlf({"Un|" + p1, "Bis|" + p1 + separateur, "Deux|" + p2, "Loin|/nulle/part"}));
    std::vector<std::string> remarques;
    ASSERT_TRUE(salle.charger(remarques).reussi());
    EXPECT_EQ(remarques,
              std::vector<std::string>{"Ligne 2 du fichier des postes : dossier déjà listé, ignorée"});
    ASSERT_EQ(salle.postes().size(), 3u);

    Suivi suivi;
    ASSERT_TRUE(salle.appliquer({0, 2, 0, 1, 7}, suivi.suivi()).reussi());
    EXPECT_EQ(salle.traites(),
              (std::vector<PosteTraite>{{"Un", p1, 0}, {"Loin", "/nulle/part", 2}, {"Deux", p2, 1}}));
    salle.attendre();
    EXPECT_FALSE(salle.occupee());
    EXPECT_EQ(suivi.termines, 1);
    EXPECT_EQ(trie(suivi.debuts), (std::vector<std::string>{"Deux", "Loin", "Un"}));
    EXPECT_EQ(trie(suivi.fins),
              (std::vector<std::string>{"Deux=Fait", "Loin=Échec : Dossier introuvable", "Un=Fait"}));
    EXPECT_EQ(suivi.resume, "Un : configuration appliquée\nLoin : échec, Dossier introuvable\n"
                            "Deux : configuration appliquée\n2 poste(s) sur 3 configuré(s)\n");
    EXPECT_TRUE(suivi.nonTraites.empty());
    EXPECT_EQ(s.d.lire("p1/configuration.bv4"), crlf({"Titre", "p3"}));
    EXPECT_TRUE(s.d.existe("p2/p3.swx"));
}

// A stop lets the stations under way finish and starts no other; those left are told as such.
// Meanwhile the list and the jobs wait for the job's end.
TEST(SalleSession, UnArretLaisseLesPostesRestantsEtLaListeAttendLaFin) {
    Salle s;
    auto& salle = s.salle();
    std::vector<std::string> lignes;
    for (int i = 0; i < 100; ++i)
        lignes.push_back("P" + std::to_string(i) + "|/nulle/part/" + std::to_string(i));
    std::string texte;
    for (const auto& l : lignes)
        texte += l + "\r\n";
    s.d.ecrire("postes.ini", texte);
    std::vector<std::string> remarques;
    ASSERT_TRUE(salle.charger(remarques).reussi());
    std::vector<std::size_t> tous(100);
    for (std::size_t i = 0; i < tous.size(); ++i)
        tous[i] = i;

    std::promise<void> commence, reprendre;
    std::once_flag premier;
    Suivi suivi;
    auto suiviTravail = suivi.suivi();
    auto debut = suiviTravail.debut;
    suiviTravail.debut = [&](const PosteTraite& p) {
        std::call_once(premier, [&] {
            salle.arreter(); // the user stops while the first station runs
            commence.set_value();
            reprendre.get_future().wait();
        });
        debut(p);
    };
    ASSERT_TRUE(salle.appliquer(tous, suiviTravail).reussi());
    commence.get_future().wait();
    EXPECT_TRUE(salle.occupee());
    for (const Resultat& refus : {salle.charger(remarques), salle.ajouter("X", "/ailleurs"), salle.retirer(0),
                                  salle.verifier({0}, {})})
        EXPECT_EQ(refus.echec, textes_session::salleOccupee);
    reprendre.set_value();
    salle.attendre();

    // At most one station a thread was under way when the stop came.
    EXPECT_LE(suivi.debuts.size(), nbFilsSalle);
    EXPECT_EQ(suivi.debuts.size() + suivi.nonTraites.size(), 100u);
    ASSERT_FALSE(suivi.nonTraites.empty());
    EXPECT_EQ(suivi.nonTraites.back().second, "Non traité (arrêt demandé)");
    EXPECT_NE(suivi.resume.find("P99 : non traité (arrêt demandé)\n"), std::string::npos);
    EXPECT_NE(suivi.resume.find("0 poste(s) sur 100 configuré(s)"), std::string::npos);
    EXPECT_EQ(salle.postes().size(), 100u);
}

// A check keeps what a repair would rename; the repair renames it and, once done, leaves nothing
// to repair.
TEST(SalleSession, UneVerificationGardeCeQueLaReparationRenomme) {
    Salle s;
    auto& salle = s.salle();
    const auto p1 = s.poste("p1");
    s.d.ecrire("p1/configuration.bv4", crlf({"Ancienne", "p1"})); // p1 disabled, yet .swf
    s.d.ecrire("postes.ini", crlf({"Un|" + p1}));
    std::vector<std::string> remarques;
    ASSERT_TRUE(salle.charger(remarques).reussi());

    Suivi verification;
    ASSERT_TRUE(salle.verifier({0}, verification.suivi()).reussi());
    salle.attendre();
    EXPECT_EQ(verification.fins, std::vector<std::string>{"Un=1 désaccord(s)"});
    EXPECT_NE(verification.resume.find("Un : "), std::string::npos);
    EXPECT_EQ(salle.aReparer(), (std::vector<PosteTraite>{{"Un", p1, 0}}));

    Suivi reparation;
    ASSERT_TRUE(salle.reparer(reparation.suivi()).reussi());
    salle.attendre();
    EXPECT_TRUE(s.d.existe("p1/p1.swx"));
    EXPECT_FALSE(s.d.existe("p1/p1.swf"));
    EXPECT_EQ(reparation.fins, std::vector<std::string>{"Un=Réparé (1 film(s) renommé(s))"});
    EXPECT_TRUE(salle.aReparer().empty());

    // The session's own target, under the name the window shows.
    Suivi cible;
    ASSERT_TRUE(salle.verifierCible(cible.suivi()).reussi());
    salle.attendre();
    EXPECT_EQ(cible.resume.rfind("Cible (Local) : ", 0), 0u) << cible.resume;
}
