#include "salle/meme_poste.hpp"

#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/fichiers.hpp"

#include <filesystem>
#include <system_error>

namespace brv {

std::string clePoste(std::string_view dossier) {
    const auto chemin = cheminSimple(dossier);
    std::error_code ec;
    // The part that exists is resolved (links, the case a share keeps); the rest by the text alone.
    auto cle = std::filesystem::weakly_canonical(chemin, ec);
    if (ec) cle = chemin.lexically_normal();
    cle.make_preferred();
    while (cle.has_relative_path() && !cle.has_filename())
        cle = cle.parent_path();
    std::string texte = texteDe(cle);
    return nomsSansCasse() ? plierCasse(texte) : texte;
}

bool memePoste(std::string_view a, std::string_view b) {
    return clePoste(a) == clePoste(b);
}

} // namespace brv
