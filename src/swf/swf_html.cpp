/*
 * Turns the text of edit fields, marked up or plain, into paragraphs made of runs that share one
 * character format. lireHtml walks the text once, gathering characters in a buffer that it hands
 * to Constructeur before a tag or line break takes effect, so a run gets the format in force when
 * its characters were read. Constructeur keeps stacks of character formats and paragraph layouts,
 * whose tops apply to the next text, and gives up its paragraphs at the end.
 */
#include "swf/swf_html.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace brv::flash {

namespace {

// The lead byte tells the length and the others carry six bits each: 0x20AC splits into 2, 2 and
// 0x2C, stored as E2 82 AC. Zero, surrogates and codes above 0x10FFFF are replaced by U+FFFD.
void ajouterUtf8(std::string& s, std::uint32_t c) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Works byte by byte, so the result is as long as its input; attribut relies on that to use
// positions found in one string on the other.
std::string minuscules(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// The value of attribute `nom` in the inside of a tag, quoted or not.
std::optional<std::string> attribut(std::string_view balise, std::string_view nom) {
    // The search runs on the lowercase copy, so `nom` must be given in lowercase; values are cut
    // from `balise` and keep their case, as a face name needs.
    const std::string bas = minuscules(balise);
    std::size_t i = 0;
    while ((i = bas.find(nom, i)) != std::string::npos) {
        // A match counts when whitespace stands before it and '=' after it, so a search for
        // "indent" passes over the end of "blockindent".
        const bool debutMot = i > 0 && std::isspace(static_cast<unsigned char>(bas[i - 1]));
        std::size_t j = i + nom.size();
        while (j < bas.size() && bas[j] == ' ')
            ++j;
        if (!debutMot || j >= bas.size() || bas[j] != '=') {
            i += nom.size();
            continue;
        }
        ++j;
        while (j < bas.size() && bas[j] == ' ')
            ++j;
        if (j < bas.size() && (bas[j] == '"' || bas[j] == '\'')) {
            // The quote that opened the value must close it, so the other kind may stand inside.
            // When it is missing, the value runs to the end of the tag.
            const std::size_t fin = balise.find(balise[j], j + 1);
            return std::string(
                balise.substr(j + 1, fin == std::string_view::npos ? std::string_view::npos : fin - j - 1));
        }
        std::size_t fin = j;
        while (fin < balise.size() && !std::isspace(static_cast<unsigned char>(balise[fin])))
            ++fin;
        return std::string(balise.substr(j, fin - j));
    }
    return std::nullopt;
}

Alignement alignementDe(const std::string& v, Alignement defaut) {
    const std::string b = minuscules(v);
    if (b == "left") return Alignement::gauche;
    if (b == "right") return Alignement::droite;
    if (b == "center") return Alignement::centre;
    if (b == "justify") return Alignement::justifie;
    return defaut;
}

// A length in pixels, possibly with a fraction, as twips.
std::optional<double> pixels(std::string_view balise, std::string_view nom) {
    const auto v = attribut(balise, nom);
    if (!v || v->empty()) return std::nullopt;
    double d = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over. It stops at the first
    // character outside the number: "12px" reads as 12. It also accepts "inf" and "nan", hence the
    // finite test.
    const auto [p, ec] = std::from_chars(v->data() + ((*v)[0] == '+' ? 1 : 0), v->data() + v->size(), d);
    if (ec != std::errc() || !std::isfinite(d)) return std::nullopt;
    // 20 twips to the pixel: "1.5" gives 30, and "5000" is held to 1000 pixels, so 20000.
    return std::clamp(d, -1000.0, 1000.0) * 20;
}

// `f` comes in as a copy of the enclosing layout, so an absent or unreadable attribute leaves the
// inherited value. Margins and block indent stop at zero; leading and first-line indent may be
// negative.
void appliquerTextformat(std::string_view balise, FormatParagraphe& f) {
    if (const auto v = pixels(balise, "leading")) f.interligne = *v;
    if (const auto v = pixels(balise, "indent")) f.retrait = *v;
    if (const auto v = pixels(balise, "blockindent")) f.retraitBloc = std::max(0.0, *v);
    if (const auto v = pixels(balise, "leftmargin")) f.margeGauche = std::max(0.0, *v);
    if (const auto v = pixels(balise, "rightmargin")) f.margeDroite = std::max(0.0, *v);
}

void appliquerFont(std::string_view balise, FormatTexte& f) {
    // Just the #RRGGBB form is taken: "#FF8000" gives 255, 128, 0. The opacity stays that of the
    // enclosing format.
    if (const auto c = attribut(balise, "color"); c && c->size() == 7 && (*c)[0] == '#') {
        unsigned v = 0;
        const auto [p, ec] = std::from_chars(c->data() + 1, c->data() + 7, v, 16);
        // The whole value must have been read, or "#12G456" would pass as 0x12.
        if (ec == std::errc() && p == c->data() + 7)
            f.couleur = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v), f.couleur.a};
    }
    if (const auto s = attribut(balise, "size"); s && !s->empty()) {
        const bool relatif = (*s)[0] == '+' || (*s)[0] == '-';
        int v = 0;
        const char* debut = s->data() + ((*s)[0] == '+' ? 1 : 0);
        const auto [p, ec] = std::from_chars(debut, s->data() + s->size(), v);
        if (ec == std::errc()) {
            // Sizes are given in points. On a 240-twip format "+2" gives 240 / 20 + 2 = 14 points,
            // so 280 twips, and "-2" gives 200.
            const double points = relatif ? f.taille / 20 + v : v;
            f.taille = std::clamp(points, 1.0, 1000.0) * 20;
        }
    }
    if (const auto face = attribut(balise, "face"); face && !face->empty()) f.police = *face;
    if (const auto e = pixels(balise, "letterspacing")) f.espacement = *e;
}

// Decodes the entity starting at html[i] ('&'); returns the characters used, 0 when none.
std::size_t entite(std::string_view html, std::size_t i, std::string& sortie) {
    const std::size_t fin = html.find(';', i);
    // A semicolon further off is taken to belong to later text. For "&lt;" the distance is 3 and
    // the function returns 4.
    if (fin == std::string_view::npos || fin - i > 10) return 0;
    const std::string nom = minuscules(html.substr(i + 1, fin - i - 1));
    std::uint32_t c = 0;
    if (nom == "lt")
        c = '<';
    else if (nom == "gt")
        c = '>';
    else if (nom == "amp")
        c = '&';
    else if (nom == "quot")
        c = '"';
    else if (nom == "apos")
        c = '\'';
    else if (nom == "nbsp")
        c = 0xA0;
    else if (nom.size() > 1 && nom[0] == '#') {
        // The name is already in lowercase, so "&#X41;" reads like "&#x41;". Missing digits, a
        // stray character or a number too big for 32 bits leave the entity undecoded.
        const bool hexa = nom[1] == 'x';
        const char* debut = nom.data() + (hexa ? 2 : 1);
        const auto [p, ec] = std::from_chars(debut, nom.data() + nom.size(), c, hexa ? 16 : 10);
        if (ec != std::errc() || p != nom.data() + nom.size()) return 0;
    } else {
        return 0;
    }
    ajouterUtf8(sortie, c);
    return fin - i + 1;
}

// Builds the paragraphs as lireHtml meets text and tags. `paragraphes_` holds at least one entry
// until resultat, and the bottom entries of `pile_` and `dispositions_`, the field's own format
// and layout, are not popped; the calls to back() depend on this. `pile_` has one entry more than
// `noms_`, which names the open tags above the base.
class Constructeur {
public:
    Constructeur(const FormatTexte& base, Alignement alignement, const FormatParagraphe& disposition)
        : pile_{base}, dispositions_{disposition}, alignement_(alignement) {
        paragraphes_.push_back({alignement, disposition, false, false, {}});
    }

    void texte(std::string_view t) {
        if (t.empty()) return;
        // A paragraph takes the <textformat> its first text stands in.
        if (paragraphes_.back().morceaux.empty()) paragraphes_.back().disposition = dispositions_.back();
        auto& morceaux = paragraphes_.back().morceaux;
        // Text cut by something that changed no format, as in "a<b></b>b", goes on in the same
        // run.
        if (!morceaux.empty() && morceaux.back().format == pile_.back())
            morceaux.back().texte += t;
        else
            morceaux.push_back({std::string(t), pile_.back()});
    }
    // The new line keeps the alignment of the one before and, inside an item, stays a list line
    // without a bullet. Its layout is set now because an empty line gets no text to set it later.
    void saut() {
        paragraphes_.push_back({paragraphes_.back().alignement, dispositions_.back(), enListe_, false, {}});
    }
    // A list item is a paragraph of its own, indented, its first line after a bullet.
    void elementListe() {
        // An empty paragraph is reused, so an item that follows a line end adds no blank line.
        // `enListe_` then marks the item's later lines, and `ouvert_` keeps an empty item at the
        // end.
        if (!paragraphes_.back().morceaux.empty()) saut();
        paragraphes_.back().liste = paragraphes_.back().puce = enListe_ = ouvert_ = true;
    }
    void finElementListe() {
        // Cleared before saut, which copies `enListe_` into the new paragraph.
        enListe_ = ouvert_ = false;
        saut();
    }
    void paragraphe(Alignement a) {
        // In "<p>a</p><p>b</p>" the first closing tag adds an empty paragraph and the second <p>
        // takes it over, so no blank line comes between a and b.
        if (!paragraphes_.back().morceaux.empty()) saut();
        paragraphes_.back().alignement = a;
        ouvert_ = true;
    }
    void finParagraphe() {
        ouvert_ = false;
        saut();
        // saut copied the closed paragraph's alignment, while text outside a <p> goes back to the
        // field's.
        paragraphes_.back().alignement = alignement_;
    }
    FormatTexte& format() { return pile_.back(); }
    void ouvrirTextformat(std::string_view balise) {
        // Nesting beyond what a page needs is read as one level, so a crafted text stays bounded.
        if (dispositions_.size() > kNiveauxMax) return;
        dispositions_.push_back(dispositions_.back());
        appliquerTextformat(balise, dispositions_.back());
    }
    void fermerTextformat() {
        if (dispositions_.size() > 1) dispositions_.pop_back();
    }
    void empiler(std::string nom) {
        // The tag's attributes go into this copy through format(), so the outer format is intact
        // when the copy is dropped.
        pile_.push_back(pile_.back());
        noms_.push_back(std::move(nom));
    }
    void depiler(std::string_view nom) {
        // Closes the innermost open tag of that name and the tags opened inside it. With font, b
        // and i open, </b> is 2 away from rend, so 1 name and 2 formats stay: the base and font.
        const auto it = std::find(noms_.rbegin(), noms_.rend(), nom);
        if (it == noms_.rend()) return;
        const auto garder = static_cast<std::size_t>(noms_.rend() - it) - 1;
        noms_.resize(garder);
        pile_.resize(garder + 1);
    }
    // Moves the list out, so it must be the last call. Even an empty text gives one paragraph.
    std::vector<Paragraphe> resultat() {
        // A closing </p> at the very end leaves no empty line behind it.
        if (paragraphes_.size() > 1 && paragraphes_.back().morceaux.empty() && !ouvert_)
            paragraphes_.pop_back();
        return std::move(paragraphes_);
    }

private:
    static constexpr std::size_t kNiveauxMax = 64;
    std::vector<FormatTexte> pile_;
    std::vector<FormatParagraphe> dispositions_;
    std::vector<std::string> noms_;
    std::vector<Paragraphe> paragraphes_;
    Alignement alignement_;
    bool ouvert_ = false, enListe_ = false;
};

} // namespace

std::vector<Paragraphe> lireHtml(std::string_view html, const FormatTexte& base, Alignement alignement,
                                 const FormatParagraphe& disposition) {
    Constructeur c(base, alignement, disposition);
    std::string courant;
    auto vider = [&] {
        c.texte(courant);
        courant.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        const char ch = html[i];
        if (ch == '<') {
            const std::size_t fin = html.find('>', i);
            // An unclosed '<' ends the reading: the text before it is kept, the rest dropped.
            if (fin == std::string_view::npos) break;
            vider();
            std::string_view balise = html.substr(i + 1, fin - i - 1);
            i = fin + 1;
            const bool fermante = !balise.empty() && balise[0] == '/';
            if (fermante) balise.remove_prefix(1);
            std::size_t finNom = 0;
            while (finNom < balise.size() && std::isalnum(static_cast<unsigned char>(balise[finNom])))
                ++finNom;
            const std::string nom = minuscules(balise.substr(0, finNom));
            if (nom == "br") {
                c.saut();
            } else if (nom == "p") {
                if (fermante)
                    c.finParagraphe();
                else
                    c.paragraphe(alignementDe(attribut(balise, "align").value_or(""), alignement));
            } else if (nom == "li") {
                if (fermante)
                    c.finElementListe();
                else
                    c.elementListe();
            } else if (nom == "textformat") {
                if (fermante)
                    c.fermerTextformat();
                else
                    c.ouvrirTextformat(balise);
            } else if (nom == "font" || nom == "b" || nom == "i" || nom == "u") {
                if (fermante) {
                    c.depiler(nom);
                    continue;
                }
                c.empiler(nom);
                if (nom == "font") appliquerFont(balise, c.format());
                if (nom == "b") c.format().gras = true;
                if (nom == "i") c.format().italique = true;
                if (nom == "u") c.format().souligne = true;
            }
            continue;
        }
        if (ch == '&') {
            const std::size_t n = entite(html, i, courant);
            // On 0 the '&' falls through to the ordinary characters. A decoded character is not
            // examined again, so "&lt;" opens no tag and "&#13;" starts no paragraph.
            if (n > 0) {
                i += n;
                continue;
            }
        }
        // Unlike in a web page, a raw line break starts a new line, as <br> does; CR LF counts as
        // one.
        if (ch == '\r' || ch == '\n') {
            vider();
            c.saut();
            i += (ch == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        courant.push_back(ch);
        ++i;
    }
    vider();
    return c.resultat();
}

// A break at the very end leaves an empty paragraph here: "a\r\nb\n" gives a, b and an empty line,
// whereas lireHtml drops that last one when no <p> or <li> is open.
std::vector<Paragraphe> lireTexteSimple(std::string_view texte, const FormatTexte& base,
                                        Alignement alignement, const FormatParagraphe& disposition) {
    std::vector<Paragraphe> paragraphes{{alignement, disposition, false, false, {}}};
    std::string courant;
    auto vider = [&] {
        if (!courant.empty()) paragraphes.back().morceaux.push_back({courant, base});
        courant.clear();
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char ch = texte[i];
        if (ch == '\r' || ch == '\n') {
            vider();
            paragraphes.push_back({alignement, disposition, false, false, {}});
            if (ch == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
            continue;
        }
        courant.push_back(ch);
    }
    vider();
    return paragraphes;
}

std::string versUtf8(std::string_view texte, int versionFilm) {
    if (versionFilm >= 6) return std::string(texte);
    // Windows-1252 differs from Latin-1 only between 0x80 and 0x9F.
    static constexpr std::uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                              0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                              0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::string r;
    for (const char ch : texte) {
        const auto o = static_cast<unsigned char>(ch);
        // Outside that range a byte is its own code point: 0xE9 becomes U+00E9, stored as C3 A9.
        ajouterUtf8(r, o >= 0x80 && o < 0xA0 ? k80[o - 0x80] : o);
    }
    return r;
}

} // namespace brv::flash
