#include "salle/verification.hpp"

#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::pg;

namespace {

// One page per kind of disagreement, and two that agree ("ok1" enabled, "ok2" disabled).
Catalogues catalogue() {
    Catalogues c;
    auto& ch = c.principal.chapitres.emplace_back();
    ch.pages = {pg("ok1"), pg("ok2"), pg("d\\desactivee"), pg("activee"), pg("deux"), pg("absente")};
    ch.nbPages = static_cast<std::uint16_t>(ch.pages.size());
    c.principal.nbChapitres = 1;
    return c;
}

void installer(const DossierTemp& d) {
    d.ecrire("configuration.bv4", crlf({"Salle B", "ok2", "d\\desactivee", "inconnue", "deux"}));
    for (const auto* f : {"ok1.swf", "ok2.swx", "d/desactivee.swf", "activee.swx", "deux.swf", "deux.swx",
                          "d/orphelin.swx", "garde_bis.swf", "notes.txt"})
        d.ecrire(f, std::string("film ") + f);
}

std::vector<std::string> textes(const Verification& v) {
    std::vector<std::string> t;
    for (const auto& e : v.ecarts)
        t.push_back(texteEcart(e));
    return t;
}

std::string dossier(const DossierTemp& d) {
    return d.chemin().string();
}

} // namespace

TEST(Verification, ChaqueSorteDeDesaccordEstDiteUneFoisEnFrancais) {
    DossierTemp d;
    installer(d);
    const auto cats = catalogue();
    SystemeFichiersReel fs;
    const auto avant = d.instantane();
    const auto v = verifierInstallation(dossier(d), cats, fs);
    EXPECT_TRUE(v.activationLue);
    EXPECT_EQ(v.titre, "Salle B");
    EXPECT_EQ(textes(v), (std::vector<std::string>{
                             "ligne « inconnue » du fichier d'activation : aucune page de ce nom",
                             "page « d\\desactivee » désactivée mais son film est en .swf",
                             "page « activee » activée mais son film est en .swx",
                             "film « deux » présent en .swf et en .swx",
                             "film « absente » absent (ni .swf ni .swx)",
                             "film « d\\orphelin.swx » : aucune page ne le nomme",
                         }));
    EXPECT_FALSE(v.conforme());
    EXPECT_EQ(d.instantane(), avant);                         // a check changes nothing
    EXPECT_TRUE(cats.principal.chapitres[0].pages[1].active); // nor the caller's flags
}

TEST(Verification, LaReparationRenommeSeulementCeQueDitLActivationEtNeSupprimeRien) {
    DossierTemp d;
    installer(d);
    const auto cats = catalogue();
    SystemeFichiersReel fs;
    const auto r = reparerInstallation(dossier(d), cats, fs);
    EXPECT_TRUE(r.reussie());
    EXPECT_EQ(r.renommes, 2u);
    EXPECT_TRUE(d.existe("d/desactivee.swx"));
    EXPECT_FALSE(d.existe("d/desactivee.swf"));
    EXPECT_TRUE(d.existe("activee.swf"));
    EXPECT_FALSE(d.existe("activee.swx"));
    // Both names stay, each with its own content; the stray movie and the activation file too.
    EXPECT_EQ(d.lire("deux.swf"), "film deux.swf");
    EXPECT_EQ(d.lire("deux.swx"), "film deux.swx");
    EXPECT_TRUE(d.existe("d/orphelin.swx"));
    EXPECT_EQ(d.lire("configuration.bv4"), crlf({"Salle B", "ok2", "d\\desactivee", "inconnue", "deux"}));
    EXPECT_EQ(r.apres.ecarts.size(), 4u);
    const auto ligne = ligneReparation(r);
    EXPECT_EQ(ligne.rfind(
                  "2 film(s) renommé(s) ; les films présents sous les deux noms sont laissés tels quels", 0),
              0u)
        << ligne;
}

TEST(Verification, UneInstallationSansFichierDActivationNEstNiCompareeNiReparee) {
    DossierTemp d;
    d.ecrire("ok1.swx", "film");
    SystemeFichiersReel fs;
    const auto r = reparerInstallation(dossier(d), catalogue(), fs);
    EXPECT_FALSE(r.reussie());
    EXPECT_EQ(r.avant.erreur, "Fichier d'activation illisible : Fichier introuvable");
    EXPECT_TRUE(d.existe("ok1.swx"));
    EXPECT_EQ(fs.renommages, 0u);
}

TEST(Verification, UneInstallationEnAccordEstConforme) {
    DossierTemp d;
    d.ecrire("configuration.bv4", crlf({"T", "ok2"}));
    d.ecrire("ok1.swf", "");
    d.ecrire("ok2.swx", "");
    Catalogues c;
    c.principal.chapitres.emplace_back().pages = {pg("ok1"), pg("ok2")};
    SystemeFichiersReel fs;
    const auto v = verifierInstallation(dossier(d), c, fs);
    EXPECT_TRUE(v.conforme()) << ligneVerification(v);
    EXPECT_EQ(ligneVerification(v), "installation conforme au fichier d'activation");
}
