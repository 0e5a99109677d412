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

// A digest of everything a painting of the display tree reads: a tick that leaves it unchanged
// changes nothing on screen (FNV-1a over each value's bytes).
class Empreinte {
public:
    template <class T> void ajouter(const T& valeur) {
        const auto* octets = reinterpret_cast<const unsigned char*>(&valeur);
        for (std::size_t i = 0; i < sizeof valeur; ++i)
            h_ = (h_ ^ octets[i]) * 1099511628211ull;
    }
    void couleur(const Couleur& c) {
        for (const std::uint8_t v : {c.r, c.g, c.b, c.a})
            ajouter(v);
    }
    void tete(const TeteLecture& t) {
        ajouter(t.image());
        ajouter(t.liste().size());
        for (const auto& [profondeur, o] : t.liste()) {
            ajouter(profondeur);
            ajouter(o.caractere);
            for (const double v :
                 {o.matrice.a, o.matrice.b, o.matrice.c, o.matrice.d, o.matrice.tx, o.matrice.ty})
                ajouter(v);
            const auto& c = o.couleurs;
            for (const double v : {c.mr, c.mg, c.mb, c.ma, c.ar, c.ag, c.ab, c.aa})
                ajouter(v);
            ajouter(o.profondeurMasque.value_or(0));
            ajouter(o.profondeurMasque.has_value());
            ajouter(o.ratio);
            ajouter(o.visible());
            ajouter(o.alphaPourcent.value_or(-1.0));
            ajouter(static_cast<int>(o.fusion));
            ajouter(o.enCache);
            ajouter(o.fondOpaque.has_value());
            if (o.fondOpaque) couleur(*o.fondOpaque);
            ajouter(o.filtres.size());
            for (const auto& f : o.filtres) {
                ajouter(static_cast<int>(f.type));
                couleur(f.couleur);
                couleur(f.couleurOmbre);
                for (const float v : {f.flouX, f.flouY, f.angle, f.distance, f.force})
                    ajouter(v);
                for (const bool v : {f.interieur, f.knockout, f.avecObjet, f.dessus})
                    ajouter(v);
                ajouter(f.passes);
                for (const float v : f.matrice)
                    ajouter(v);
            }
            ajouter(o.clip != nullptr);
            if (o.clip) tete(*o.clip);
        }
    }
    std::uint64_t valeur() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

std::uint64_t empreinte(const TeteLecture& racine) {
    Empreinte e;
    e.tete(racine);
    return e.valeur();
}

} // namespace

JoueurFilm::JoueurFilm(Film film, const BudgetJeu& budget)
    : film_(std::make_unique<const Film>(std::move(film))),
      contexte_(std::make_unique<ContexteLecture>(
          ContexteLecture{*film_, budget.niveauMax, budget.clipsMax, 0, budget.objetsMax, 0,
                          budget.travailParEtape, budget.travailParEtape, false})),
      racine_(std::make_unique<TeteLecture>(*contexte_, film_->racine, 0)), empreinte_(empreinte(*racine_)) {}

void JoueurFilm::noterChangement() {
    if (const std::uint64_t e = empreinte(*racine_); e != empreinte_) {
        empreinte_ = e;
        ++generation_;
    }
}

bool JoueurFilm::sature() const {
    return contexte_->sature;
}

JoueurFilm::~JoueurFilm() = default;

void JoueurFilm::allerA(int n) {
    contexte_->nouvelleEtape();
    racine_->allerA(n);
    racine_->arreter();
    ++generation_;
    empreinte_ = empreinte(*racine_);
}

void JoueurFilm::tic() {
    if (contexte_->sature) return;
    contexte_->nouvelleEtape();
    racine_->avancer();
    // A still stage keeps its generation, so that what was painted of it is shown again as it is.
    noterChangement();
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
    const bool change =
        propriete == kProprieteAlpha ? objet->alphaPourcent != *v : objet->visibleScript != (*v != 0);
    if (propriete == kProprieteAlpha)
        objet->alphaPourcent = *v;
    else
        objet->visibleScript = *v != 0;
    if (change) noterChangement();
    return true;
}

} // namespace brv::flash
