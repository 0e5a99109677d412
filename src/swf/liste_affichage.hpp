#pragma once

#include "swf/swf_film.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brv::flash {

// Shared by all the playheads of one movie: one budget for the whole movie rather than a bound
// per counter, since nested sprites multiply their counts (clips × objects × commands).
// Every playhead reads its sprite's frames from the one definition in the Film.
struct BudgetJeu {
    int niveauMax = 32;
    std::size_t clipsMax = 10'000;
    // Objects alive in all the display lists together: the memory the lists take.
    std::size_t objetsMax = 100'000;
    // Commands applied in one step (loading, one period, one jump), nested clips included.
    std::size_t travailParEtape = 400'000;
};

struct ContexteLecture {
    const Film& film;
    int niveauMax = 32;
    std::size_t clipsMax = 10'000;
    std::size_t clipsVivants = 0;
    std::size_t objetsMax = 100'000;
    std::size_t objetsVivants = 0;
    std::size_t travailParEtape = 400'000;
    std::size_t travailRestant = 400'000;
    // A step ran out of its budget: the movie stays as built so far and moves no more.
    bool sature = false;

    void nouvelleEtape() { travailRestant = travailParEtape; }
    // One unit of work; false, and the movie marked saturated, once the step's budget is spent.
    bool depenser() {
        if (travailRestant == 0) {
            sature = true;
            return false;
        }
        --travailRestant;
        return true;
    }
};

class TeteLecture;

// One object of a display list: a shape, or a sprite with its own playhead.
struct ObjetAffiche {
    std::uint16_t caractere = 0;
    Matrice matrice;
    TransformCouleur couleurs;
    std::string nom;
    std::optional<std::uint16_t> profondeurMasque;
    std::uint16_t ratio = 0; // of a morph shape
    bool visibleChronologie = true;
    std::vector<Filtre> filtres;
    ModeFusion fusion = ModeFusion::normal;
    std::optional<Couleur> fondOpaque;
    bool enCache = false; // cacheAsBitmap
    // Set by script: they stay while this instance stays at its depth.
    std::optional<double> alphaPourcent;
    std::optional<bool> visibleScript;
    std::unique_ptr<TeteLecture> clip;

    ObjetAffiche();
    ObjetAffiche(ObjetAffiche&&) noexcept;
    ObjetAffiche& operator=(ObjetAffiche&&) noexcept;
    ~ObjetAffiche();

    bool visible() const { return visibleScript.value_or(visibleChronologie); }
    // The colour transform to draw with: a script alpha replaces the alpha factor.
    TransformCouleur couleursEffectives() const;
};

using ListeAffichage = std::map<std::uint16_t, ObjetAffiche>;

// A playhead over a timeline (the root or a sprite) and the display list it has built.
class TeteLecture {
public:
    TeteLecture(ContexteLecture& contexte, const Chronologie& chronologie, int niveau);
    ~TeteLecture();
    TeteLecture(const TeteLecture&) = delete;
    TeteLecture& operator=(const TeteLecture&) = delete;

    int image() const { return image_; }
    int nbImages() const { return static_cast<int>(chronologie_.images.size()); }
    bool enLecture() const { return enLecture_; }
    void jouer() { enLecture_ = true; }
    void arreter() { enLecture_ = false; }
    const ListeAffichage& liste() const { return liste_; }
    ListeAffichage& liste() { return liste_; }

    // Shows frame n (clamped): forwards by applying the frames between, backwards by
    // rebuilding, keeping the instances that stay at their depth.
    void allerA(int n);
    // One frame period: the clips inside play on, then this playhead moves to the next frame
    // (back to the first after the last) unless stopped; a frame with a stop action stops it.
    void avancer();

    // The object named by a path of instance names ("a", "a/b", "a.b", "/a", "_root.a").
    ObjetAffiche* trouver(std::string_view chemin, bool sensibleCasse);

private:
    // `creerClips` false: the list is a rebuild not yet in place, whose objects are counted
    // when it replaces the current one.
    void appliquer(const Commande& c, ListeAffichage& liste, bool creerClips);
    void instancier(ObjetAffiche& objet);
    // Applies the commands of frame n on top of the current list.
    void entrer(int n);
    void arreterSiDemande();

    ContexteLecture& contexte_;
    const Chronologie& chronologie_;
    int niveau_;
    int image_ = 0;
    bool enLecture_ = true;
    ListeAffichage liste_;
};

} // namespace brv::flash
