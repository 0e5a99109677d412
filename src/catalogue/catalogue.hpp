#pragma once

#include "common/dossier_installation.hpp"

#include "catalogue/chapitre.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brv {

// One catalogue as loaded. After a failed load (`complet` false), `chapitres` holds what was created before
// the failure (the last chapter possibly with fewer pages than its count) and `nbChapitresComplets` says how
// many chapters were read to their last page.
struct Catalogue {
    std::uint16_t nbChapitres = 0;
    std::vector<chapitre> chapitres;
    std::size_t nbChapitresComplets = 0;
    bool complet = false; // read to its last page
};

// Both catalogues and whether the hydraulics pack is present: every pass over all pages
// visits the pack only when it is.
struct Catalogues {
    Catalogue principal;
    Catalogue hydrau;
    bool packHydrau = false;

    // Calls f(page&) on every page of the main catalogue, then of the pack when present.
    template <class F> void pourChaquePage(F&& f) { parcourir(*this, f); }
    template <class F> void pourChaquePage(F&& f) const { parcourir(*this, f); }

    // The catalogue shown on tab `onglet`: 0 the main one, any other value the pack.
    Catalogue& duOnglet(int onglet) { return onglet == 0 ? principal : hydrau; }
    const Catalogue& duOnglet(int onglet) const { return onglet == 0 ? principal : hydrau; }

private:
    template <class Self, class F> static void parcourir(Self& self, F& f) {
        for (auto* c : {&self.principal, &self.hydrau}) {
            if (c == &self.hydrau && !self.packHydrau) break;
            for (auto& ch : c->chapitres)
                for (auto& p : ch.pages)
                    f(p);
        }
    }
};

// Every page's flag, in pourChaquePage's order: what a command gives back when the disk refused
// the change it made.
using Drapeaux = std::vector<std::uint8_t>;
Drapeaux copierDrapeaux(const Catalogues& cats);
// Gives back the flags copierDrapeaux took from the same catalogues.
void retablirDrapeaux(Catalogues& cats, const Drapeaux& drapeaux);

// A configuration as a value: its title and the flag of every page of both catalogues, in
// pourChaquePage's order. What a command keeps to give back, and what a room's stations receive.
struct Configuration {
    std::string titre;
    Drapeaux drapeaux;
    bool operator==(const Configuration&) const = default;
};

// Loads the catalogue file `nomFichier` into `cat`. On failure (file missing or unreadable,
// a count or flag that is not an integer) throws the French text and leaves in `cat` what
// was read so far.
void chargerCatalogue(const std::string& nomFichier, Catalogue& cat);

// Same reader for the hydraulics pack; the main window adds the pack's chapters to its list
// only when the second tab is selected.
void chargerCatalogueHydrau(const std::string& nomFichier, Catalogue& cat);

// The probe of the hydraulics pack: its catalogue file in the installation opens.
bool packHydrauInstalle(const Installation& installation);

// Decides whether the pack is present (cats.packHydrau, from the probe) and, when it is, loads
// its catalogue. On a failed load the boolean stays true: the pack is there, only unreadable.
void chargerPackHydrau(const Installation& installation, Catalogues& cats);

// Start-up's loads: the main catalogue, then the pack as chargerPackHydrau does. A failure of the
// main one throws before the pack is looked at, cats.packHydrau then false.
void chargerCatalogues(const Installation& installation, Catalogues& cats);

} // namespace brv
