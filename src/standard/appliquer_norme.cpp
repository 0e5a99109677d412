#include "standard/appliquer_norme.hpp"

#include <exception>

namespace brv {
namespace {

constexpr const char* calquesEu[] = {"EU", "EU1", "EU2", "EU3", "EU4"};
constexpr const char* calquesUs[] = {"US", "US1", "US2", "US3", "US4"};

// One property call; whatever it answers or throws, the sequence goes on.
void appel(ProprietesClips& apercu, const char* cible, int propriete, const char* valeur) {
    try {
        apercu.TSetProperty(cible, propriete, valeur);
    } catch (...) {
    }
}

} // namespace

void appliquerNorme(ProprietesClips& apercu, const ValeursNorme& norme) {
    appel(apercu, "f", 6, "100");
    const bool europe = norme.norme == "eu";
    for (const char* calque : europe ? calquesUs : calquesEu)
        appel(apercu, calque, 7, "0");
    for (const char* calque : europe ? calquesEu : calquesUs)
        appel(apercu, calque, 7, "1");
}

} // namespace brv
