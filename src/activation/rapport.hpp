#pragma once

#include "catalogue/catalogue.hpp"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace brv {

// A movie whose name could not be made to match its page's flag.
struct FilmNonRenomme {
    std::string fichier; // the page's fichier, as the catalogue gives it
    std::string raison;  // French, e.g. "Accès au fichier refusé"
};

// Names of a list that may be as long as a catalogue: every one counted, the first `limite` kept,
// so that a report of a huge installation stays small.
struct NomsBornes {
    static constexpr std::size_t limite = 1000;
    std::size_t nombre = 0;
    std::vector<std::string> noms; // the first `limite`, in order

    void ajouter(const std::string& nom);
    bool vide() const { return nombre == 0; }
};

// What a write of the flags did on disk, and what it left undone. The file itself was written
// when it had to be (it records the choice); the movies not renamed still carry the other name,
// or are not there, until a later write. A simulation fills it with what the write would do.
struct RapportActivation {
    std::vector<FilmNonRenomme> nonRenommes;
    std::vector<std::string> manquants; // pages with no movie under either name
    // The activation file was replaced: it held other bytes, or none could be read.
    bool activationModifiee = false;
    // The movies renamed, by their page's fichier, in the order they were renamed.
    NomsBornes renommes;
    // The station went away during the renames (its folder gone, the link lost): the write stopped
    // there, for `raisonInjoignable`, leaving `nonFaits` movies under a name their page does not ask.
    bool injoignable = false;
    std::size_t nonFaits = 0;
    std::string raisonInjoignable;
    // Read back at the end, the station did not hold what this write left there: another writer
    // changed it meanwhile.
    bool incoherent = false;
    // What the write had to tell once, in French: a replacement cut earlier and finished now, an
    // abandoned lock taken over.
    std::vector<std::string> avis;

    bool complet() const { return nonRenommes.empty() && manquants.empty() && !injoignable && !incoherent; }
    // The station follows what was written, whatever pages have no movie.
    bool suivi() const { return nonRenommes.empty() && !injoignable && !incoherent; }
    // Nothing was written at all: the station already held the configuration.
    bool inchangee() const { return !activationModifiee && renommes.vide(); }
};

// Fills a report, each page's fichier once however often the catalogues list it.
class CollecteRapport {
public:
    void nonRenomme(const std::string& fichier, std::string raison);
    void manquant(const std::string& fichier);
    void renomme(const std::string& fichier) { rapport_.renommes.ajouter(fichier); }
    RapportActivation&& resultat() { return std::move(rapport_); }

private:
    RapportActivation rapport_;
    std::unordered_set<std::string> vus_;
};

// The one French message shown after a write whose renames were refused: how many movies kept
// the wrong name and why, naming the first `premiers`. Empty when every movie that had to change
// its name did. Pages with no movie are a fact of the installation, not of this write: they are
// told apart, by texteFilmsManquants.
std::string texteRapport(const RapportActivation& rapport, std::size_t premiers = 5);

// The one line of a station that went away during a write: why, how many movies kept a wrong
// name, and that a repair finishes them.
std::string texteInjoignable(const RapportActivation& rapport);
// The line of a station that another writer changed during this write.
extern const char* const texteIncoherent;

// Pages with no movie under either name, as an installation shows them: when every page of the
// hydraulics pack lacks its movie, the pack is not installed on that station, one remark rather
// than a page each.
struct SansFilm {
    std::vector<std::string> pages; // the others, each page's fichier once
    std::size_t pagesPack = 0;      // the pages of a pack that is not installed; 0 otherwise
    bool vide() const { return pages.empty() && pagesPack == 0; }
};
SansFilm regrouperSansFilm(const std::vector<std::string>& manquants, const Catalogues& cats);

// The same facts in the same words for the status line and the check: "<n> pages n'ont de film
// sous aucun des deux noms (.swf, .swx)", "pack hydraulique non installé (<n> pages)".
std::string phrasePagesSansFilm(std::size_t nombre);
std::string phrasePackNonInstalle(std::size_t pages);

// The status line: what is missing on the installation, in one line; empty when nothing is.
std::string texteFilmsManquants(const SansFilm& sansFilm);

} // namespace brv
