#include "common/chemins.hpp"

#include <algorithm>

namespace brv {

std::filesystem::path cheminFichier(std::string_view texte) {
    std::string s(texte);
    std::replace(s.begin(), s.end(), '\\', separateur);
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

std::string repertoireCourantAvecSeparateur() {
    return texteDe(std::filesystem::current_path()) + separateur;
}

std::string texteDe(const std::filesystem::path& chemin) {
    const auto u8 = chemin.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace brv
