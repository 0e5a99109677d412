#include "salle/meme_poste.hpp"

#include "common/chemins.hpp"
#include "dossier_temp.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace brv;
using brv::test::DossierTemp;
namespace fs = std::filesystem;

namespace {

bool windows() {
    return separateur == '\\';
}

} // namespace

// Folders that do not exist: the text alone decides.
TEST(MemePoste, LeTexteSeulDecideDUnDossierAbsent) {
    const std::string r = windows() ? "C:\\salle" : "/salle";
    struct Cas {
        std::string a, b;
        bool meme;
    };
    const Cas cas[] = {
        {r + "/p1", r + "/p1/", true},
        {r + "/p1", r + "/p1///", true},
        {r + "/p1", r + "/./p1", true},
        {r + "/p1", r + "/p2/../p1", true},
        {r + "/p1", r + "/p1/.", true},
        {r + "/p1", r + "/p2", false},
        {r + "/p1", r + "/p1/sous", false},
        {r + "/p1", r + "/p10", false},
        // "\" is a separator on Windows only; elsewhere it belongs to a folder's name.
        {r + "/p1/sous", r + "\\p1\\sous", windows()},
        // Letter case names one folder on Windows only.
        {r + "/Poste1", r + "/poste1", windows()},
        {r + "/Élève", r + "/élève", windows()},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(memePoste(c.a, c.b), c.meme) << c.a << " / " << c.b;
        EXPECT_EQ(clePoste(c.a) == clePoste(c.b), c.meme) << c.a << " / " << c.b;
    }
}

// A folder that exists is one station however it is reached: through a link, or by a path that
// goes out of it and back.
TEST(MemePoste, DeuxCheminsVersUnDossierQuiExisteSontUnPoste) {
    DossierTemp d;
    d.ecrire("p1/configuration.bv4", "x");
    d.ecrire("p2/configuration.bv4", "x");
    const std::string p1 = (d.chemin() / "p1").string(), p2 = (d.chemin() / "p2").string();
    EXPECT_TRUE(memePoste(p1, (d.chemin() / "p2" / ".." / "p1").string()));
    EXPECT_FALSE(memePoste(p1, p2));
    std::error_code ec;
    fs::create_directory_symlink(d.chemin() / "p1", d.chemin() / "lien", ec);
    if (ec) GTEST_SKIP() << "pas de lien symbolique ici : " << ec.message();
    EXPECT_TRUE(memePoste(p1, (d.chemin() / "lien").string() + separateur));
    EXPECT_FALSE(memePoste(p2, (d.chemin() / "lien").string()));
}
