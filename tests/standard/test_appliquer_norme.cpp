#include "standard/appliquer_norme.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace brv;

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
        ValeursNorme norme;
        std::vector<std::string> attendu;
    };
    const std::vector<Cas> cas = {
        {{"eu", "1"}, sequence("US", "EU")}, {{"us", "1"}, sequence("EU", "US")},
        {{"EU", "1"}, sequence("EU", "US")}, {{"e", ""}, sequence("EU", "US")},
        {{}, sequence("EU", "US")}, // nothing ever read: US/Canada
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.norme.norme);
        ApercuFactice apercu;
        appliquerNorme(apercu, c.norme);
        EXPECT_EQ(apercu.appels, c.attendu);
    }
}

TEST(AppliquerNorme, AFailingCallNeverStopsTheOthers) {
    ApercuFactice apercu;
    apercu.absents = {"f", "EU3", "US"};
    apercu.enPanne = "US2";
    appliquerNormeScenario(apercu, {"eu", "1"});
    EXPECT_EQ(apercu.appels, sequence("US", "EU"));
}
