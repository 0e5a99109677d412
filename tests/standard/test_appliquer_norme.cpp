/*
 * Checks the calls that applying a standard makes on a preview control. A variables file is read
 * through NormeApercu, and a fake control records the calls so that their whole order can be
 * compared. The same eleven calls are expected whether clips answer, refuse or throw, and a
 * vanished file leaves the last standard in force.
 */
#include "dossier_temp.hpp"
#include "standard/appliquer_norme.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace brv;
using brv::test::DossierTemp;

namespace {

// A preview that records every call; the clips it lacks refuse the call, and one clip makes the
// control itself fail outright.
class ApercuFactice : public ProprietesClips {
public:
    std::set<std::string> absents;
    std::string enPanne;
    std::vector<std::string> appels;

    // Recording comes before the throw and the refusal, so a call that fails is counted like one
    // that succeeds.
    bool TSetProperty(const std::string& cible, int propriete, const std::string& valeur) override {
        appels.push_back(cible + " " + std::to_string(propriete) + " " + valeur);
        if (cible == enPanne) throw std::runtime_error("contrôle en panne");
        return !absents.count(cible);
    }
};

// Gives the expected calls: one on "f", five that set property 7 to 0, then five that set it to 1,
// which makes eleven.
std::vector<std::string> sequence(const char* cachees, const char* montrees) {
    std::vector<std::string> s{"f 6 100"};
    for (const char* suffixe : {"", "1", "2", "3", "4"})
        s.push_back(std::string(cachees) + suffixe + " 7 0");
    for (const char* suffixe : {"", "1", "2", "3", "4"})
        s.push_back(std::string(montrees) + suffixe + " 7 1");
    return s;
}

} // namespace

TEST(AppliquerNorme, ElevenCallsTheHiddenStandardFirst) {
    struct Cas {
        const char* ligne;
        std::vector<std::string> attendu;
    };
    // Only the exact text "eu" shows the European clips; "EU" and the cut-short "e" fall back to
    // US.
    const std::vector<Cas> cas = {
        {"&norme=eu&change=1", sequence("US", "EU")},
        {"&norme=us&change=1", sequence("EU", "US")},
        {"&norme=EU&change=1", sequence("EU", "US")},
        {"&norme=e", sequence("EU", "US")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        DossierTemp d;
        d.ecrire("norme.ini", std::string("[a]\r\n[b]\r\n") + c.ligne);
        NormeApercu norme(d.texte() + "norme.ini");
        ApercuFactice apercu;
        appliquerNorme(apercu, norme);
        EXPECT_EQ(apercu.appels, c.attendu);
    }
}

TEST(AppliquerNorme, AFailingCallNeverStopsTheOthers) {
    DossierTemp d;
    d.ecrire("norme.ini", "&norme=eu&change=1");
    NormeApercu norme(d.texte() + "norme.ini");
    ApercuFactice apercu;
    // Three clips refuse and a fourth throws, in both the hidden and the shown group, yet the
    // sequence must stay complete.
    apercu.absents = {"f", "EU3", "US"};
    apercu.enPanne = "US2";
    appliquerNormeScenario(apercu, norme);
    EXPECT_EQ(apercu.appels, sequence("US", "EU"));
}

TEST(AppliquerNorme, WithoutAFileTheValuesReadLastStand) {
    DossierTemp d;
    NormeApercu norme(d.texte() + "norme.ini");
    ApercuFactice jamais;
    appliquerNorme(jamais, norme); // nothing ever read: US/Canada
    EXPECT_EQ(jamais.appels, sequence("EU", "US"));

    // A change value of 0 does not keep the standard itself from being applied.
    d.ecrire("norme.ini", "&norme=eu&change=0");
    ApercuFactice lu;
    appliquerNorme(lu, norme);
    std::filesystem::remove(d.chemin() / "norme.ini");
    // A new recorder starts with no calls, while norme is kept on purpose: it holds the "eu" read
    // before the file was removed.
    ApercuFactice ensuite;
    appliquerNorme(ensuite, norme);
    EXPECT_EQ(ensuite.appels, sequence("US", "EU"));
}
