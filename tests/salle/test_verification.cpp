#include "salle/verification.hpp"

#include "activation/activation.hpp"

#include "dossier_temp.hpp"
#include "pages_test.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace brv;
using brv::test::crlf;
using brv::test::DossierTemp;
using brv::test::pg;

namespace {

// One page per kind of disagreement, and two that agree ("ok1" enabled, "ok2" disabled).
Catalogues catalogue() {
    Catalogues c;
    auto& ch = c.principal.chapitres.emplace_back();
    // The order matters: the disagreements are expected in page order, and a test reads index 1 as
    // "ok2".
    ch.pages = {pg("ok1"), pg("ok2"), pg("d\\desactivee"), pg("activee"), pg("deux"), pg("absente")};
    ch.nbPages = static_cast<std::uint16_t>(ch.pages.size());
    c.principal.nbChapitres = 1;
    return c;
}

void installer(const DossierTemp& d) {
    // After the title, four names are listed as disabled. "inconnue" matches no page, while
    // "activee" is left out and so counts as enabled although its movie is in .swx. "absente" gets
    // no movie at all.
    d.ecrire("configuration.bv4", crlf({"Salle B", "ok2", "d\\desactivee", "inconnue", "deux"}));
    // Each movie holds its own original name, so a test can tell whether a file was overwritten or
    // merely renamed.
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

TEST(Verification, ChaqueSorteDeDesaccordEstDiteUneFoisEnFrancaisPuisLesRemarques) {
    DossierTemp d;
    installer(d);
    const auto cats = catalogue();
    SystemeFichiersReel fs;
    const auto avant = d.instantane();
    const auto v = verifierInstallation(dossier(d), cats, fs);
    EXPECT_TRUE(v.activationLue);
    EXPECT_EQ(v.titre, "Salle B");
    // "absente" is not here: a page without a movie is only a remark.
    EXPECT_EQ(textes(v), (std::vector<std::string>{
                             "page « d\\desactivee » désactivée mais son film est en .swf",
                             "page « activee » activée mais son film est en .swx",
                             "film « deux » présent en .swf et en .swx",
                         }));
    EXPECT_FALSE(v.conforme());
    // Cuts the line at the remarks and compares the rest whole. If the marker were absent, find
    // would give npos and substr would throw, failing the test. The expected text also shows that
    // "garde_bis.swf" and "notes.txt" are not counted among the movies no page names.
    EXPECT_EQ(ligneVerification(v).substr(ligneVerification(v).find(" ; remarques : ")),
              " ; remarques : 1 page n'a de film sous aucun des deux noms (.swf, .swx) : « absente » ; "
              "1 film(s) qu'aucune page ne nomme : « d\\orphelin.swx » ; "
              "1 ligne(s) du fichier d'activation ne nomment aucune page : « inconnue »");
    EXPECT_EQ(d.instantane(), avant);                         // a check changes nothing
    EXPECT_TRUE(cats.principal.chapitres[0].pages[1].active); // nor the caller's flags
}

// What a real courseware folder holds besides its pages never makes its check fail: movies no
// page names, pages not copied, a pack not installed on that station.
TEST(Verification, LesRemarquesNeRendentPasUneInstallationNonConforme) {
    Catalogues c;
    c.principal.chapitres.emplace_back().pages = {pg("ok1"), pg("ok2"), pg("pas_copiee")};
    c.hydrau.chapitres.emplace_back().pages = {pg("h1"), pg("h2")};
    c.packHydrau = true;
    struct Cas {
        std::vector<std::string> films;
        std::string remarques;
    };
    // With no movie of the pack present, its two pages become one remark about the pack. In the
    // last case "h2.swf" alone makes the pack count as installed, so "h1" is listed as a missing
    // page beside "pas_copiee".
    const std::vector<Cas> cas{
        {{"ok1.swf", "ok2.swx", "pas_copiee.swf", "h1.swf", "h2.swf"}, ""},
        {{"ok1.swf", "ok2.swx", "pas_copiee.swf", "intro.swf", "menu.swx"},
         " ; remarques : pack hydraulique non installé (2 pages) ; 2 film(s) qu'aucune page ne nomme : "
         "« intro.swf », « menu.swx »"},
        {{"ok1.swf", "ok2.swx", "h2.swf"},
         " ; remarques : 2 pages n'ont de film sous aucun des deux noms (.swf, .swx) : « pas_copiee », "
         "« h1 »"},
    };
    for (const auto& k : cas) {
        DossierTemp d;
        // Only "ok2" is disabled, which agrees with the "ok2.swx" present in the three cases.
        d.ecrire("configuration.bv4", crlf({"T", "ok2"}));
        for (const auto& f : k.films)
            d.ecrire(f, "");
        SystemeFichiersReel fs;
        const auto v = verifierInstallation(dossier(d), c, fs);
        EXPECT_TRUE(v.conforme()) << ligneVerification(v);
        EXPECT_EQ(ligneVerification(v), "installation conforme au fichier d'activation" + k.remarques);
    }
}

TEST(Verification, LaReparationRenommeSeulementCeQueDitLActivationEtNeSupprimeRien) {
    DossierTemp d;
    installer(d);
    const auto cats = catalogue();
    SystemeFichiersReel fs;
    const auto r = reparerInstallation(dossier(d), cats, fs);
    EXPECT_TRUE(r.reussie());
    // The two are "d\desactivee", from .swf to .swx, and "activee", from .swx to .swf. "deux" is
    // disabled too, but its .swx name is already taken, so neither of its files moves.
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
    EXPECT_EQ(r.apres.ecarts.size(), 1u); // the movie under both names, left to the user
    const auto ligne = ligneReparation(r);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves what follows it free.
    EXPECT_EQ(ligne.rfind(
                  "2 film(s) renommé(s) ; les films présents sous les deux noms sont laissés tels quels", 0),
              0u)
        << ligne;
}

TEST(Verification, UneInstallationSansFichierDActivationNEstNiCompareeNiReparee) {
    DossierTemp d;
    // The page "ok1" is enabled in the catalogue, so a repair that went by the catalogue alone
    // would rename this movie to .swf. Without an activation file it must stay, and the count of
    // renamings must be zero.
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
    // The catalogue leaves both pages enabled; it is the activation file that disables "ok2" and
    // makes its .swx the right name.
    c.principal.chapitres.emplace_back().pages = {pg("ok1"), pg("ok2")};
    SystemeFichiersReel fs;
    const auto v = verifierInstallation(dossier(d), c, fs);
    EXPECT_TRUE(v.conforme()) << ligneVerification(v);
    EXPECT_EQ(ligneVerification(v), "installation conforme au fichier d'activation");
}

namespace {

// A share where the folder "d" cannot be listed; once `parti`, nothing can be listed or looked at.
class PartageLacunaire : public SystemeFichiersReel {
public:
    bool parti = false;
    std::optional<std::vector<std::string>> lister(const std::filesystem::path& dossier) override {
        if (parti || dossier.filename() == "d") return std::nullopt;
        return SystemeFichiersReel::lister(dossier);
    }
    Nature nature(const std::filesystem::path& chemin) override {
        return parti ? Nature::inconnue : SystemeFichiersReel::nature(chemin);
    }
};

} // namespace

// A folder that cannot be listed says so, and says nothing of its pages; a station gone is one line.
TEST(Verification, UnDossierIllisiblePasseSesPagesEtUnPosteQuiSEnVaEstInjoignable) {
    DossierTemp d;
    installer(d);
    PartageLacunaire fs;
    const auto v = verifierInstallation(dossier(d), catalogue(), fs);
    ASSERT_TRUE(v.activationLue) << v.erreur;
    EXPECT_EQ(v.remarques.dossiersIllisibles, std::vector<std::string>{"d\\"});
    for (const auto& e : v.ecarts)
        EXPECT_NE(e.nom, "d\\desactivee");
    for (const auto& p : v.remarques.sansFilm.pages)
        EXPECT_NE(p, "d\\desactivee");
    EXPECT_NE(ligneVerification(v).find("1 dossier(s) n'ont pas pu être lus"), std::string::npos);

    fs.parti = true;
    const auto r = reparerInstallation(dossier(d), catalogue(), fs);
    EXPECT_FALSE(r.reussie());
    EXPECT_EQ(r.avant.cause, CauseEchec::injoignable);
    EXPECT_TRUE(ligneReparation(r).starts_with("poste injoignable")) << ligneReparation(r);
    EXPECT_EQ(fs.renommages, 0u);
}

// A replacement of the activation file cut after the share deleted the old one is finished by the
// check, which says so once.
TEST(Verification, UnRemplacementInterrompuEstTermineParLaVerification) {
    DossierTemp d;
    installer(d);
    const auto activation = d.lire("configuration.bv4");
    std::filesystem::rename(d.chemin() / "configuration.bv4", d.chemin() / ".configuration.bv4.~brv-complet");
    SystemeFichiersReel fs;
    const auto v = verifierInstallation(dossier(d), catalogue(), fs);
    ASSERT_TRUE(v.activationLue) << v.erreur;
    EXPECT_EQ(v.remarques.avis, std::vector<std::string>{texteRemplacementTermine});
    EXPECT_EQ(d.lire("configuration.bv4"), activation);
    EXPECT_FALSE(d.existe(".configuration.bv4.~brv-complet"));
    EXPECT_TRUE(verifierInstallation(dossier(d), catalogue(), fs).remarques.avis.empty());
}
