#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A strict reader of the JSON the command line prints, enough for its tests: one value per text,
// objects, arrays, strings (every escape, \u pairs included, UTF-8 validated), integers, true,
// false and null. Whatever else throws, so that a test fails on output a script could not parse.
namespace brv::test {

struct ValeurJson {
    using Objet = std::map<std::string, ValeurJson>;
    using Tableau = std::vector<ValeurJson>;
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, std::shared_ptr<Tableau>,
                 std::shared_ptr<Objet>>
        v;
    std::vector<std::string> ordre; // an object's keys as they came

    const ValeurJson& operator[](const std::string& cle) const {
        const auto& o = *std::get<std::shared_ptr<Objet>>(v);
        const auto it = o.find(cle);
        if (it == o.end()) throw std::runtime_error("clé absente : " + cle);
        return it->second;
    }
    const ValeurJson& operator[](std::size_t i) const { return std::get<std::shared_ptr<Tableau>>(v)->at(i); }
    std::size_t taille() const {
        if (auto* t = std::get_if<std::shared_ptr<Tableau>>(&v)) return (*t)->size();
        return std::get<std::shared_ptr<Objet>>(v)->size();
    }
    const std::string& texte() const { return std::get<std::string>(v); }
    std::int64_t entier() const { return std::get<std::int64_t>(v); }
    bool booleen() const { return std::get<bool>(v); }
};

class LecteurJson {
public:
    static ValeurJson lire(std::string_view t) {
        LecteurJson l{t};
        ValeurJson v = l.valeur();
        l.blancs();
        if (l.i_ != t.size()) l.faute("texte après la valeur");
        return v;
    }

private:
    explicit LecteurJson(std::string_view t) : t_(t) {}
    [[noreturn]] void faute(const std::string& quoi) const {
        throw std::runtime_error("JSON invalide à l'octet " + std::to_string(i_) + " : " + quoi);
    }
    void blancs() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
            ++i_;
    }
    char suivant() {
        if (i_ >= t_.size()) faute("fin inattendue");
        return t_[i_++];
    }
    void attendre(std::string_view mot) {
        if (t_.substr(i_, mot.size()) != mot) faute("attendu " + std::string(mot));
        i_ += mot.size();
    }
    ValeurJson valeur() {
        blancs();
        if (i_ >= t_.size()) faute("valeur absente");
        const char c = t_[i_];
        ValeurJson v;
        if (c == '{') {
            ++i_;
            auto o = std::make_shared<ValeurJson::Objet>();
            blancs();
            if (i_ < t_.size() && t_[i_] == '}') {
                ++i_;
            } else {
                for (;;) {
                    blancs();
                    if (suivant() != '"') faute("clé attendue");
                    const std::string cle = chaine();
                    blancs();
                    if (suivant() != ':') faute("« : » attendu");
                    if (!o->emplace(cle, valeur()).second) faute("clé en double : " + cle);
                    v.ordre.push_back(cle);
                    blancs();
                    const char f = suivant();
                    if (f == '}') break;
                    if (f != ',') faute("« , » ou « } » attendu");
                }
            }
            v.v = o;
        } else if (c == '[') {
            ++i_;
            auto a = std::make_shared<ValeurJson::Tableau>();
            blancs();
            if (i_ < t_.size() && t_[i_] == ']') {
                ++i_;
            } else {
                for (;;) {
                    a->push_back(valeur());
                    blancs();
                    const char f = suivant();
                    if (f == ']') break;
                    if (f != ',') faute("« , » ou « ] » attendu");
                }
            }
            v.v = a;
        } else if (c == '"') {
            ++i_;
            v.v = chaine();
        } else if (c == 't') {
            attendre("true");
            v.v = true;
        } else if (c == 'f') {
            attendre("false");
            v.v = false;
        } else if (c == 'n') {
            attendre("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t debut = i_;
            if (c == '-') ++i_;
            if (i_ >= t_.size() || t_[i_] < '0' || t_[i_] > '9') faute("chiffre attendu");
            if (t_[i_] == '0' && i_ + 1 < t_.size() && t_[i_ + 1] >= '0' && t_[i_ + 1] <= '9')
                faute("zéro en tête");
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9')
                ++i_;
            v.v = std::stoll(std::string(t_.substr(debut, i_ - debut)));
        } else {
            faute("valeur inconnue");
        }
        return v;
    }
    unsigned hex4() {
        unsigned u = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = suivant();
            u <<= 4;
            if (h >= '0' && h <= '9')
                u |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                u |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                u |= static_cast<unsigned>(h - 'A' + 10);
            else
                faute("\\u sans 4 chiffres hexadécimaux");
        }
        return u;
    }
    static void utf8(std::string& s, unsigned u) {
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x800) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            s += static_cast<char>(0xE0 | (u >> 12));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (u >> 18));
            s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    // After the opening quote.
    std::string chaine() {
        std::string s;
        for (;;) {
            const auto c = static_cast<unsigned char>(suivant());
            if (c == '"') return s;
            if (c < 0x20) faute("caractère de contrôle dans une chaîne");
            if (c == '\\') {
                const char e = suivant();
                switch (e) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    unsigned u = hex4();
                    if (u >= 0xDC00 && u <= 0xDFFF) faute("demi-paire seule");
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        attendre("\\u");
                        const unsigned bas = hex4();
                        if (bas < 0xDC00 || bas > 0xDFFF) faute("demi-paire seule");
                        u = 0x10000 + ((u - 0xD800) << 10) + (bas - 0xDC00);
                    }
                    utf8(s, u);
                    break;
                }
                default:
                    faute("échappement inconnu");
                }
                continue;
            }
            if (c < 0x80) {
                s += static_cast<char>(c);
                continue;
            }
            // A UTF-8 sequence, checked whole: no overlong form, no surrogate, nothing past U+10FFFF.
            const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                                  : c >= 0xE0 && c <= 0xEF ? 3
                                  : c >= 0xF0 && c <= 0xF4 ? 4
                                                           : 0;
            if (n == 0) faute("UTF-8 invalide");
            unsigned u = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
            s += static_cast<char>(c);
            for (std::size_t k = 1; k < n; ++k) {
                const auto d = static_cast<unsigned char>(suivant());
                if ((d & 0xC0) != 0x80) faute("UTF-8 invalide");
                u = (u << 6) | (d & 0x3F);
                s += static_cast<char>(d);
            }
            if ((n == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) ||
                (n == 4 && (u < 0x10000 || u > 0x10FFFF)))
                faute("UTF-8 invalide");
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

// The lines of a command's output, each a JSON value.
inline std::vector<ValeurJson> lignesJson(const std::string& sortie) {
    std::vector<ValeurJson> valeurs;
    std::size_t debut = 0;
    for (auto fin = sortie.find('\n'); fin != std::string::npos; fin = sortie.find('\n', debut)) {
        valeurs.push_back(LecteurJson::lire(std::string_view(sortie).substr(debut, fin - debut)));
        debut = fin + 1;
    }
    if (debut != sortie.size()) throw std::runtime_error("dernière ligne sans fin de ligne");
    return valeurs;
}

} // namespace brv::test
