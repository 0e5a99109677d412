#pragma once

#include "catalogue/catalogue.hpp"

#include <cstddef>
#include <deque>
#include <string>

namespace brv {

// One command that changed the configuration in effect on the target: what it was called, and
// the configuration before and after it. Values only: a step costs two configurations (the title
// and a byte per page), never a copy of the catalogues.
struct EtapeHistorique {
    std::string libelle; // the command as the "Édition" menu names it
    Configuration avant;
    Configuration apres;
};

// The steps that can be undone and those that can be redone, for one target. Bounded: past
// `capacite` steps the oldest is forgotten. A new step forgets what could be redone.
class Historique {
public:
    static constexpr std::size_t capaciteParDefaut = 300;
    explicit Historique(std::size_t capacite = capaciteParDefaut) : capacite_(capacite) {}

    void enregistrer(EtapeHistorique etape);
    // The step an undo would take back, or a redo do again; nothing when there is none.
    const EtapeHistorique* aAnnuler() const { return annulables_.empty() ? nullptr : &annulables_.back(); }
    const EtapeHistorique* aRetablir() const {
        return retablissables_.empty() ? nullptr : &retablissables_.back();
    }
    // Called once the undo or the redo was written: the step changes side.
    void annulee();
    void retablie();
    void vider();

    std::size_t nbAnnulables() const { return annulables_.size(); }
    std::size_t nbRetablissables() const { return retablissables_.size(); }

private:
    std::size_t capacite_;
    std::deque<EtapeHistorique> annulables_;
    std::deque<EtapeHistorique> retablissables_;
};

} // namespace brv
