#pragma once

#include "catalogue/catalogue.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// A page the search found, placed as the window shows it.
struct PageTrouvee {
    int onglet = 0;           // 0 the main catalogue, 1 the pack
    std::size_t chapitre = 0; // its row in the chapter list
    std::size_t page = 0;     // its index in the chapter's pages
    std::size_t ligne = 0;    // its row in the page list
    bool operator==(const PageTrouvee&) const = default;
};

// The titles of the pages the page list shows (visible pages of the chapters read to their
// end, the pack's when present), folded once: the catalogues never change after start-up, so a
// keystroke only compares texts.
class IndexRecherche {
public:
    IndexRecherche() = default;
    explicit IndexRecherche(const Catalogues& cats);

    // The pages whose title holds every word of `texte` (words split at spaces), case and accents
    // ignored: the catalogue of tab `ongletOuvert` first, each in catalogue order. A text without
    // a word finds nothing.
    std::vector<PageTrouvee> chercher(std::string_view texte, int ongletOuvert) const;

private:
    struct Entree {
        PageTrouvee ou;
        std::string titre; // folded
    };
    std::array<std::vector<Entree>, 2> entrees_; // per catalogue: main, pack
};

} // namespace brv
