/*
 * Keeps painted results within a byte budget by pairing a list ordered by use with a hash index of
 * iterators into it. Lookups and insertions both move entries to the front, and eviction takes
 * from the back. The list, the index and the byte total must change together.
 */
#include "preview/cache_rendu.hpp"

#include <iterator>

namespace brv {

std::size_t CacheRendu::Hachage::operator()(const CleRendu& c) const {
    // FNV-1a over the key's values: the doubles are compared exactly, so their bits are hashed.
    std::uint64_t h = 1469598103934665603ull;
    const auto melanger = [&h](const void* donnees, std::size_t n) {
        const auto* o = static_cast<const unsigned char*>(donnees);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= o[i];
            h *= 1099511628211ull;
        }
    };
    // Fields are hashed one by one because the bytes of padding after `lisse` are indeterminate
    // and could give equal keys different hashes.
    melanger(&c.forme, sizeof c.forme);
    melanger(c.transformation.data(), sizeof c.transformation);
    melanger(c.couleurs.data(), sizeof c.couleurs);
    melanger(c.device.data(), sizeof c.device);
    melanger(&c.lisse, sizeof c.lisse);
    return static_cast<std::size_t>(h);
}

std::size_t CacheRendu::poids(const RenduMemorise& r) {
    return static_cast<std::size_t>(r.avant.sizeInBytes() + r.apres.sizeInBytes());
}

const RenduMemorise* CacheRendu::trouver(const CleRendu& cle) {
    const auto it = index_.find(cle);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without copying its images, and the iterator held in the index
    // stays valid.
    ordre_.splice(ordre_.begin(), ordre_, it->second);
    return &it->second->second;
}

void CacheRendu::retirer(std::list<Entree>::iterator it) {
    octets_ -= poids(it->second);
    // The index entry goes first, since `it->first` lives in the list node destroyed next.
    index_.erase(it->first);
    ordre_.erase(it);
}

void CacheRendu::ranger(const CleRendu& cle, RenduMemorise rendu) {
    if (const auto it = index_.find(cle); it != index_.end()) retirer(it->second);
    const std::size_t p = poids(rendu);
    if (p > octetsMax_) return;
    while (octets_ + p > octetsMax_ && !ordre_.empty())
        retirer(std::prev(ordre_.end()));
    ordre_.emplace_front(cle, std::move(rendu));
    index_.emplace(cle, ordre_.begin());
    octets_ += p;
}

} // namespace brv
