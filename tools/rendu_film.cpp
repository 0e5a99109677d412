// Renders one frame of a movie to a PNG file, with the preview's own engine and painter:
//   rendu_film FILM.swf SORTIE.png [--tics N | --image N] [--taille LxH] [--qualite haute|basse]
// --tics N shows the state after N ticks as the reference player counts them (tick 1 shows the
// first frame, each later one advances every playhead); --image N shows root frame N (0-based).
// --taille draws the stage scaled into a viewport of that size, as the preview's control does.
// Exit status 0 when the image is written; otherwise a French message on stderr.
#include "preview/peintre_film.hpp"
#include "preview/rendu_image.hpp"
#include "swf/joueur_film.hpp"
#include "swf/swf_film.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr int kCoteMax = 4096; // a hostile stage is shown whole, scaled down to fit

int erreur(const std::string& message, int code = 1) {
    std::cerr << "rendu_film : " << message << '\n';
    return code;
}

std::optional<int> entier(std::string_view texte) {
    int v = 0;
    const auto [fin, e] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (e != std::errc{} || fin != texte.data() + texte.size() || v < 0) return std::nullopt;
    return v;
}

// "LxH", both at least 1.
std::optional<QSize> dimensions(std::string_view texte) {
    const auto x = texte.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto l = entier(texte.substr(0, x)), h = entier(texte.substr(x + 1));
    if (!l || !h || *l < 1 || *h < 1 || *l > kCoteMax || *h > kCoteMax) return std::nullopt;
    return QSize(*l, *h);
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage : rendu_film FILM.swf SORTIE.png [--tics N | --image N] [--taille LxH] "
                        "[--qualite haute|basse]";
    std::optional<std::string> film, sortie;
    std::optional<int> image, tics;
    std::optional<QSize> vue;
    brv::Qualite qualite = brv::Qualite::haute;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--image" && i + 1 < argc) {
            const auto n = entier(argv[++i]);
            if (!n) return erreur(std::string("numéro d'image invalide « ") + argv[i] + " ».\n" + usage, 2);
            image = *n;
        } else if (a == "--tics" && i + 1 < argc) {
            const auto n = entier(argv[++i]);
            if (!n || *n < 1)
                return erreur(
                    std::string("nombre de tics invalide « ") + argv[i] + " » (1 ou plus).\n" + usage, 2);
            tics = *n;
        } else if (a == "--taille" && i + 1 < argc) {
            vue = dimensions(argv[++i]);
            if (!vue)
                return erreur(
                    std::string("taille invalide « ") + argv[i] + " » (par exemple 800x600).\n" + usage, 2);
        } else if (a == "--qualite" && i + 1 < argc) {
            const std::string_view q = argv[++i];
            if (q != "haute" && q != "basse")
                return erreur(std::string("qualité inconnue « ") + argv[i] + " » (haute ou basse).", 2);
            qualite = q == "haute" ? brv::Qualite::haute : brv::Qualite::basse;
        } else if (!film) {
            film = std::string(a);
        } else if (!sortie) {
            sortie = std::string(a);
        } else {
            return erreur(std::string("argument en trop « ") + argv[i] + " ».\n" + usage, 2);
        }
    }
    if (!film || !sortie || (image && tics)) return erreur(usage, 2);

    // PNG writing needs the image plugins; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QFile fichier(QString::fromStdString(*film));
    if (!fichier.open(QIODevice::ReadOnly))
        return erreur("impossible d'ouvrir le film « " + *film +
                      " » : " + fichier.errorString().toStdString() + ".");
    if (fichier.size() > static_cast<qint64>(brv::flash::kPlafondCorps))
        return erreur("le film « " + *film + " » est trop gros pour être lu.");
    const QByteArray octets = fichier.readAll();
    auto lu = brv::flash::lireFilm(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(octets.constData()), static_cast<std::size_t>(octets.size())));
    if (!lu) return erreur("le fichier « " + *film + " » n'est pas un film SWF lisible.");

    brv::flash::JoueurFilm joueur(std::move(*lu));
    if (image) {
        if (*image >= joueur.nbImages())
            return erreur("le film n'a que " + std::to_string(joueur.nbImages()) + " image(s) ; l'image " +
                              std::to_string(*image) + " n'existe pas.",
                          2);
        // Clips advance with the root, one period per frame, as in the player.
        for (int i = 0; i < *image && !joueur.sature(); ++i)
            joueur.tic();
        if (joueur.image() != *image) joueur.allerA(*image);
    } else {
        // Loading shows the first frame (tick 1); each later tick advances every playhead, so a
        // root of one frame whose clips play on is shown as they stand.
        for (int i = 1; i < tics.value_or(1) && !joueur.sature(); ++i)
            joueur.tic();
    }

    const auto& scene = joueur.film().scene;
    double l = scene.largeur() / 20.0, h = scene.hauteur() / 20.0;
    if (!(l >= 1 && h >= 1)) return erreur("la scène du film est vide.");
    const double reduction = std::min(1.0, kCoteMax / std::max(l, h));
    const QSize taille = vue.value_or(QSize(std::max(1, static_cast<int>(std::lround(l * reduction))),
                                            std::max(1, static_cast<int>(std::lround(h * reduction)))));

    const brv::PeintreFilm peintre(joueur.film());
    const QImage rendu = brv::rendreImage(joueur, peintre, taille, qualite);
    if (!rendu.save(QString::fromStdString(*sortie), "PNG"))
        return erreur("impossible d'écrire l'image « " + *sortie + " ».");
    return 0;
}
