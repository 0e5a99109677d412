/*
 * Turns the bytes of a movie file into a Film. lireCorps gives the decompressed body, the stage,
 * frame rate and frame count are read from its start, then one Parcours walks the tags that
 * follow. Control tags become commands of the frame being built, and at the root other tags set
 * the background or go to lireDefinition. A sprite definition calls back into the same Parcours,
 * so its nested walk spends the same counters as the root. Frame counts are settled only once a
 * walk has ended.
 */
#include "swf/swf_film.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_codes.hpp"
#include "swf/swf_definitions.hpp"

namespace brv::flash {

namespace {

// What may still be spent, counted down from Limites and shared by the root and its sprites.
struct Compteurs {
    std::size_t balises;
    std::size_t commandes;
    std::size_t segments;
    std::size_t pixels;
};

// `coupe` means a tag runs past the data; `finDesDonnees` means the data ended on a tag boundary
// without an End tag. At the root only `coupe` rejects the movie.
enum class Issue { fin, finDesDonnees, coupe, plafond };

// Walks the tags of the root timeline or of a sprite. The root also takes the definitions;
// a sprite holds only control tags.
class Parcours {
public:
    Parcours(Film& film, Compteurs& compteurs) : film_(film), compteurs_(compteurs) {}

    Issue parcourir(LecteurBits& l, Chronologie& chrono, bool racine) {
        ImageChronologie image;
        Issue issue = Issue::finDesDonnees;
        while (l.restant() > 0) {
            // Reaching the cap keeps the frame being built, since the loop is left by `break`; the
            // `coupe` returns below skip that last push.
            if (compteurs_.balises == 0) {
                issue = Issue::plafond;
                break;
            }
            --compteurs_.balises;
            if (l.restant() < 2) return Issue::coupe;
            const std::uint16_t codeEtLongueur = l.u16();
            // The code is in the upper ten bits and the length in the lower six: 0x0043 gives code
            // 1 and length 3.
            const auto code = static_cast<CodeBalise>(codeEtLongueur >> 6);
            std::size_t longueur = codeEtLongueur & 0x3F;
            if (longueur == kLongueurLongue) {
                if (l.restant() < 4) return Issue::coupe;
                longueur = l.u32();
            }
            if (longueur > l.restant()) return Issue::coupe;
            // The handler gets a reader limited to its own tag, so bytes it leaves unread or
            // misreads cannot shift the next tag.
            LecteurBits corps = l.sousLecteur(longueur);
            if (code == CodeBalise::End) {
                issue = Issue::fin;
                break;
            }
            if (code == CodeBalise::ShowFrame) {
                chrono.images.push_back(std::move(image));
                // Without this reset the stop flag of the finished frame would carry over into the
                // next one.
                image = {};
                continue;
            }
            try {
                traiter(code, corps, image, racine);
            } catch (const DonneesInvalides&) {
                // A damaged tag is dropped alone.
            }
        }
        // Commands after the last ShowFrame make one more frame, kept if the header counts it.
        if (!image.commandes.empty() || image.arret) chrono.images.push_back(std::move(image));
        return issue;
    }

private:
    void ajouterCommande(ImageChronologie& image, Commande c) {
        // Past the cap the command is dropped but the walk goes on, so the number of frames does
        // not change.
        if (compteurs_.commandes == 0) return;
        --compteurs_.commandes;
        image.commandes.push_back(std::move(c));
    }

    void traiter(CodeBalise code, LecteurBits& corps, ImageChronologie& image, bool racine) {
        switch (code) {
        case CodeBalise::PlaceObject:
            ajouterCommande(image, lirePlaceObject(corps));
            return;
        case CodeBalise::PlaceObject2:
            ajouterCommande(image, lirePlaceObject2(corps, false));
            return;
        case CodeBalise::PlaceObject3:
            ajouterCommande(image, lirePlaceObject2(corps, true));
            return;
        case CodeBalise::RemoveObject:
            ajouterCommande(image, lireRemoveObject(corps));
            return;
        case CodeBalise::RemoveObject2:
            ajouterCommande(image, lireRemoveObject2(corps));
            return;
        case CodeBalise::DoAction:
            if (contientArret(corps)) image.arret = true;
            return;
        default:
            break;
        }
        // Sprites stop here, so lireSprite is reached only from a root tag and the recursion goes
        // one level deep.
        if (!racine) return;
        if (code == CodeBalise::SetBackgroundColor) {
            film_.fond = lireRGB(corps);
            return;
        }
        lireDefinition(code, corps, film_.version, film_.caracteres, {compteurs_.segments, compteurs_.pixels},
                       [this](LecteurBits& l) { return lireSprite(l); });
    }

    // A sprite cut short keeps the frames read before the cut.
    Chronologie lireSprite(LecteurBits& corps) {
        const std::uint16_t nbImages = corps.u16();
        Chronologie chrono;
        // The result is ignored on purpose of keeping what was read: a cut sprite does not reject
        // the movie as a cut root does.
        parcourir(corps, chrono, false);
        ajusterImages(chrono, nbImages);
        return chrono;
    }

    Film& film_;
    Compteurs& compteurs_;

public:
    // The header's frame count rules, as in the player: missing frames repeat the last
    // display list, extra ones are never reached.
    static void ajusterImages(Chronologie& chrono, std::uint16_t nbDeclare) {
        // With 3 frames read, a declared 5 appends two empty frames and a declared 2 drops the
        // third. A declared 0 takes the number read, but at least one.
        std::size_t n = nbDeclare;
        if (n == 0) n = std::max<std::size_t>(1, chrono.images.size());
        chrono.images.resize(n);
    }
};

} // namespace

std::optional<Film> lireFilm(std::span<const std::uint8_t> fichier, const Limites& limites) {
    auto corps = lireCorps(fichier);
    if (!corps) return std::nullopt;
    Film film;
    film.compression = corps->compression;
    film.version = corps->version;
    LecteurBits l(corps->octets);
    std::uint16_t nbImages = 0;
    try {
        film.scene = lireRect(l);
        // 8.8 fixed point: a raw 0x1E80 is 7808 / 256 = 30.5 frames per second.
        film.cadence = l.u16() / 256.0;
        nbImages = l.u16();
    } catch (const DonneesInvalides&) {
        return std::nullopt;
    }
    Compteurs compteurs{limites.balises, limites.commandes, limites.segments, limites.pixels};
    Parcours parcours(film, compteurs);
    const Issue issue = parcours.parcourir(l, film.racine, true);
    if (issue == Issue::coupe) return std::nullopt;
    film.finAtteinte = issue == Issue::fin;
    Parcours::ajusterImages(film.racine, nbImages);
    return film;
}

} // namespace brv::flash
