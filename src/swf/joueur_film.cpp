/*
 * Drives one root playhead over a loaded movie and answers property calls on its named objects. A
 * jump, or a period of an unsaturated movie, raises the generation and refills the work budget
 * before the playhead moves, so nested clips draw on the same allowance. Property calls leave the
 * timeline alone: they write an object's script values, and raise the generation only when a value
 * differs.
 */
#include "swf/joueur_film.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace brv::flash {

namespace {

// The player turns the text into a number first; surrounding blanks do not matter.
std::optional<double> nombre(std::string_view texte) {
    const auto debut = texte.find_first_not_of(" \t\r\n");
    if (debut == std::string_view::npos) return std::nullopt;
    texte = texte.substr(debut, texte.find_last_not_of(" \t\r\n") - debut + 1);
    if (texte == "true") return 1.0;
    if (texte == "false") return 0.0;
    if (!texte.empty() && texte.front() == '+') texte.remove_prefix(1);
    double v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    // from_chars stops at the first character it cannot use and accepts "nan", so "50%" and "nan"
    // are both refused here.
    if (erreur != std::errc{} || fin != texte.data() + texte.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

// Each member refers to the one before it, so this order must stay: the playhead's destructor
// still updates the context.
JoueurFilm::JoueurFilm(Film film, const BudgetJeu& budget)
    : film_(std::make_unique<const Film>(std::move(film))),
      contexte_(std::make_unique<ContexteLecture>(
          ContexteLecture{*film_, budget.niveauMax, budget.clipsMax, 0, budget.objetsMax, 0,
                          budget.travailParEtape, budget.travailParEtape, false})),
      racine_(std::make_unique<TeteLecture>(*contexte_, film_->racine, 0)) {}

bool JoueurFilm::sature() const {
    return contexte_->sature;
}

JoueurFilm::~JoueurFilm() = default;

void JoueurFilm::allerA(int n) {
    ++generation_;
    contexte_->nouvelleEtape();
    racine_->allerA(n);
    racine_->arreter();
}

void JoueurFilm::tic() {
    if (contexte_->sature) return;
    ++generation_;
    contexte_->nouvelleEtape();
    racine_->avancer();
}

bool JoueurFilm::immobile() const {
    if (contexte_->sature) return true;
    if (racine_->enLecture() && racine_->nbImages() > 1) return false;
    // Any clip counts as motion, even a stopped one, since its own state is not examined.
    return std::none_of(racine_->liste().begin(), racine_->liste().end(),
                        [](const auto& entree) { return entree.second.clip != nullptr; });
}

bool JoueurFilm::definirPropriete(std::string_view cible, int propriete, std::string_view valeur) {
    if (propriete != kProprieteAlpha && propriete != kProprieteVisible) return false;
    // Instance names are case-sensitive from SWF 7 on, as in the player.
    ObjetAffiche* objet = racine_->trouver(cible, film_->version >= 7);
    if (objet == nullptr) return false;
    const auto v = nombre(valeur);
    if (!v) return false;
    // The standard's calls repeat at every pointer move: only a real change asks for a repaint.
    if (propriete == kProprieteAlpha) {
        // An unset value differs from every number: a first "100" raises the generation, a second
        // does not.
        if (objet->alphaPourcent != *v) ++generation_;
        objet->alphaPourcent = *v;
    } else {
        if (objet->visibleScript != (*v != 0)) ++generation_;
        objet->visibleScript = *v != 0;
    }
    return true;
}

} // namespace brv::flash
