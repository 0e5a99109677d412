// Any bytes as a movie file, painted into a small image at both qualities after a few periods:
// no crash, no leak, and painting stays within its budget.
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_film.hpp"

#include <QGuiApplication>

#include <cstdlib>
#include <span>

// Text layout asks Qt's font database, which needs the application object: made once, before
// the first input, on the offscreen platform the tests use, so that texts and device fonts are
// painted under the fuzzer too.
// fontconfig keeps its configuration and caches for the whole process and frees them at no
// point: those blocks are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    auto film = brv::flash::lireFilm(std::span<const std::uint8_t>(donnees, taille));
    if (!film) return 0;
    brv::flash::JoueurFilm joueur(std::move(*film));
    const brv::PeintreFilm peintre(joueur.film());
    brv::rendreImage(joueur, peintre, QSize(64, 48), brv::Qualite::haute);
    joueur.tic();
    joueur.tic();
    brv::rendreImage(joueur, peintre, QSize(64, 48), brv::Qualite::basse);
    return 0;
}
