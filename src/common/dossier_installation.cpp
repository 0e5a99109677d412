#include "common/dossier_installation.hpp"

#include "common/chemins.hpp"

#include <algorithm>
#include <system_error>

namespace brv {

namespace fs = std::filesystem;

std::filesystem::path dossierDeDepart() {
    std::error_code ec;
    fs::path courant = fs::current_path(ec);
    return ec ? fs::path() : courant;
}

fs::path dossierAbsolu(const fs::path& dossier) {
    fs::path absolu = dossier.is_absolute() ? dossier : dossierDeDepart() / dossier;
    absolu = absolu.lexically_normal();
    // "/x/" and "/x" are one folder: no final separator.
    if (!absolu.has_filename() && absolu.has_relative_path()) absolu = absolu.parent_path();
    return absolu;
}

Installation::Installation(const fs::path& dossier) {
    dossier_ = dossierAbsolu(dossier);
    texte_ = texteDe(dossier_);
    if (texte_.empty() || texte_.back() != separateur) texte_ += separateur;
}

std::string Installation::chemin(std::string_view nom) const {
    std::string s(nom);
    // Our own names separate their folders with "/".
    std::replace(s.begin(), s.end(), '/', separateur);
    return texte_ + s;
}

std::string Installation::resoudre(const std::string& texte) const {
    if (texte.empty() || cheminSimple(texte).is_absolute()) return texte;
    return texte_ + texte;
}

} // namespace brv
