#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace brv {

// Everything a shape's pixels depend on besides what lies below it: which shape (a morph at
// one ratio counts as its own), the exact device transform and colour transform, smoothing,
// and the device's size and scale, which bound strokes.
struct CleRendu {
    std::uint64_t forme = 0;
    std::array<double, 9> transformation{};
    std::array<double, 8> couleurs{};
    std::array<double, 3> device{}; // width, height, pixels per twip of the stage
    bool lisse = false;

    bool operator==(const CleRendu&) const = default;
};

// A shape once painted: the device rectangle it may touch, the pixels there before it was
// painted and after. Painting the same shape over the same pixels gives the same result, so
// the second image is copied back in place of painting, exactly.
struct RenduMemorise {
    QRect zone;
    QImage avant;
    QImage apres;
};

// The last shapes painted, least recently used dropped first once their images would
// exceed a fixed number of bytes.
class CacheRendu {
public:
    static constexpr std::size_t kOctetsParDefaut = 32u << 20;

    explicit CacheRendu(std::size_t octetsMax = kOctetsParDefaut) : octetsMax_(octetsMax) {}

    // The entry for `cle`, now the most recently used; null when there is none.
    const RenduMemorise* trouver(const CleRendu& cle);
    // Keeps `rendu` under `cle`, replacing any earlier one. Larger than the bound alone, it is
    // not kept.
    void ranger(const CleRendu& cle, RenduMemorise rendu);

    std::size_t octets() const { return octets_; }
    std::size_t taille() const { return index_.size(); }
    // How many times a kept image was copied back in place of painting.
    void noterReutilisation() { ++reutilisations_; }
    std::size_t reutilisations() const { return reutilisations_; }

private:
    struct Hachage {
        std::size_t operator()(const CleRendu& c) const;
    };
    using Entree = std::pair<CleRendu, RenduMemorise>;
    static std::size_t poids(const RenduMemorise& r);
    void retirer(std::list<Entree>::iterator it);

    std::size_t octetsMax_;
    std::size_t octets_ = 0;
    std::size_t reutilisations_ = 0;
    std::list<Entree> ordre_; // most recent first
    std::unordered_map<CleRendu, std::list<Entree>::iterator, Hachage> index_;
};

} // namespace brv
