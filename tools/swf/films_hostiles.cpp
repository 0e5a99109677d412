#include "swf/films_hostiles.hpp"

#include "swf/movie.hpp"

#include <vector>

namespace brv::swf {

namespace {

// Sprites nested `niveaux` deep above `dessous`, each placing the one below at `largeur` depths.
std::uint16_t imbriquer(Movie& film, std::uint16_t dessous, int largeur, int niveaux, std::int32_t pas) {
    // Each round wraps the previous id in a new sprite, so the outermost id comes back; with no
    // levels it is `dessous` itself.
    for (int n = 0; n < niveaux; ++n) {
        Sprite s;
        // Depths start at 1, and copies sit ten to a row: i = 11 lands at (pas, pas).
        for (int i = 0; i < largeur; ++i)
            s.place(static_cast<std::uint16_t>(i + 1), dessous,
                    Matrix::translation(pas * (i % 10), pas * (i / 10)));
        s.showFrame();
        dessous = film.define(s);
    }
    return dessous;
}

} // namespace

std::string filmSpritesImbriques(int largeur, int niveaux) {
    Movie film(200, 200, 12);
    Shape carre;
    carre.use(carre.fill(opaque({200, 0, 0})), 0).rectangle(Rect{0, twips(2), 0, twips(2)});
    film.place(1, imbriquer(film, film.define(carre), largeur, niveaux, twips(1)));
    film.showFrame();
    return film.bytes(Compression::Zlib);
}

std::string filmTraitsCouteux(int courbes, std::uint16_t largeurTrait, int largeur, int niveaux) {
    Movie film(200, 200, 12);
    Shape s;
    s.use(0, s.line(largeurTrait, withAlpha({0, 0, 0}, 128)));
    s.moveTo({0, 0});
    // Every curve advances 4 twips and bulges 40 to alternate sides: the first goes from (0,0) by
    // (2,40) to (4,0).
    for (int i = 0; i < courbes; ++i) {
        const std::int32_t x = (i + 1) * 4;
        s.curveTo({x - 2, (i % 2 == 0) ? 40 : -40}, {x, 0});
    }
    film.place(1, imbriquer(film, film.define(s), largeur, niveaux, 7));
    film.showFrame();
    return film.bytes(Compression::Zlib);
}

std::string filmFiltresCouteux(int objets, int filtres, double flou, std::uint8_t passes) {
    Movie film(200, 200, 12);
    Shape carre;
    carre.use(carre.fill(opaque({0, 0, 200})), 0).rectangle(Rect{0, twips(2), 0, twips(2)});
    const std::uint16_t id = film.define(carre);
    const std::vector<Filter> flous(static_cast<std::size_t>(filtres), BlurFilter{flou, flou, passes});
    for (int i = 0; i < objets; ++i) {
        Placement p;
        p.depth = static_cast<std::uint16_t>(i + 1);
        p.character = id;
        // Squares lie on a 40 by 40 grid, 5 pixels apart: i = 41 lands at (5, 5) pixels. From i =
        // 1600 on they pile up on earlier cells.
        p.matrix = Matrix::translation(twips(i % 40 * 5), twips(i / 40 % 40 * 5));
        p.filters = flous;
        film.place(p);
    }
    film.showFrame();
    return film.bytes(Compression::Zlib);
}

std::string filmMasqueDeMorphes(int morphes) {
    Movie film(200, 200, 12);
    Shape petit, grand;
    petit.use(petit.fill(opaque({0, 0, 0})), 0).rectangle(Rect{0, twips(2), 0, twips(2)});
    grand.use(grand.fill(opaque({0, 0, 0})), 0).rectangle(Rect{0, twips(5), 0, twips(5)});
    const std::uint16_t morphe = film.defineMorph(petit, grand);
    Sprite masque;
    for (int i = 0; i < morphes; ++i) {
        Placement p;
        p.depth = static_cast<std::uint16_t>(i + 1);
        p.character = morphe;
        p.matrix = Matrix::translation(twips(i % 40 * 5), twips(i / 40 % 40 * 5));
        p.ratio = static_cast<std::uint16_t>(i * 65535 / (morphes > 1 ? morphes - 1 : 1));
        masque.place(p);
    }
    masque.showFrame();
    Shape fond;
    fond.use(fond.fill(opaque({200, 0, 0})), 0).rectangle(Rect{0, twips(200), 0, twips(200)});
    const std::uint16_t idMasque = film.define(masque);
    const std::uint16_t idFond = film.define(fond);
    Placement m;
    m.depth = 1;
    m.character = idMasque;
    m.matrix = Matrix::identity();
    m.clipDepth = 2;
    film.place(m);
    film.place(2, idFond);
    film.showFrame();
    return film.bytes(Compression::Zlib);
}

} // namespace brv::swf
