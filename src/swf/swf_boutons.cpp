/*
 * Parses button and morph-shape bodies, and builds the in-between shape of a morph. A button is
 * reduced to one frame of commands, whose colours can be overwritten afterwards by a separate
 * transform. A morph is read into parallel vectors of start and end styles and edges. formeAuRatio
 * depends on that index pairing: it mixes the styles, then the edges, hands each mixed edge to the
 * fills and the line it names, and finally chains the fill edges into contours.
 */
#include "swf/swf_boutons.hpp"

#include "swf/swf_bits.hpp"

#include <algorithm>
#include <cmath>

namespace brv::flash {

// The id and the version 2 header are read outside the try, so a cut there reaches the caller as
// DonneesInvalides. Damage inside the records only ends the list.
Bouton lireBouton(LecteurBits& l, int version) {
    Bouton b;
    b.id = l.u16();
    if (version >= 2) {
        l.u8();  // track as menu
        l.u16(); // offset of the actions
    }
    ImageChronologie image;
    try {
        while (true) {
            const std::uint8_t drapeaux = l.u8();
            if (drapeaux == 0) break;
            Commande c;
            c.caractere = l.u16();
            c.profondeur = l.u16();
            c.matrice = lireMatrice(l);
            if (version >= 2) {
                c.couleurs = lireTransformCouleur(l, true);
                // The flags announce optional fields that must be read even for a record that is
                // not kept, with filters ahead of the blend mode.
                if (drapeaux & 0x10) c.filtres = lireFiltres(l);
                if (drapeaux & 0x20) c.fusion = modeFusion(l.u8());
            }
            // Records without bit 0x01 are still parsed in full, because the next record starts
            // only where this one ends. Storing the command last also means that a record cut
            // midway is dropped whole.
            if (drapeaux & 0x01) image.commandes.push_back(std::move(c));
        }
    } catch (const DonneesInvalides&) {
        // The characters read before the damage still show.
    }
    b.haut.images.push_back(std::move(image));
    return b;
}

// Expects the reader to be past the button id already. The transform is read before the loop, so a
// cut body throws without touching the button; otherwise it replaces any earlier colours rather
// than combining with them.
void appliquerCouleursBouton(LecteurBits& l, Bouton& bouton) {
    const TransformCouleur t = lireTransformCouleur(l, false);
    for (auto& image : bouton.haut.images)
        for (auto& c : image.commandes)
            c.couleurs = t;
}

namespace {

Couleur lireRGBA2(LecteurBits& l) {
    return lireRGBA(l);
}

// Start and end values alternate in the data, so the read order here must not change. The type,
// spread, image id and bitmap flags are stored once and given to both states.
void lireStyleMorphe(LecteurBits& l, StyleRemplissage& debut, StyleRemplissage& fin) {
    const std::uint8_t type = l.u8();
    switch (type) {
    case 0x00:
        debut.type = fin.type = TypeRemplissage::uni;
        debut.couleur = lireRGBA2(l);
        fin.couleur = lireRGBA2(l);
        return;
    case 0x10:
    case 0x12:
    case 0x13: {
        debut.type = fin.type = type == 0x10   ? TypeRemplissage::degradeLineaire
                                : type == 0x12 ? TypeRemplissage::degradeRadial
                                               : TypeRemplissage::degradeFocal;
        debut.matrice = lireMatrice(l);
        fin.matrice = lireMatrice(l);
        const std::uint8_t n = l.u8();
        // One byte packs the spread mode in its top two bits and the stop count in its low four:
        // 0x83 means repeat, with 3 stops.
        const unsigned etalement = n >> 6;
        debut.etalement = fin.etalement = etalement == 1   ? Etalement::refleter
                                          : etalement == 2 ? Etalement::repeter
                                                           : Etalement::prolonger;
        for (unsigned i = 0; i < (n & 0x0Fu); ++i) {
            ArretDegrade a, b;
            a.position = l.u8();
            a.couleur = lireRGBA2(l);
            b.position = l.u8();
            b.couleur = lireRGBA2(l);
            debut.arrets.push_back(a);
            fin.arrets.push_back(b);
        }
        if (type == 0x13) {
            debut.foyer = l.fixe8();
            fin.foyer = l.fixe8();
        }
        return;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        debut.type = fin.type = TypeRemplissage::image;
        debut.image = fin.image = l.u16();
        // Bit 0 clear means tiled and bit 1 clear means smoothed, so 0x41 is smoothed but not
        // repeated, and 0x42 is repeated but not smoothed.
        debut.repete = fin.repete = (type & 0x01) == 0;
        debut.lisse = fin.lisse = (type & 0x02) == 0;
        debut.matrice = lireMatrice(l);
        fin.matrice = lireMatrice(l);
        return;
    default:
        // The length of an unknown style cannot be known, so nothing after it could be located.
        throw DonneesInvalides("style de remplissage inconnu");
    }
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Rounds to nearest, halves away from zero: 10 and 20 at t = 0.25 give 12.5, stored as 13. The
// clamp keeps the narrowing cast within a byte.
std::uint8_t mix8(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(mix(a, b, t)), 0L, 255L));
}

Couleur mixCouleur(Couleur a, Couleur b, double t) {
    return {mix8(a.r, b.r, t), mix8(a.g, b.g, t), mix8(a.b, b.b, t), mix8(a.a, b.a, t)};
}

Matrice mixMatrice(const Matrice& a, const Matrice& b, double t) {
    return {mix(a.a, b.a, t), mix(a.b, b.b, t),   mix(a.c, b.c, t),
            mix(a.d, b.d, t), mix(a.tx, b.tx, t), mix(a.ty, b.ty, t)};
}

// Starts from a copy of a, so whatever is not mixed below (type, image, spread, tiling, smoothing)
// comes from the start state. Stops are mixed up to the shorter list.
StyleRemplissage mixStyle(const StyleRemplissage& a, const StyleRemplissage& b, double t) {
    StyleRemplissage s = a;
    s.couleur = mixCouleur(a.couleur, b.couleur, t);
    s.matrice = mixMatrice(a.matrice, b.matrice, t);
    s.foyer = mix(a.foyer, b.foyer, t);
    for (std::size_t i = 0; i < s.arrets.size() && i < b.arrets.size(); ++i) {
        s.arrets[i].position = mix8(a.arrets[i].position, b.arrets[i].position, t);
        s.arrets[i].couleur = mixCouleur(a.arrets[i].couleur, b.arrets[i].couleur, t);
    }
    return s;
}

std::int32_t mixCoord(std::int32_t a, std::int32_t b, double t) {
    return static_cast<std::int32_t>(std::lround(mix(a, b, t)));
}

Point mixPoint(Point a, Point b, double t) {
    return {mixCoord(a.x, b.x, t), mixCoord(a.y, b.y, t)};
}

// A straight edge paired with a curve bends through its middle.
Segment enCourbe(Segment s) {
    if (!s.courbe) {
        // A quadratic curve whose control point is the midpoint traces the same straight line:
        // (0,0) to (100,40) gets (50,20). The sum is widened to 64 bits because two 32-bit
        // coordinates can overflow.
        s.controle = {static_cast<std::int32_t>((static_cast<std::int64_t>(s.depart.x) + s.arrivee.x) / 2),
                      static_cast<std::int32_t>((static_cast<std::int64_t>(s.depart.y) + s.arrivee.y) / 2)};
        s.courbe = true;
    }
    return s;
}

// One line style of a morph shape: its start and end states.
void lireLigneMorphe(LecteurBits& l, int version, StyleLigne& a, StyleLigne& b) {
    a.largeur = l.u16();
    b.largeur = l.u16();
    if (version >= 2) {
        const unsigned extremite = l.ub(2);
        const unsigned jointure = l.ub(2);
        const bool avecRemplissage = l.ub(1) != 0;
        const bool sansH = l.ub(1) != 0, sansV = l.ub(1) != 0;
        // These four reads only complete the flags: 2+2+1+1+1 bits above and 1+5+1+2 here make 16,
        // so what follows starts on a whole byte.
        l.ub(1);
        l.ub(5);
        l.ub(1);
        l.ub(2);
        a.extremite = b.extremite = extremite == 1   ? Extremite::aucune
                                    : extremite == 2 ? Extremite::carree
                                                     : Extremite::ronde;
        a.jointure = b.jointure = jointure == 1   ? Jointure::biseau
                                  : jointure == 2 ? Jointure::onglet
                                                  : Jointure::ronde;
        a.sansMiseAEchelle = b.sansMiseAEchelle = sansH && sansV;
        a.sansEchelleH = b.sansEchelleH = sansH;
        a.sansEchelleV = b.sansEchelleV = sansV;
        // The limit is present in the data only for this join type; reading it for another would
        // shift the fill or colours that follow.
        if (jointure == 2) a.limiteOnglet = b.limiteOnglet = l.fixe8();
        if (avecRemplissage) {
            StyleRemplissage ra, rb;
            lireStyleMorphe(l, ra, rb);
            // A filled line stores no colours of its own. A solid fill passes its colour on here;
            // for a gradient or bitmap this copies the default colour, and the fill itself carries
            // the paint.
            a.couleur = ra.couleur;
            b.couleur = rb.couleur;
            a.remplissage = std::move(ra);
            b.remplissage = std::move(rb);
        } else {
            a.couleur = lireRGBA2(l);
            b.couleur = lireRGBA2(l);
        }
    } else {
        a.couleur = lireRGBA2(l);
        b.couleur = lireRGBA2(l);
    }
}

} // namespace

MorpheForme lireMorphe(LecteurBits& l, int version, std::size_t& segmentsRestants) {
    MorpheForme m;
    m.id = l.u16();
    m.limitesDebut = lireRect(l);
    m.limitesFin = lireRect(l);
    if (version >= 2) {
        // Version 2 puts two more rectangles and a byte before the offset; they are read only to
        // move past them.
        lireRect(l);
        lireRect(l);
        l.u8();
    }
    const std::size_t decalage = l.u32();
    // The offset counts from the byte just after its own field, so this view must be taken before
    // anything else is read. The check below is needed because subspan does not test its bounds.
    const auto apresDecalage = l.reste();
    if (decalage > apresDecalage.size()) throw DonneesInvalides();
    std::size_t n = l.u8();
    // A count byte of 0xFF means that the real count follows in 16 bits; the line styles below use
    // the same escape.
    if (n == 0xFF) n = l.u16();
    for (std::size_t i = 0; i < n; ++i) {
        StyleRemplissage a, b;
        lireStyleMorphe(l, a, b);
        m.remplissagesDebut.push_back(std::move(a));
        m.remplissagesFin.push_back(std::move(b));
    }
    n = l.u8();
    if (n == 0xFF) n = l.u16();
    for (std::size_t i = 0; i < n; ++i) {
        StyleLigne a, b;
        lireLigneMorphe(l, version, a, b);
        m.lignesDebut.push_back(std::move(a));
        m.lignesFin.push_back(std::move(b));
    }
    m.bordsDebut = lireBords(l, segmentsRestants);
    // The end edges are found through the offset, with a reader of their own, rather than from
    // where the start edges stopped. Both lists draw on the same segment budget.
    LecteurBits fin(apresDecalage.subspan(decalage));
    // Only the geometry is kept: the fill and line numbers used later are those of the start
    // edges.
    for (const auto& b : lireBords(fin, segmentsRestants))
        m.bordsFin.push_back(b.segment);
    return m;
}

Forme formeAuRatio(const MorpheForme& m, std::uint16_t ratio) {
    // Ratio 0 gives t = 0 and the start shape, 65535 gives t = 1 and the end shape.
    const double t = ratio / 65535.0;
    Forme f;
    f.id = m.id;
    f.limites = {mixCoord(m.limitesDebut.xMin, m.limitesFin.xMin, t),
                 mixCoord(m.limitesDebut.xMax, m.limitesFin.xMax, t),
                 mixCoord(m.limitesDebut.yMin, m.limitesFin.yMin, t),
                 mixCoord(m.limitesDebut.yMax, m.limitesFin.yMax, t)};
    GroupeStyles g;
    // Indexing the end styles with the start count relies on lireMorphe adding both states of a
    // style together; the line loop below relies on it too.
    for (std::size_t i = 0; i < m.remplissagesDebut.size(); ++i)
        g.remplissages.push_back(mixStyle(m.remplissagesDebut[i], m.remplissagesFin[i], t));
    for (std::size_t i = 0; i < m.lignesDebut.size(); ++i) {
        StyleLigne s = m.lignesDebut[i];
        const StyleLigne& b = m.lignesFin[i];
        s.largeur = static_cast<std::uint16_t>(std::lround(mix(s.largeur, b.largeur, t)));
        s.couleur = mixCouleur(s.couleur, b.couleur, t);
        if (s.remplissage && b.remplissage) s.remplissage = mixStyle(*s.remplissage, *b.remplissage, t);
        g.lignes.push_back(std::move(s));
    }
    std::vector<std::vector<Segment>> bords(g.remplissages.size());
    g.traitsLigne.assign(g.lignes.size(), {});
    for (std::size_t i = 0; i < m.bordsDebut.size(); ++i) {
        const BordStyle& b = m.bordsDebut[i];
        Segment s = b.segment;
        // When the end list is shorter, the surplus start edges stay where they are; surplus end
        // edges are ignored.
        if (i < m.bordsFin.size()) {
            Segment a = s, e = m.bordsFin[i];
            // A line and a curve cannot be mixed point by point until both have a control point,
            // so both are made curves first.
            if (a.courbe != e.courbe) {
                a = enCourbe(a);
                e = enCourbe(e);
            }
            s = {mixPoint(a.depart, e.depart, t), mixPoint(a.controle, e.controle, t),
                 mixPoint(a.arrivee, e.arrivee, t), a.courbe};
        }
        // Style numbers start at 1, with 0 for none, and numbers past the list are ignored. An
        // edge with rempl0 = 2 and rempl1 = 1 goes reversed into bords[1] and as it stands into
        // bords[0], because the two fills lie on opposite sides of it.
        if (b.rempl0 != 0 && b.rempl0 <= bords.size()) bords[b.rempl0 - 1].push_back(s.inverse());
        if (b.rempl1 != 0 && b.rempl1 <= bords.size()) bords[b.rempl1 - 1].push_back(s);
        if (b.ligne != 0 && b.ligne <= g.traitsLigne.size()) g.traitsLigne[b.ligne - 1].push_back(s);
    }
    // One entry is added per fill, even if it has no edges, so contour lists and fills keep the
    // same index.
    for (const auto& b : bords)
        g.contoursRemplissage.push_back(chainerContours(b));
    f.groupes.push_back(std::move(g));
    return f;
}

} // namespace brv::flash
