// The session's select and clear all over pages of several chapters: the search's results.
#include "session/session.hpp"
#include "session/textes_session.hpp"

namespace brv {

Resultat Session::fixerPages(const std::vector<PageTrouvee>& pages, bool active,
                             const Progression& progression) {
    if (pages.empty()) return {};
    return changerPuisEcrire(
        [&] {
            titre_ = textes_session::nonSauvegardee;
            for (const PageTrouvee& t : pages) {
                brv::chapitre* ch = chapitreDe(t.onglet, t.chapitre);
                // Only a listed page, as every bulk selection: a hidden one keeps its flag.
                if (ch && t.page < ch->pages.size() && ch->pages[t.page].visible == 1)
                    ch->pages[t.page].active = active ? 1 : 0;
            }
            return std::string(active ? textes_session::selectionnerTrouvees
                                      : textes_session::deselectionnerTrouvees);
        },
        progression);
}

} // namespace brv
