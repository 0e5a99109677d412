#include "common/chemins.hpp"

#include <algorithm>

namespace brv {

std::filesystem::path cheminSimple(std::string_view texte) {
    // Going through u8string makes the bytes read as UTF-8 instead of the platform's narrow
    // encoding.
    return std::filesystem::path(std::u8string(texte.begin(), texte.end()));
}

std::filesystem::path cheminFichier(std::string_view cheminCible, std::string_view fichier) {
    std::string s(cheminCible);
    const auto debut = s.size();
    s.append(fichier);
    // Only the appended name is converted; the folder keeps its backslashes. No separator is
    // inserted, so cheminCible must already end with one.
    std::replace(s.begin() + static_cast<std::ptrdiff_t>(debut), s.end(), '\\', separateur);
    return cheminSimple(s);
}

bool fichierDansLeDossier(std::string_view fichier) {
    if (fichier.empty() || fichier.front() == '\\' || fichier.front() == '/' ||
        fichier.find(':') != std::string_view::npos)
        return false;
    std::size_t debut = 0;
    for (;;) {
        const auto fin = fichier.find_first_of("\\/", debut);
        // Only a whole part equal to ".." is refused: "a\..\b" fails, "a..b" passes.
        if (fichier.substr(debut, fin == std::string_view::npos ? fin : fin - debut) == "..") return false;
        if (fin == std::string_view::npos) return true;
        debut = fin + 1;
    }
}

std::filesystem::path cheminFichier(std::string_view texte) {
    return cheminFichier({}, texte);
}

std::string texteDe(const std::filesystem::path& chemin) {
    const auto u8 = chemin.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace brv
