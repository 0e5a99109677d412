#include "preview/caracteres_peints.hpp"

namespace brv {

CaracteresPeints::CaracteresPeints(const flash::Film& film)
    : film_(film), images_(film.caracteres), textes_(film.caracteres) {
    film.caracteres.pourChaque<flash::Forme>([this](std::uint16_t id, const flash::Forme& forme) {
        formes_.emplace(id, construireChemins(forme)).first->second.identifiant = id;
    });
}

const FormeDessinable* CaracteresPeints::morphe(std::uint16_t id, std::uint16_t ratio) const {
    const auto* m = film_.caracteres.trouver<flash::MorpheForme>(id);
    if (m == nullptr) return nullptr;
    const std::uint32_t cle = (static_cast<std::uint32_t>(id) << 16) | ratio;
    if (const auto it = morphes_.find(cle); it != morphes_.end()) return &it->second;
    // Never emptied here: the paint under way may hold pointers to the stages it gathered.
    if (morphes_.size() >= morphesParImageMax) return nullptr;
    FormeDessinable& d =
        morphes_.emplace(cle, construireChemins(flash::formeAuRatio(*m, ratio))).first->second;
    d.identifiant = (std::uint64_t{1} << 32) | cle;
    return &d;
}

void CaracteresPeints::finImage() const {
    if (morphes_.size() >= morphesGardes) morphes_.clear();
}

} // namespace brv
