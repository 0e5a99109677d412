/*
 * Skips leading spaces, takes the sign itself, leaves the digits to from_chars and throws the same
 * Erreur for every refusal.
 */
#include "common/entier.hpp"

#include "common/erreur.hpp"

#include <charconv>

namespace brv {

std::int32_t versEntier(const std::string& texte) {
    const auto refus = [&texte] { return Erreur("'" + texte + "' n'est pas une valeur entière correcte"); };
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ')
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    const char* debut = texte.data() + i;
    const char* fin = texte.data() + texte.size();
    std::int64_t valeur = 0;
    auto [reste, ec] = std::from_chars(debut, fin, valeur);
    // from_chars takes a minus of its own, so the digit test is what refuses "+-5".
    if (debut == fin || ec != std::errc{} || reste != fin || (*debut < '0' || *debut > '9')) {
        throw refus();
    }
    // Negating in 64 bits lets -2147483648 through.
    if (negatif) valeur = -valeur;
    if (valeur < INT32_MIN || valeur > INT32_MAX) throw refus();
    return static_cast<std::int32_t>(valeur);
}

} // namespace brv
