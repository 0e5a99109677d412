#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// How many names a line for people gives before it counts the rest.
inline constexpr std::size_t premiersNoms = 5;

// "« a », « b » et 4 autres": the first `premiers` items of `liste` as `texte` writes them, joined
// by `separateur`, then how many more after `avantReste`. Every line that names movies goes
// through it, so that one station with thousands of them still gives a line one can read.
// `total` counts the items when `liste` keeps only the first of them.
template <class T, class F>
std::string enumererBorne(const std::vector<T>& liste, F&& texte, std::string_view separateur,
                          std::size_t premiers = premiersNoms, std::string_view avantReste = " ",
                          std::size_t total = 0) {
    if (total < liste.size()) total = liste.size();
    std::string t;
    for (std::size_t i = 0; i < liste.size() && i < premiers; ++i) {
        if (i) t += separateur;
        t += texte(liste[i]);
    }
    if (total > premiers) {
        const std::size_t reste = total - premiers;
        t += std::string(avantReste) + "et " + std::to_string(reste) + (reste == 1 ? " autre" : " autres");
    }
    return t;
}

} // namespace brv
