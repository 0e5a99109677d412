#pragma once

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

// What a write of the flags left undone on disk. The file itself was written (it records the
// choice); these movies still carry the other name, or are not there, until a later write.
struct RapportActivation {
    std::vector<FilmNonRenomme> nonRenommes;
    std::vector<std::string> manquants; // pages with no movie under either name

    bool complet() const { return nonRenommes.empty() && manquants.empty(); }
};

// Fills a report, each page's fichier once however often the catalogues list it.
class CollecteRapport {
public:
    void nonRenomme(const std::string& fichier, std::string raison);
    void manquant(const std::string& fichier);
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

// How many pages of the installation have no movie under either name, in one line; empty for 0.
std::string texteFilmsManquants(std::size_t nombre);

} // namespace brv
