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

// The one French message shown after a write that left something undone: how many movies kept
// the wrong name and why, then how many pages have no movie, naming the first `premiers` of
// each. Empty when the report is complete.
std::string texteRapport(const RapportActivation& rapport, std::size_t premiers = 5);

} // namespace brv
