#pragma once

#include "swf/liste_affichage.hpp"
#include "swf/swf_film.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace brv::flash {

// Property numbers of the player's property calls that the preview honours.
inline constexpr int kProprieteAlpha = 6;   // opacity in percent
inline constexpr int kProprieteVisible = 7; // 0 hidden, any other number shown

// The movie player (not to be confused with LecteurBits, the bit reader of the file): a loaded
// movie being played, with its root playhead, the frame clock and the property calls.
// No script runs except the stop action of a frame.
class JoueurFilm {
public:
    explicit JoueurFilm(Film film, const BudgetJeu& budget = {});
    ~JoueurFilm();
    JoueurFilm(const JoueurFilm&) = delete;
    JoueurFilm& operator=(const JoueurFilm&) = delete;

    const Film& film() const { return *film_; }
    const TeteLecture& racine() const { return *racine_; }
    int image() const { return racine_->image(); }
    int nbImages() const { return racine_->nbImages(); }
    bool enLecture() const { return racine_->enLecture(); }

    void jouer() { racine_->jouer(); }
    void arreter() { racine_->arreter(); }
    // Nothing can change at the next period: the root is stopped and holds no clip, or the
    // movie spent its work budget and stays as it was built.
    bool immobile() const;
    // A step of this movie went over the work budget: it shows what was built before.
    bool sature() const;
    // Changes whenever what the movie shows may have changed: a painting made at the same
    // generation can be shown again as it is.
    std::uint64_t generation() const { return generation_; }

    // Shows frame n of the root timeline and stops there.
    void allerA(int n);
    // One frame period at the movie's rate.
    void tic();

    // Sets a property of the object the root's display list names `cible` now. False when no
    // object has that name, the property is not one of those above, or the value is no number.
    bool definirPropriete(std::string_view cible, int propriete, std::string_view valeur);

private:
    std::unique_ptr<const Film> film_;
    std::unique_ptr<ContexteLecture> contexte_;
    std::unique_ptr<TeteLecture> racine_;
    std::uint64_t generation_ = 0;
    // The digest of what the display tree showed at the last change of generation.
    std::uint64_t empreinte_ = 0;
    // A new generation when the display tree shows something else than at the last one.
    void noterChangement();
};

} // namespace brv::flash
