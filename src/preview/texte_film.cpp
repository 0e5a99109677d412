#include "preview/texte_film.hpp"

#include "preview/matrice_twips.hpp"
#include "preview/peinture_unie.hpp"

#include "preview/remplissage_sans_lissage.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace brv {

namespace {

// Edit texts keep a 2-pixel gutter inside their bounds.
constexpr double kGouttiere = 40;
// Characters of one edit text laid out at most: a field shows far fewer, and a hostile one
// must not cost a paint more than that.
constexpr qsizetype kCaracteresMax = 20'000;

QPainterPath cheminGlyphe(const flash::Glyphe& g) {
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    for (const auto& contour : g.contours) {
        if (contour.empty()) continue;
        chemin.moveTo(contour.front().depart.x, contour.front().depart.y);
        for (const auto& s : contour) {
            if (s.courbe)
                chemin.quadTo(s.controle.x, s.controle.y, s.arrivee.x, s.arrivee.y);
            else
                chemin.lineTo(s.arrivee.x, s.arrivee.y);
        }
        chemin.closeSubpath();
    }
    return chemin;
}

bool memeNom(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

TextesFilm::TextesFilm(const flash::Bibliotheque& caracteres) : caracteres_(caracteres) {
    caracteres.pourChaque<flash::Police>([this](std::uint16_t id, const flash::Police& police) {
        auto& chemins = glyphes_[id];
        for (const auto& g : police.glyphes)
            chemins.push_back(cheminGlyphe(g));
    });
}

bool TextesFilm::possede(std::uint16_t id) const {
    return caracteres_.trouver<flash::TexteStatique>(id) != nullptr ||
           caracteres_.trouver<flash::TexteEdition>(id) != nullptr;
}

QFont TextesFilm::policeSysteme(const flash::FormatTexte& f) {
    QFont q;
    const QString nom = QString::fromStdString(f.police);
    // The player's own names, and a family the system lacks, take the default faces, the same
    // on every station rather than whatever fontconfig would offer in their place: Noto Sans
    // (fonts-noto-core), the reference player's own default face, then DejaVu Serif and Sans
    // Mono (fonts-dejavu-core) for names that ask for those.
    const bool serif = nom == "_serif" || nom.contains("Times", Qt::CaseInsensitive) ||
                       nom.contains("Georgia", Qt::CaseInsensitive);
    const bool chasseFixe = nom == "_typewriter" || nom.contains("Courier", Qt::CaseInsensitive);
    const bool nomDuLecteur = nom.isEmpty() || nom == "_sans" || nom == "_serif" || nom == "_typewriter";
    if (!nomDuLecteur && QFontDatabase::hasFamily(nom)) {
        q.setFamily(nom);
    } else {
        if (serif)
            q.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
        else if (chasseFixe)
            q.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        else
            q.setFamilies(
                {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    }
    q.setStyleHint(serif ? QFont::Serif : chasseFixe ? QFont::TypeWriter : QFont::SansSerif);
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.taille))));
    q.setBold(f.gras);
    q.setItalic(f.italique);
    q.setUnderline(f.souligne);
    return q;
}

QPainterPath TextesFilm::cheminStatique(const flash::TexteStatique& t, const flash::LigneTexte& l) const {
    (void)t;
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    const auto* police = caracteres_.trouver<flash::Police>(l.police);
    const auto glyphes = glyphes_.find(l.police);
    if (police == nullptr || glyphes == glyphes_.end()) return chemin;
    const double e = l.hauteur / police->unitesParEm;
    for (const auto& pos : l.glyphes) {
        if (pos.glyphe >= glyphes->second.size()) continue;
        const QTransform g(e, 0, 0, e, pos.x, l.y);
        chemin.addPath(g.map(glyphes->second[pos.glyphe]));
    }
    return chemin;
}

std::size_t TextesFilm::dessiner(QPainter& p, const Rasteriseur& r, std::uint16_t id, const QTransform& t,
                                 const flash::TransformCouleur& c) const {
    if (const auto* e = caracteres_.trouver<flash::TexteEdition>(id)) return dessinerEdition(p, r, *e, t, c);
    const auto* it = caracteres_.trouver<flash::TexteStatique>(id);
    if (it == nullptr) return 0;
    const auto& texte = *it;
    const QTransform m = composerEnTwips(t, texte.matrice, r.poussee());
    std::size_t cout = 0;
    for (const auto& ligne : texte.lignes)
        cout += r.remplirGlyphes(p, runStatique(ligne, m, qcouleur(ligne.couleur, c)));
    return cout;
}

RunGlyphes TextesFilm::runStatique(const flash::LigneTexte& l, const QTransform& m,
                                   const QColor& couleur) const {
    RunGlyphes run{m, couleur, {}, {}};
    const auto* police = caracteres_.trouver<flash::Police>(l.police);
    const auto glyphes = glyphes_.find(l.police);
    if (police == nullptr || glyphes == glyphes_.end()) return run;
    const double e = l.hauteur / police->unitesParEm;
    for (const auto& pos : l.glyphes) {
        if (pos.glyphe >= glyphes->second.size()) continue;
        run.glyphes.push_back({&glyphes->second[pos.glyphe], e, static_cast<double>(pos.x),
                               static_cast<double>(l.y),
                               [this, id = l.police, g = pos.glyphe]() -> const std::vector<Polygone>& {
                                   return polygonesGlyphe(id, g);
                               }});
    }
    return run;
}

const std::vector<Polygone>& TextesFilm::polygonesGlyphe(std::uint16_t police, std::uint32_t glyphe) const {
    const std::uint64_t cle = (std::uint64_t{police} << 32) | glyphe;
    if (const auto it = polygonesGlyphes_.find(cle); it != polygonesGlyphes_.end()) return it->second;
    return polygonesGlyphes_.emplace(cle, aplatirCommeLeLecteur(glyphes_.at(police)[glyphe], 20))
        .first->second;
}

QPainterPath TextesFilm::silhouette(std::uint16_t id) const {
    QPainterPath chemin;
    if (const auto* e = caracteres_.trouver<flash::TexteEdition>(id)) {
        const auto& r = e->limites;
        chemin.addRect(r.xMin, r.yMin, r.largeur(), r.hauteur());
        return chemin;
    }
    const auto* it = caracteres_.trouver<flash::TexteStatique>(id);
    if (it == nullptr) return chemin;
    const auto& m = it->matrice;
    const QTransform q(m.a, m.b, m.c, m.d, m.tx, m.ty);
    for (const auto& ligne : it->lignes)
        chemin.addPath(q.map(cheminStatique(*it, ligne)));
    return chemin;
}

const flash::Police* TextesFilm::policeNommee(const std::string& nom, bool gras, bool italique) const {
    const flash::Police* exacte = nullptr;
    const flash::Police* proche = nullptr;
    caracteres_.pourChaque<flash::Police>([&](std::uint16_t, const flash::Police& police) {
        if (exacte != nullptr || police.glyphes.empty() || !memeNom(police.nom, nom)) return;
        if (police.gras == gras && police.italique == italique) exacte = &police;
        proche = &police;
    });
    return exacte != nullptr ? exacte : proche;
}

const flash::Police* TextesFilm::policeDessinee(const flash::TexteEdition& t,
                                                const flash::FormatTexte& f) const {
    // Embedded outlines are used only when the field asks for them; otherwise a system font.
    if (!t.contoursPolice) return nullptr;
    if (t.police) {
        const auto* it = caracteres_.trouver<flash::Police>(*t.police);
        if (it != nullptr && !it->glyphes.empty() && memeNom(it->nom, f.police) && it->gras == f.gras &&
            it->italique == f.italique)
            return it;
    }
    return policeNommee(f.police, f.gras, f.italique);
}

TextesFilm::Face TextesFilm::face(const flash::TexteEdition& t, const flash::FormatTexte& f) const {
    if (const flash::Police* police = policeDessinee(t, f)) return {police, nullptr};
    return {nullptr, &policeAppareil(f)};
}

const PoliceAppareil& TextesFilm::policeAppareil(const flash::FormatTexte& f) const {
    // Asked for every word at every paint: found by the name the movie gives, the system's font
    // being resolved once for each name.
    const std::string nom = f.police + (f.gras ? "|g" : "|") + (f.italique ? "i" : "");
    if (const auto it = policesParNom_.find(nom); it != policesParNom_.end()) return *it->second;
    const QFont q = policeSysteme(f);
    const QString cle = q.family() + QLatin1Char(',') + q.families().join(QLatin1Char(',')) +
                        QLatin1Char('|') + QString::number(int{f.gras}) + QString::number(int{f.italique});
    auto& police = policesAppareil_[cle];
    if (!police) police = std::make_unique<PoliceAppareil>(q);
    policesParNom_.emplace(nom, police.get());
    return *police;
}

double TextesFilm::avance(const Face& face, QChar c, const flash::FormatTexte& f) const {
    if (face.appareil != nullptr) {
        // A device glyph's advance is cut to whole twips, then rounded to the pixel.
        const PoliceAppareil::Glyphe* g = face.appareil->glyphe(c.unicode());
        if (g == nullptr) return 0;
        const float twips = std::trunc(static_cast<float>(g->avance) *
                                       static_cast<float>(f.taille / face.appareil->unitesParEm()));
        return std::round(twips / 20.0) * 20.0;
    }
    const flash::Police* police = face.embarquee;
    const flash::Glyphe* g = police != nullptr ? police->glyphePour(c.unicode()) : nullptr;
    if (g != nullptr && police->avecDisposition)
        return std::trunc(static_cast<float>(g->avance) * static_cast<float>(f.taille / police->unitesParEm));
    return std::trunc(c == ' ' ? f.taille / 4 : f.taille / 2);
}

double TextesFilm::largeur(const QString& s, const flash::FormatTexte& f, const Face& face) const {
    double l = 0;
    for (const QChar ch : s)
        l += avance(face, ch, f);
    return l;
}

std::pair<double, double> TextesFilm::hauteurs(const Face& face, const flash::FormatTexte& f) const {
    double asc = 0, desc = 0, em = 0;
    if (face.embarquee != nullptr && face.embarquee->avecDisposition) {
        asc = face.embarquee->ascendante;
        desc = face.embarquee->descendante;
        em = face.embarquee->unitesParEm;
    } else {
        // Embedded glyphs without a layout tell no heights: the system font's stand in.
        const PoliceAppareil& police = face.appareil != nullptr ? *face.appareil : policeAppareil(f);
        asc = police.ascendante();
        desc = police.descendante();
        em = police.unitesParEm();
    }
    const float e = static_cast<float>(f.taille / em);
    return {std::trunc(static_cast<float>(asc) * e), std::trunc(static_cast<float>(desc) * e)};
}

std::vector<flash::Paragraphe> TextesFilm::paragraphes(const flash::TexteEdition& t,
                                                       flash::FormatTexte& base) const {
    base.taille = t.hauteur;
    base.couleur = t.couleur;
    if (t.police) {
        if (const auto* it = caracteres_.trouver<flash::Police>(*t.police)) {
            base.police = it->nom;
            base.gras = it->gras;
            base.italique = it->italique;
        }
    }
    std::string source = t.texte;
    auto paragraphes = t.html ? flash::lireHtml(source, base, t.alignement)
                              : flash::lireTexteSimple(source, base, t.alignement);
    if (!t.multiligne && paragraphes.size() > 1) {
        // A single-line field runs its lines together.
        for (std::size_t i = 1; i < paragraphes.size(); ++i)
            for (auto& m : paragraphes[i].morceaux)
                paragraphes[0].morceaux.push_back(std::move(m));
        paragraphes.resize(1);
    }
    return paragraphes;
}

std::vector<TextesFilm::Mot> TextesFilm::mots(const flash::TexteEdition& t, const flash::Paragraphe& par,
                                              qsizetype& caracteres) const {
    std::vector<Mot> mots;
    for (const auto& m : par.morceaux) {
        QString s = QString::fromStdString(m.texte).left(std::max<qsizetype>(0, kCaracteresMax - caracteres));
        caracteres += s.size() + 1;
        if (t.motDePasse) s.fill('*');
        const Face fm = face(t, m.format);
        qsizetype i = 0;
        while (i < s.size()) {
            qsizetype j = i;
            while (j < s.size() && s[j] != ' ')
                ++j;
            while (j < s.size() && s[j] == ' ')
                ++j;
            const QString mot = s.mid(i, j - i);
            mots.push_back({mot, m.format, largeur(mot, m.format, fm)});
            i = j;
        }
    }
    return mots;
}

TextesFilm::Ligne TextesFilm::couper(const flash::TexteEdition& t, const std::vector<Mot>& mots,
                                     std::size_t& i, double x, double disponible) const {
    Ligne ligne;
    const std::size_t debut = i;
    for (; i < mots.size(); ++i) {
        // A word's trailing spaces may hang past the right edge.
        if (t.retourLigne && t.multiligne && i > debut &&
            x + largeur(mots[i].texte.trimmed(), mots[i].format, face(t, mots[i].format)) > disponible)
            break;
        ligne.pieces.push_back({mots[i].texte, mots[i].format, x});
        x += mots[i].l;
    }
    return ligne;
}

void TextesFilm::placer(const flash::TexteEdition& t, const flash::FormatTexte& vide,
                        flash::Alignement alignement, double gauche, double disponible, double& y,
                        Ligne& ligne) const {
    double asc = 0, desc = 0;
    if (ligne.pieces.empty()) std::tie(asc, desc) = hauteurs(face(t, vide), vide);
    for (const auto& piece : ligne.pieces) {
        const auto [a, d] = hauteurs(face(t, piece.format), piece.format);
        asc = std::max(asc, a);
        desc = std::max(desc, d);
    }
    // Trailing spaces do not count when the line is placed.
    double largeurLigne = 0;
    for (const auto& piece : ligne.pieces)
        largeurLigne = std::max(
            largeurLigne, piece.x + largeur(piece.texte.trimmed(), piece.format, face(t, piece.format)));
    double decalage = 0;
    if (alignement == flash::Alignement::droite) decalage = disponible - largeurLigne;
    if (alignement == flash::Alignement::centre) decalage = std::trunc((disponible - largeurLigne) / 2);
    for (auto& piece : ligne.pieces)
        piece.x += gauche + decalage;
    ligne.ligneBase = y + asc;
    y += asc + desc + t.interligne;
}

std::vector<TextesFilm::Ligne> TextesFilm::disposer(const flash::TexteEdition& t) const {
    flash::FormatTexte base;
    const auto pars = paragraphes(t, base);
    const double gauche = t.limites.xMin + kGouttiere + t.margeGauche;
    const double droite = t.limites.xMax - kGouttiere - t.margeDroite;
    const double disponible = std::max(0.0, droite - gauche);
    std::vector<Ligne> lignes;
    double y = t.limites.yMin + kGouttiere;
    qsizetype caracteres = 0;
    for (const auto& par : pars) {
        if (caracteres > kCaracteresMax) break;
        // Words, each with the spaces after it, in the format of their run.
        const std::vector<Mot> ms = mots(t, par, caracteres);
        const flash::FormatTexte& vide = par.morceaux.empty() ? base : par.morceaux.front().format;
        std::size_t i = 0;
        do {
            // Only the first line of a paragraph is indented.
            Ligne ligne = couper(t, ms, i, i == 0 ? t.retrait : 0, disponible);
            placer(t, vide, par.alignement, gauche, disponible, y, ligne);
            lignes.push_back(std::move(ligne));
        } while (i < ms.size());
        if (y > t.limites.yMax + 2 * t.hauteur) break; // lines far below the field are not seen
    }
    return lignes;
}

std::size_t TextesFilm::dessinerEdition(QPainter& p, const Rasteriseur& r, const flash::TexteEdition& t,
                                        const QTransform& tr, const flash::TransformCouleur& c) const {
    p.setTransform(tr);
    const QRectF cadre(t.limites.xMin, t.limites.yMin, t.limites.largeur(), t.limites.hauteur());
    if (t.bordure) {
        p.setPen(Qt::NoPen);
        p.setBrush(qcouleur({255, 255, 255, 255}, c));
        p.drawRect(cadre);
        QPen plume(qcouleur({0, 0, 0, 255}, c));
        plume.setCosmetic(true);
        p.setPen(plume);
        p.setBrush(Qt::NoBrush);
        if (tr.type() <= QTransform::TxScale) {
            // The one-pixel border runs through the pixels the bounds start in, so the right
            // and bottom lines lie just outside the bounds (a field of 5 pixels is 6 wide); it is
            // drawn as a line round the field that leaves its closing corner, bottom right, out.
            const QRectF d = tr.mapRect(cadre);
            const int x0 = static_cast<int>(std::lround(d.left())),
                      y0 = static_cast<int>(std::lround(d.top()));
            const int x1 = static_cast<int>(std::lround(d.right())),
                      y1 = static_cast<int>(std::lround(d.bottom()));
            p.setTransform(QTransform());
            p.setPen(Qt::NoPen);
            p.setBrush(plume.color());
            p.drawRect(QRect(x0, y0, x1 - x0 + 1, 1));
            p.drawRect(QRect(x0, y0, 1, y1 - y0 + 1));
            p.drawRect(QRect(x1, y0, 1, y1 - y0));
            p.drawRect(QRect(x0, y1, x1 - x0, 1));
            p.setBrush(Qt::NoBrush);
            p.setTransform(tr);
        } else {
            p.drawRect(cadre);
        }
    }
    p.save();
    p.setClipRect(cadre, Qt::IntersectClip);
    std::size_t cout = 0;
    for (const auto& ligne : disposer(t))
        for (const auto& piece : ligne.pieces)
            cout += r.remplirGlyphes(p, runPiece(piece, face(t, piece.format), ligne.ligneBase, tr,
                                                 qcouleur(piece.format.couleur, c)));
    p.restore();
    return cout;
}

// Each glyph is placed at whole twips on the baseline, its em scaled to the run's size.
RunGlyphes TextesFilm::runPiece(const Piece& piece, const Face& face, double ligneBase, const QTransform& tr,
                                const QColor& couleur) const {
    const double em = face.appareil != nullptr ? face.appareil->unitesParEm() : face.embarquee->unitesParEm;
    const double e = piece.format.taille / em;
    RunGlyphes run{tr, couleur, {}, {}};
    double x = piece.x;
    for (const QChar ch : piece.texte) {
        RunGlyphes::Glyphe glyphe{nullptr, e, x, ligneBase, {}};
        if (face.appareil != nullptr) {
            if (const PoliceAppareil::Glyphe* g = face.appareil->glyphe(ch.unicode())) {
                glyphe.contour = &g->contour;
                glyphe.polygones = [appareil = face.appareil,
                                    u = ch.unicode()]() -> const std::vector<Polygone>& {
                    return appareil->polygones(u);
                };
            }
        } else if (const flash::Glyphe* g = face.embarquee->glyphePour(ch.unicode())) {
            const auto indice = static_cast<std::uint32_t>(g - face.embarquee->glyphes.data());
            glyphe.contour = &glyphes_.at(face.embarquee->id)[indice];
            glyphe.polygones = [this, id = face.embarquee->id, indice]() -> const std::vector<Polygone>& {
                return polygonesGlyphe(id, indice);
            };
        }
        if (glyphe.contour != nullptr && !glyphe.contour->isEmpty()) run.glyphes.push_back(std::move(glyphe));
        x += avance(face, ch, piece.format);
    }
    if (piece.format.souligne) run.autres.addRect(piece.x, ligneBase + 20, x - piece.x, 20);
    return run;
}

} // namespace brv
