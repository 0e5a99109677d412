#include "preview/disposition_texte.hpp"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace brv {

namespace {

// Edit texts keep a 2-pixel gutter inside their bounds.
constexpr double kGouttiere = 40;
// Tab stops, every this many twips from a line's start when the field sets none.
constexpr double kTabulation = 640;
// A list item's lines start this far right of their margin, its bullet halfway there.
constexpr double kRetraitListe = 720;
// Characters of one edit text laid out at most: a field shows far fewer, and a hostile one
// must not cost a paint more than that.
constexpr qsizetype kCaracteresMax = 20'000;

// Where words may break: at spaces and tabs (and after hyphens).
bool blanc(QChar c) {
    return c == ' ' || c == '\t';
}

// A character's advance from `x`: a tab goes on to the next tab stop.
double avanceDepuis(const DispositionTexte::Glyphe& g, double x) {
    if (g.caractere != '\t') return g.avance;
    return (std::floor(x / kTabulation) + 1) * kTabulation - x;
}

} // namespace

DispositionTexte::DispositionTexte(const flash::Bibliotheque& caracteres) : caracteres_(caracteres) {
    std::vector<std::pair<std::uint16_t, const flash::Police*>> polices;
    caracteres.pourChaque<flash::Police>([&](std::uint16_t id, const flash::Police& police) {
        if (!police.glyphes.empty()) polices.emplace_back(id, &police);
    });
    std::sort(polices.begin(), polices.end());
    for (const auto& [id, police] : polices)
        parNom_[QString::fromStdString(police->nom).toCaseFolded()].push_back(police);
}

QFont DispositionTexte::policeSysteme(const flash::FormatTexte& f) {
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

const DispositionTexte::Face& DispositionTexte::face(const flash::TexteEdition& t,
                                                     const flash::FormatTexte& f) const {
    // Asked for every run at every paint: resolved once for each name, style and field font.
    const std::string cle = std::string(t.contoursPolice ? "c" : "a") +
                            (t.police ? std::to_string(*t.police) : "") + '|' + (f.gras ? 'g' : '-') +
                            (f.italique ? 'i' : '-') + f.police;
    if (const auto it = faces_.find(cle); it != faces_.end()) return it->second;
    Face r;
    // Embedded outlines are used only when the field asks for them; otherwise a system font.
    if (t.contoursPolice) {
        const flash::Police* propre = t.police ? caracteres_.trouver<flash::Police>(*t.police) : nullptr;
        static const std::vector<const flash::Police*> aucune;
        const auto it = parNom_.find(QString::fromStdString(f.police).toCaseFolded());
        const auto& nommees = it != parNom_.end() ? it->second : aucune;
        for (const flash::Police* p : nommees)
            if (p->gras == f.gras && p->italique == f.italique) r.embarquees.push_back(p);
        // The field's own font comes first among the faces of its name and style, then those
        // that give advances (a face made for static texts alone has none).
        const auto rang = [propre](const flash::Police* p) {
            return std::pair(p != propre, !p->avecDisposition);
        };
        std::stable_sort(
            r.embarquees.begin(), r.embarquees.end(),
            [&rang](const flash::Police* a, const flash::Police* b) { return rang(a) < rang(b); });
        if (r.embarquees.empty() && !nommees.empty()) {
            // Without a face of that style, the name's plain face, else its first one.
            const auto simple = std::find_if(nommees.begin(), nommees.end(),
                                             [](const flash::Police* p) { return !p->gras && !p->italique; });
            r.embarquees.push_back(simple != nommees.end() ? *simple : nommees.front());
        }
    }
    if (r.embarquees.empty()) r.appareil = &policeAppareil(f);
    return faces_.emplace(cle, std::move(r)).first->second;
}

const PoliceAppareil& DispositionTexte::policeAppareil(const flash::FormatTexte& f) const {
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

DispositionTexte::Glyphe DispositionTexte::glyphe(const Face& face, QChar c,
                                                  const flash::FormatTexte& f) const {
    Glyphe g;
    g.caractere = c.unicode();
    if (face.appareil != nullptr) {
        // A device glyph's advance is cut to whole twips, then rounded to the pixel.
        if (const PoliceAppareil::Glyphe* ga = face.appareil->glyphe(c.unicode())) {
            g.appareil = ga;
            const float twips = std::trunc(static_cast<float>(ga->avance) *
                                           static_cast<float>(f.taille / face.appareil->unitesParEm()));
            g.avance = std::round(twips / 20.0) * 20.0;
        }
    } else {
        // A character is drawn from the first face that holds it; one that none holds takes no
        // room, and the characters after it close up.
        for (const flash::Police* police : face.embarquees) {
            const flash::Glyphe* ge = police->glyphePour(c.unicode());
            if (ge == nullptr) continue;
            g.embarquee = police;
            g.indice = static_cast<std::uint32_t>(ge - police->glyphes.data());
            g.avance = police->avecDisposition
                           ? std::trunc(static_cast<float>(ge->avance) *
                                        static_cast<float>(f.taille / police->unitesParEm))
                           : std::trunc(c == ' ' ? f.taille / 4 : f.taille / 2);
            break;
        }
    }
    if (g.dessine()) g.avance += f.espacement;
    return g;
}

std::pair<double, double> DispositionTexte::hauteurs(const Face& face, const flash::FormatTexte& f) const {
    double asc = 0, desc = 0, em = 0;
    const flash::Police* premiere = face.embarquees.empty() ? nullptr : face.embarquees.front();
    if (premiere != nullptr && premiere->avecDisposition) {
        asc = premiere->ascendante;
        desc = premiere->descendante;
        em = premiere->unitesParEm;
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

std::vector<flash::Paragraphe> DispositionTexte::paragraphes(const flash::TexteEdition& t,
                                                             flash::FormatTexte& base) const {
    base.taille = t.hauteur;
    base.couleur = t.couleur;
    if (t.police) {
        if (const auto* it = caracteres_.trouver<flash::Police>(*t.police)) {
            base.police = it->nom;
            // HTML says which of its runs are bold or italic: the field's own font, chosen by the
            // authoring tool from its first character, gives only its name.
            base.gras = !t.html && it->gras;
            base.italique = !t.html && it->italique;
        }
    }
    flash::FormatParagraphe disposition;
    disposition.margeGauche = t.margeGauche;
    disposition.margeDroite = t.margeDroite;
    disposition.retrait = t.retrait;
    disposition.interligne = t.interligne;
    // A single-line field keeps the line breaks of its text: only typing cannot add one.
    return t.html ? flash::lireHtml(t.texte, base, t.alignement, disposition)
                  : flash::lireTexteSimple(t.texte, base, t.alignement, disposition);
}

void DispositionTexte::ligne(const flash::TexteEdition& t, const flash::Paragraphe& par,
                             const std::vector<Caractere>& cs, std::size_t debut, std::size_t fin,
                             bool derniere, double gauche, double retrait, double disponible,
                             const flash::FormatTexte& vide, double& y, std::vector<Ligne>& lignes) const {
    Ligne l;
    double x = retrait;
    // A line is placed by its whole width, the spaces it ends with included; the spaces between
    // its words may stretch.
    std::size_t espacesInterieurs = 0, espacesVus = 0;
    for (std::size_t i = debut; i < fin; ++i) {
        const Caractere& c = cs[i];
        if (l.pieces.empty() || l.pieces.back().format != *c.format ||
            c.face->appareil != l.pieces.back().appareil) {
            Piece p;
            p.format = *c.format;
            p.x = x;
            p.appareil = c.face->appareil;
            l.pieces.push_back(std::move(p));
        }
        Piece& p = l.pieces.back();
        Glyphe g = c.glyphe;
        g.x = x;
        g.avance = avanceDepuis(g, x);
        p.texte += c.c;
        p.glyphes.push_back(g);
        x += g.avance;
        p.fin = x;
        if (c.c == ' ')
            ++espacesVus;
        else
            espacesInterieurs = espacesVus;
    }
    const double largeurLigne = x;
    double asc = 0, desc = 0;
    if (l.pieces.empty()) std::tie(asc, desc) = hauteurs(face(t, vide), vide);
    for (const auto& piece : l.pieces) {
        const auto [a, d] = hauteurs(face(t, piece.format), piece.format);
        asc = std::max(asc, a);
        desc = std::max(desc, d);
    }
    // Aligning never starts a line before its left margin, as when its trailing space hangs past
    // the right one.
    double decalage = 0, etirement = 0;
    const double reste = std::max(0.0, disponible - largeurLigne);
    if (par.alignement == flash::Alignement::droite) decalage = reste;
    if (par.alignement == flash::Alignement::centre) decalage = std::trunc(reste / 2);
    // A justified line but the paragraph's last spreads what room is left over its inner spaces.
    if (par.alignement == flash::Alignement::justifie && !derniere && espacesInterieurs > 0 &&
        disponible > largeurLigne)
        etirement = std::trunc((disponible - largeurLigne) / static_cast<double>(espacesInterieurs));
    double pousse = gauche + decalage;
    std::size_t espaces = 0;
    for (auto& piece : l.pieces) {
        for (auto& g : piece.glyphes) {
            g.x += pousse;
            if (g.caractere == ' ' && etirement > 0 && espaces < espacesInterieurs) {
                ++espaces;
                pousse += etirement;
            }
        }
        piece.x = piece.glyphes.front().x;
        piece.fin = piece.glyphes.back().x + piece.glyphes.back().avance;
    }
    l.besoin = largeurLigne + (gauche - t.limites.xMin - kGouttiere) + par.disposition.margeDroite;
    l.ligneBase = y + asc;
    l.bas = y + asc + desc;
    y += asc + desc + par.disposition.interligne;
    lignes.push_back(std::move(l));
}

std::vector<DispositionTexte::Ligne> DispositionTexte::disposer(const flash::TexteEdition& t) const {
    const double largeurChamp = std::max(0.0, static_cast<double>(t.limites.largeur()) - 2 * kGouttiere);
    if (!t.tailleAuto || t.retourLigne) return disposerDans(t, largeurChamp);
    // A field that sizes itself and does not wrap is as wide as its widest line.
    double besoin = 0;
    for (const auto& l : disposerDans(t, largeurChamp))
        besoin = std::max(besoin, l.besoin);
    return disposerDans(t, besoin);
}

flash::Rect DispositionTexte::cadre(const flash::TexteEdition& t, const std::vector<Ligne>& lignes) const {
    flash::Rect r = t.limites;
    if (!t.tailleAuto) return r;
    auto twips = [](double v) { return static_cast<std::int32_t>(std::clamp(std::ceil(v), -1e9, 1e9)); };
    if (!t.retourLigne) {
        double besoin = 0;
        for (const auto& l : lignes)
            besoin = std::max(besoin, l.besoin);
        r.xMax = twips(r.xMin + besoin + 2 * kGouttiere);
    }
    r.yMax = twips(lignes.empty() ? r.yMin + 2 * kGouttiere : lignes.back().bas + kGouttiere);
    return r;
}

std::vector<DispositionTexte::Ligne> DispositionTexte::disposerDans(const flash::TexteEdition& t,
                                                                    double largeurChamp) const {
    flash::FormatTexte base;
    const auto pars = paragraphes(t, base);
    const double gaucheChamp = t.limites.xMin + kGouttiere;
    std::vector<Ligne> lignes;
    double y = t.limites.yMin + kGouttiere;
    // Lines far below the field are not seen, and not laid out, unless the field grows to them.
    const double basVisible =
        t.tailleAuto ? std::numeric_limits<double>::infinity() : t.limites.yMax + 2.0 * t.hauteur;
    qsizetype total = 0;
    std::vector<Caractere> cs;
    for (const auto& par : pars) {
        // Each paragraph counts as a character, so that empty lines with a leading that takes
        // them nowhere down stay bounded too.
        if (++total > kCaracteresMax) break;
        cs.clear();
        for (const auto& m : par.morceaux) {
            QString s = QString::fromStdString(m.texte).left(std::max<qsizetype>(0, kCaracteresMax - total));
            total += s.size() + 1;
            if (t.motDePasse) s.fill('*');
            const Face& fm = face(t, m.format);
            for (const QChar c : s)
                cs.push_back({c, &m.format, &fm, glyphe(fm, c, m.format)});
        }
        const auto& d = par.disposition;
        const double liste = par.liste ? kRetraitListe : 0;
        const double gauche = gaucheChamp + d.margeGauche + d.retraitBloc + liste;
        const double disponible =
            std::max(0.0, largeurChamp - d.margeGauche - d.margeDroite - d.retraitBloc - liste);
        const flash::FormatTexte& vide = par.morceaux.empty() ? base : par.morceaux.front().format;
        std::size_t i = 0;
        do {
            // Only the first line of a paragraph is indented; a negative indent pulls it left, as far
            // as the field's own edge.
            const double retrait = i == 0 ? std::max(d.retrait, gaucheChamp - gauche) : 0;
            std::size_t j = i;
            if (!t.retourLigne) j = cs.size();
            double x = retrait;
            while (j < cs.size()) {
                // The next word's letters, up to a hyphen, after which a line may break too; its
                // trailing spaces may hang past the right edge.
                std::size_t k = j;
                double l = 0;
                while (k < cs.size() && !blanc(cs[k].c)) {
                    l += cs[k++].glyphe.avance;
                    if (cs[k - 1].c == '-') break;
                }
                if (x + l > disponible) {
                    if (j > i) break;
                    // The first word of a paragraph that fits a line of its own stays on the first
                    // line, even when the indent pushes it past the edge, out of view.
                    if (x > 0 && l <= disponible) {
                        x += l;
                        j = k;
                        while (j < cs.size() && blanc(cs[j].c))
                            x += avanceDepuis(cs[j++].glyphe, x);
                        continue;
                    }
                    // A word longer than the whole line is cut after its last letter that fits,
                    // keeping one at least.
                    std::size_t m = j;
                    do
                        x += cs[m++].glyphe.avance;
                    while (m < k && x + cs[m].glyphe.avance <= disponible);
                    j = m;
                    if (m < k) break;
                } else {
                    x += l;
                    j = k;
                }
                while (j < cs.size() && blanc(cs[j].c))
                    x += avanceDepuis(cs[j++].glyphe, x);
            }
            ligne(t, par, cs, i, j, j >= cs.size(), gauche, retrait, disponible, vide, y, lignes);
            if (par.puce && i == 0) {
                Piece& puce = lignes.back().puce;
                Glyphe g = glyphe(face(t, vide), QChar(0x2022), vide);
                g.x = gauche - kRetraitListe / 2;
                puce.format = vide;
                puce.x = g.x;
                puce.fin = g.x + g.avance;
                puce.appareil = face(t, vide).appareil;
                if (g.dessine()) puce.glyphes.push_back(g);
            }
            i = j;
        } while (i < cs.size() && y <= basVisible);
        if (y > basVisible) break;
    }
    return lignes;
}

} // namespace brv
