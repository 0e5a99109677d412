// Reading and painting costs, in CPU time, of the heaviest reference movie and of the hostile
// movies kept as regression cases. Prints figures; it checks nothing.
//   bench_rendu [heavy_tesselation/test.swf]
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/films_hostiles.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_film.hpp"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Counts the processor time of the whole process, all threads together. Time spent waiting, for
// the disk for instance, is not included, so figures can be lower than the elapsed time.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double mesurer(const std::function<void()>& f) {
    const double debut = cpuMs();
    f();
    return cpuMs() - debut;
}

// The kernel gives KiB, turned here into MiB. It is a high-water mark for the whole process and
// does not go down, so a movie measured later shows at least the peak reached by those before it.
long picMemoireMo() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Returns a view and copies nothing: the array must outlive the span and stay unchanged while it
// is in use.
std::span<const std::uint8_t> octetsDe(const QByteArray& a) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

std::span<const std::uint8_t> octetsDe(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// SWF measures are in twips, 20 to a pixel: a stage of 4500 × 3540 gives 225 × 177. The division
// drops any fraction of a pixel.
QSize tailleScene(const brv::flash::Film& f) {
    return {f.scene.largeur() / 20, f.scene.hauteur() / 20};
}

// A file that is absent or unreadable gives a message and a return, so the hostile movies are
// still measured afterwards.
void lourd(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        std::printf("%s : introuvable, mesure sautée\n", qPrintable(chemin));
        return;
    }
    const QByteArray octets = fichier.readAll();
    std::optional<brv::flash::Film> film;
    const double lecture = mesurer([&] { film = brv::flash::lireFilm(octetsDe(octets)); });
    if (!film) {
        std::printf("%s : illisible\n", qPrintable(chemin));
        return;
    }
    // Must be read before the next line, which moves the movie into the player.
    const QSize taille = tailleScene(*film);
    brv::flash::JoueurFilm joueur(std::move(*film));
    // Declared empty so that its construction can be timed alone inside the lambda while the
    // object survives for the images that follow.
    std::optional<brv::PeintreFilm> peintre;
    const double chemins = mesurer([&] { peintre.emplace(joueur.film()); });
    const double premiere = mesurer([&] { brv::rendreImage(joueur, *peintre, taille, brv::Qualite::haute); });
    constexpr int n = 20;
    // Each turn advances the movie by one tick and repaints it, so the average over 20 covers both
    // costs.
    const double suivantes = mesurer([&] {
                                 for (int i = 0; i < n; ++i) {
                                     joueur.tic();
                                     brv::rendreImage(joueur, *peintre, taille, brv::Qualite::haute);
                                 }
                             }) /
                             n;
    // Painted at the point reached after the 20 ticks, not on the first image, so it compares best
    // with the repeated figure.
    const double basse = mesurer([&] { brv::rendreImage(joueur, *peintre, taille, brv::Qualite::basse); });
    std::printf("%s (%dx%d)\n", qPrintable(chemin), taille.width(), taille.height());
    std::printf("  lecture du fichier          %8.1f ms\n", lecture);
    std::printf("  chemins des formes          %8.1f ms\n", chemins);
    std::printf("  première image (lissée)     %8.1f ms   (lecture + chemins + image : %.1f ms)\n", premiere,
                lecture + chemins + premiere);
    std::printf("  image suivante repeinte     %8.1f ms   (moyenne sur %d)\n", suivantes, n);
    std::printf("  image en qualité basse      %8.1f ms\n", basse);
    std::printf("  pic de mémoire du processus %8ld Mo\n", picMemoireMo());
}

// Groups the costs differently from the heavy movie: reading includes building the player, and
// painting includes building the painter as well as one image.
void hostile(const char* nom, const std::string& octets, QSize taille) {
    std::optional<brv::flash::Film> film;
    std::optional<brv::flash::JoueurFilm> joueur;
    const double lecture = mesurer([&] {
        film = brv::flash::lireFilm(octetsDe(octets));
        if (film) joueur.emplace(std::move(*film));
    });
    if (!joueur) {
        std::printf("%s : illisible\n", nom);
        return;
    }
    const double peinture = mesurer([&] {
        const brv::PeintreFilm peintre(joueur->film());
        brv::rendreImage(*joueur, peintre, taille, brv::Qualite::haute);
    });
    // The saturation flag is asked for after painting, so it reflects the state at the end of the
    // case.
    std::printf("%-40s %6zu octets  lecture %8.1f ms  peinture %8.1f ms  saturé %s  pic %ld Mo\n", nom,
                octets.size(), lecture, peinture, joueur->sature() ? "oui" : "non", picMemoireMo());
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform plugin when constructed;
    // this lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The default path is joined at compile time, so BRV_SWF_CORPUS must expand to a string
    // literal.
    lourd(argc > 1 ? QString::fromLocal8Bit(argv[1])
                   : QStringLiteral(BRV_SWF_CORPUS "/heavy_tesselation/test.swf"));
    std::printf("Films hostiles, peints en 225x177 comme dans l'aperçu :\n");
    // The two arguments are the base and the exponent of the label: 30^4 is 810,000, and 8^7 in
    // the next case is 2,097,152.
    hostile("sprites imbriqués 30^4", brv::swf::filmSpritesImbriques(30, 4), {225, 177});
    hostile("sprites imbriqués 8^7", brv::swf::filmSpritesImbriques(8, 7), {225, 177});
    struct Traits {
        int courbes, largeurTrait, largeur, niveaux;
    };
    // The last two numbers also read as a power: 1^0 is 1, 10^2 is 100 and 20^3 is 8,000. The
    // width 65535 is the largest a 16-bit field holds, so the narrowing cast below loses nothing;
    // a larger value would wrap.
    for (const Traits& t : {Traits{2000, 65535, 1, 0}, Traits{200, 2000, 10, 2}, Traits{200, 2000, 20, 3},
                            Traits{100, 65535, 20, 3}}) {
        const std::string nom = "traits " + std::to_string(t.courbes) + " courbes, " +
                                std::to_string(t.largeurTrait) + " twips, " + std::to_string(t.largeur) +
                                "^" + std::to_string(t.niveaux) + " fois";
        hostile(nom.c_str(),
                brv::swf::filmTraitsCouteux(t.courbes, static_cast<std::uint16_t>(t.largeurTrait), t.largeur,
                                            t.niveaux),
                {225, 177});
    }
    for (const double flou : {255.0, 10.0}) {
        const std::string nom =
            "filtres 1000 objets × 8 flous de " + std::to_string(static_cast<int>(flou)) + " px";
        hostile(nom.c_str(), brv::swf::filmFiltresCouteux(1000, 8, flou, 3), {225, 177});
        // The same movie on 206,500 pixels instead of 39,825, about five times as many, shows how
        // the filter cost follows the size of the image.
        hostile((nom + ", en 590x350").c_str(), brv::swf::filmFiltresCouteux(1000, 8, flou, 3), {590, 350});
    }
    return 0;
}
