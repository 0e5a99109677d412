/*
 * Decodes a shape into groups, each holding its style tables, the outlines of its fills and the
 * edges of its lines. lireForme reads the header and first styles, then loops over bit-packed
 * records: style changes move the pen or select styles, and edges go through lireBord to the
 * Accumulateur. When new tables arrive, and at the end, the Accumulateur chains each fill's edges
 * with chainerContours and adds a group to the shape. Reads must keep their order, as a skipped
 * field shifts all that follow.
 */
#include "swf/swf_formes.hpp"

#include "swf/swf_bits.hpp"
#include "swf/swf_codes.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace brv::flash {

namespace {} // namespace

// Reads one edge starting at `pos` and leaves `pos` at its end, which is where the next edge
// starts. The caller has already consumed the bit that tells an edge from a style change.
Segment lireBord(LecteurBits& l, Point& pos) {
    Segment s;
    s.depart = pos;
    const bool droit = l.ub(1) != 0;
    // The stored width is two less than the real one, so deltas take 2 to 17 bits.
    const unsigned n = l.ub(4) + 2;
    if (droit) {
        // A set bit means both deltas follow. Otherwise one more bit picks vertical (1) or
        // horizontal (0), and a single delta follows.
        if (l.ub(1) != 0) {
            pos.x = decaler(pos.x, l.sb(n));
            pos.y = decaler(pos.y, l.sb(n));
        } else if (l.ub(1) != 0) {
            pos.y = decaler(pos.y, l.sb(n));
        } else {
            pos.x = decaler(pos.x, l.sb(n));
        }
        s.controle = pos;
    } else {
        s.courbe = true;
        const std::int32_t cx = decaler(pos.x, l.sb(n));
        const std::int32_t cy = decaler(pos.y, l.sb(n));
        s.controle = {cx, cy};
        // The end point is relative to the control point, not to the start: from (100, 100),
        // deltas 20, 0, 0, 20 give control (120, 100) and end (120, 120). The braces guarantee
        // that x is read before y; plain function arguments would not.
        pos = {decaler(cx, l.sb(n)), decaler(cy, l.sb(n))};
    }
    s.arrivee = pos;
    return s;
}

namespace {

// `version` is that of the shape tag, not of the movie; alpha is stored from version 3 on.
Couleur lireCouleur(LecteurBits& l, int version) {
    return version >= 3 ? lireRGBA(l) : lireRGB(l);
}

StyleRemplissage lireStyleRemplissage(LecteurBits& l, int version) {
    StyleRemplissage s;
    using T = TypeStyleRemplissage;
    const auto type = static_cast<T>(l.u8());
    switch (type) {
    case T::Solid:
        s.type = TypeRemplissage::uni;
        s.couleur = lireCouleur(l, version);
        return s;
    case T::LinearGradient:
    case T::RadialGradient:
    case T::FocalRadialGradient: {
        s.type = type == T::LinearGradient   ? TypeRemplissage::degradeLineaire
                 : type == T::RadialGradient ? TypeRemplissage::degradeRadial
                                             : TypeRemplissage::degradeFocal;
        s.matrice = lireMatrice(l);
        // Spread, interpolation and stop count share one byte, so there are at most 15 stops: 0x52
        // means reflect, linear interpolation, 2 stops.
        const unsigned etalement = l.ub(2);
        s.interpolationLineaire = l.ub(2) == 1;
        const unsigned n = l.ub(4);
        s.etalement = etalement == 1   ? Etalement::refleter
                      : etalement == 2 ? Etalement::repeter
                                       : Etalement::prolonger;
        for (unsigned i = 0; i < n; ++i) {
            ArretDegrade a;
            a.position = l.u8();
            a.couleur = lireCouleur(l, version);
            s.arrets.push_back(a);
        }
        if (s.type == TypeRemplissage::degradeFocal) s.foyer = l.fixe8();
        return s;
    }
    case T::RepeatingBitmap:
    case T::ClippedBitmap:
    case T::NonSmoothedRepeatingBitmap:
    case T::NonSmoothedClippedBitmap:
        s.type = TypeRemplissage::image;
        // Only the character id is kept; the bitmap is not looked up here.
        s.image = l.u16();
        s.repete = type == T::RepeatingBitmap || type == T::NonSmoothedRepeatingBitmap;
        s.lisse = type == T::RepeatingBitmap || type == T::ClippedBitmap;
        s.matrice = lireMatrice(l);
        return s;
    default:
        // The length of an unknown fill style is unknown, so nothing after it can be read.
        throw DonneesInvalides("style de remplissage inconnu");
    }
}

std::vector<StyleRemplissage> lireRemplissages(LecteurBits& l, int version) {
    std::size_t n = l.u8();
    // In version 1 a count of 255 is literal; later versions use it to announce a 16-bit count.
    // Line styles below take the long form in every version.
    if (n == 0xFF && version >= 2) n = l.u16();
    std::vector<StyleRemplissage> styles;
    for (std::size_t i = 0; i < n; ++i)
        styles.push_back(lireStyleRemplissage(l, version));
    return styles;
}

Extremite extremite(unsigned v) {
    return v == 1 ? Extremite::aucune : v == 2 ? Extremite::carree : Extremite::ronde;
}

std::vector<StyleLigne> lireLignes(LecteurBits& l, int version) {
    std::size_t n = l.u8();
    if (n == 0xFF) n = l.u16();
    std::vector<StyleLigne> styles;
    for (std::size_t i = 0; i < n; ++i) {
        StyleLigne s;
        s.largeur = l.u16();
        if (version < 4) {
            s.couleur = lireCouleur(l, version);
        } else {
            s.extremite = extremite(l.ub(2));
            const unsigned jointure = l.ub(2);
            const bool avecRemplissage = l.ub(1) != 0;
            const bool sansH = l.ub(1) != 0;
            const bool sansV = l.ub(1) != 0;
            // The discarded fields complete the 16 flag bits; skipping a read would misplace the
            // miter limit and the colour.
            l.ub(1); // pixel hinting
            l.ub(5);
            l.ub(1); // no close
            l.ub(2); // end cap: the start cap is used for both ends
            s.sansMiseAEchelle = sansH && sansV;
            s.sansEchelleH = sansH;
            s.sansEchelleV = sansV;
            s.jointure = jointure == 1   ? Jointure::biseau
                         : jointure == 2 ? Jointure::onglet
                                         : Jointure::ronde;
            if (jointure == 2) s.limiteOnglet = l.fixe8();
            if (avecRemplissage) {
                s.remplissage = lireStyleRemplissage(l, version);
                // Meaningful for a solid fill only; a gradient or bitmap fill leaves the default
                // colour here.
                s.couleur = s.remplissage->couleur;
            } else {
                s.couleur = lireRGBA(l);
            }
        }
        styles.push_back(std::move(s));
    }
    return styles;
}

// Gathers the edges of one style run and, once it ends, chains the fill outlines.
struct Accumulateur {
    GroupeStyles groupe;
    // Edges per fill, at the same index as groupe.remplissages.
    std::vector<std::vector<Segment>> bordsRemplissage;

    void commencer(std::vector<StyleRemplissage> r, std::vector<StyleLigne> li) {
        groupe.remplissages = std::move(r);
        groupe.lignes = std::move(li);
        bordsRemplissage.assign(groupe.remplissages.size(), {});
        groupe.traitsLigne.assign(groupe.lignes.size(), {});
    }

    // fill0 lies on the left of the edge as drawn, fill1 on its right: turning fill0 edges
    // round gives every region a consistently oriented outline.
    void ajouter(const Segment& s, std::uint32_t rempl0, std::uint32_t rempl1, std::uint32_t ligne) {
        // Style numbers start at 1 and 0 means none; a number past the table is ignored. An edge
        // between two fills goes to both lists, reversed for fill0, so each region gets its own
        // copy.
        if (rempl0 != 0 && rempl0 <= bordsRemplissage.size())
            bordsRemplissage[rempl0 - 1].push_back(s.inverse());
        if (rempl1 != 0 && rempl1 <= bordsRemplissage.size()) bordsRemplissage[rempl1 - 1].push_back(s);
        if (ligne != 0 && ligne <= groupe.traitsLigne.size()) groupe.traitsLigne[ligne - 1].push_back(s);
    }

    void terminer(Forme& forme) {
        groupe.contoursRemplissage.clear();
        groupe.contoursRemplissage.reserve(bordsRemplissage.size());
        // A fill without edges still gets an entry, which keeps contoursRemplissage aligned with
        // remplissages.
        for (const auto& bords : bordsRemplissage)
            groupe.contoursRemplissage.push_back(chainerContours(bords));
        forme.groupes.push_back(std::move(groupe));
        // The group was moved from, so it is reset; commencer must run before more edges can be
        // kept.
        groupe = {};
        bordsRemplissage.clear();
    }
};

} // namespace

// Damage in the header or in the first style tables throws to the caller. Once the record loop has
// started, damage only ends the shape, which then has at least one group, possibly empty.
Forme lireForme(LecteurBits& l, int version, std::size_t& segmentsRestants) {
    Forme forme;
    forme.id = l.u16();
    forme.limites = lireRect(l);
    if (version >= 4) {
        lireRect(l); // edge bounds
        const std::uint8_t drapeaux = l.u8();
        forme.enroulementNonNul = (drapeaux & 0x04) != 0;
    }
    Accumulateur acc;
    {
        auto remplissages = lireRemplissages(l, version);
        auto lignes = lireLignes(l, version);
        acc.commencer(std::move(remplissages), std::move(lignes));
    }
    unsigned bitsRemplissage = l.ub(4);
    unsigned bitsLigne = l.ub(4);
    Point pos;
    std::uint32_t rempl0 = 0, rempl1 = 0, ligne = 0;
    try {
        while (true) {
            if (l.ub(1) == 0) {
                const unsigned drapeaux = l.ub(5);
                if (drapeaux == 0) break; // end of shape
                using namespace changementstyle;
                const bool nouveauxStyles = (drapeaux & kNewStyles) != 0;
                if (drapeaux & kMoveTo) {
                    const unsigned n = l.ub(5);
                    // A move is absolute within the shape, not relative to the pen.
                    pos.x = l.sb(n);
                    pos.y = l.sb(n);
                }
                // The selections come before any new tables in the record, so they are read with
                // the old bit widths.
                if (drapeaux & kFillStyle0) rempl0 = l.ub(bitsRemplissage);
                if (drapeaux & kFillStyle1) rempl1 = l.ub(bitsRemplissage);
                if (drapeaux & kLineStyle) ligne = l.ub(bitsLigne);
                if (nouveauxStyles && version >= 2) {
                    acc.terminer(forme);
                    auto remplissages = lireRemplissages(l, version);
                    auto lignes = lireLignes(l, version);
                    acc.commencer(std::move(remplissages), std::move(lignes));
                    bitsRemplissage = l.ub(4);
                    bitsLigne = l.ub(4);
                    // A selection made in this record already refers to the new tables. One that
                    // was not made would point to an unrelated new style, so it is cleared.
                    if (!(drapeaux & kFillStyle0)) rempl0 = 0;
                    if (!(drapeaux & kFillStyle1)) rempl1 = 0;
                    if (!(drapeaux & kLineStyle)) ligne = 0;
                }
                continue;
            }
            // The allowance belongs to the caller and outlasts this shape; once it is spent, the
            // shape ends early with the edges it has.
            if (segmentsRestants == 0) break;
            --segmentsRestants;
            acc.ajouter(lireBord(l, pos), rempl0, rempl1, ligne);
        }
    } catch (const DonneesInvalides&) {
        // A shape whose records stop early keeps the edges read so far.
    }
    acc.terminer(forme);
    return forme;
}

// Places every edge in exactly one contour, following end points to matching start points. For
// edges (10,10)-(0,0), (0,0)-(10,0), (10,0)-(10,10), the first leads to the second, then the
// third, whose end closes the contour.
std::vector<Contour> chainerContours(const std::vector<Segment>& segments) {
    auto cle = [](Point p) {
        // The inner casts stop a negative y from spreading its sign over x: (1, -1) gives
        // 0x00000001FFFFFFFF. Keys serve to group equal points, not to order them geometrically.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
               static_cast<std::uint32_t>(p.y);
    };
    // The edges sorted by start point, then in file order: one sorted array in place of a
    // table of lists, since a shape may chain thousands of small regions.
    std::vector<std::pair<std::uint64_t, std::size_t>> parDepart;
    parDepart.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        parDepart.emplace_back(cle(segments[i].depart), i);
    std::sort(parDepart.begin(), parDepart.end());
    // For the first entry of each start point, the next entry not yet looked at.
    std::vector<std::size_t> curseur(parDepart.size());
    for (std::size_t i = 0; i < curseur.size(); ++i)
        curseur[i] = i;
    std::vector<bool> pris(segments.size(), false);
    // Takes the first unused edge starting at p, in file order.
    auto prendre = [&](Point p) -> std::optional<std::size_t> {
        const std::uint64_t k = cle(p);
        const auto it = std::lower_bound(parDepart.begin(), parDepart.end(), std::pair{k, std::size_t{0}});
        if (it == parDepart.end() || it->first != k) return std::nullopt;
        // Only the cursor of a group's first entry is used. It never moves back, so many edges
        // sharing a start point are not rescanned at each call.
        std::size_t& j = curseur[static_cast<std::size_t>(it - parDepart.begin())];
        while (j < parDepart.size() && parDepart[j].first == k) {
            const std::size_t i = parDepart[j++].second;
            // An edge ahead of the cursor may already have been taken as the start of a contour.
            if (!pris[i]) return i;
        }
        return std::nullopt;
    };

    std::vector<Contour> contours;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (pris[i]) continue;
        pris[i] = true;
        Contour c{segments[i]};
        while (!(c.back().arrivee == c.front().depart)) {
            const auto suivant = prendre(c.back().arrivee);
            // With no edge to continue, the contour is kept open.
            if (!suivant) break;
            pris[*suivant] = true;
            c.push_back(segments[*suivant]);
        }
        contours.push_back(std::move(c));
    }
    return contours;
}

} // namespace brv::flash
