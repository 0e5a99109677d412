/*
 * Keeps undoable and redoable steps in two stacks, latest at the back; undoing or redoing moves
 * one step across.
 */
#include "session/historique.hpp"

#include <utility>

namespace brv {

void Historique::enregistrer(EtapeHistorique etape) {
    // Without this return, a capacity of 0 would equal the empty deque's size and pop from
    // nothing.
    if (capacite_ == 0) return;
    retablissables_.clear();
    if (annulables_.size() == capacite_) annulables_.pop_front();
    annulables_.push_back(std::move(etape));
}

void Historique::annulee() {
    if (annulables_.empty()) return;
    retablissables_.push_back(std::move(annulables_.back()));
    annulables_.pop_back();
}

void Historique::retablie() {
    if (retablissables_.empty()) return;
    annulables_.push_back(std::move(retablissables_.back()));
    retablissables_.pop_back();
}

void Historique::vider() {
    annulables_.clear();
    retablissables_.clear();
}

} // namespace brv
