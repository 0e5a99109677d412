/*
 * Builds and moves display lists by applying timeline commands to them. A frame holds only
 * changes, so going forward applies the frames in order to the current list, while going back
 * replays them from the first into a separate list that then takes over the surviving instances.
 * Placing a sprite or a button builds a nested playhead, whose constructor applies its own first
 * frame in turn. The playheads of a movie count clips, objects and work in one context, which
 * constructors, destructors and commands must keep in step.
 */
#include "swf/liste_affichage.hpp"

#include <algorithm>
#include <cctype>

namespace brv::flash {

// Defined here because destroying or moving the owned clip needs the complete TeteLecture, which
// the header only declares before this struct.
ObjetAffiche::ObjetAffiche() = default;
ObjetAffiche::ObjetAffiche(ObjetAffiche&&) noexcept = default;
ObjetAffiche& ObjetAffiche::operator=(ObjetAffiche&&) noexcept = default;
ObjetAffiche::~ObjetAffiche() = default;

TransformCouleur ObjetAffiche::couleursEffectives() const {
    TransformCouleur t = couleurs;
    // A script alpha of 50 gives a factor of 0.5, whatever factor the timeline had set.
    if (alphaPourcent) t.ma = *alphaPourcent / 100.0;
    return t;
}

TeteLecture::TeteLecture(ContexteLecture& contexte, const Chronologie& chronologie, int niveau)
    : contexte_(contexte), chronologie_(chronologie), niveau_(niveau) {
    // Counted even when nothing is built below, because the destructor takes one off in every
    // case.
    ++contexte_.clipsVivants;
    if (chronologie_.images.empty() || contexte_.sature) return;
    entrer(0);
    arreterSiDemande();
}

TeteLecture::~TeteLecture() {
    --contexte_.clipsVivants;
    // Only this list's own objects: nested clips subtract theirs when the list is destroyed, after
    // this body. The min keeps the unsigned count from wrapping below zero.
    contexte_.objetsVivants -= std::min(contexte_.objetsVivants, liste_.size());
}

void TeteLecture::entrer(int n) {
    for (const Commande& c : chronologie_.images[static_cast<std::size_t>(n)].commandes)
        appliquer(c, liste_, true);
    image_ = n;
}

void TeteLecture::arreterSiDemande() {
    // Only ever stops: arriving at a frame without a stop action does not restart a stopped
    // playhead.
    if (chronologie_.images[static_cast<std::size_t>(image_)].arret) enLecture_ = false;
}

void TeteLecture::instancier(ObjetAffiche& objet) {
    // The old clip goes first, so its counts are given back before the bounds are checked.
    objet.clip.reset();
    const Chronologie* chronologie = nullptr;
    const Bibliotheque& b = contexte_.film.caracteres;
    if (const Sprite* sprite = b.trouver<Sprite>(objet.caractere)) chronologie = &sprite->chronologie;
    // A button shows its up state, held as a timeline of one frame.
    else if (const Bouton* bouton = b.trouver<Bouton>(objet.caractere))
        chronologie = &bouton->haut;
    if (chronologie == nullptr) return;
    // Beyond the bounds the clip is left empty rather than built.
    if (niveau_ + 1 > contexte_.niveauMax || contexte_.clipsVivants >= contexte_.clipsMax || contexte_.sature)
        return;
    // The constructor can come back here for the sprites of its first frame; the level bound ends
    // that recursion. With the default of 32, a clip at level 32 is built and one at level 33 is
    // not.
    objet.clip = std::make_unique<TeteLecture>(contexte_, *chronologie, niveau_ + 1);
}

void TeteLecture::appliquer(const Commande& c, ListeAffichage& liste, bool creerClips) {
    if (!contexte_.depenser()) return;
    if (c.retrait) {
        // Erasing an empty depth returns 0 and must leave the count alone.
        if (liste.erase(c.profondeur) == 1 && creerClips) --contexte_.objetsVivants;
        return;
    }
    const Commande& p = c;
    auto it = liste.find(p.profondeur);
    ObjetAffiche* objet = nullptr;
    if (!p.deplacer) {
        if (!p.caractere) return;
        // Only a depth that was empty adds an object; replacing the one already there leaves the
        // count unchanged.
        if (it == liste.end() && creerClips) {
            // Beyond the movie's object budget a new object is not made: what was built stays.
            if (contexte_.objetsVivants >= contexte_.objetsMax) {
                contexte_.sature = true;
                return;
            }
            ++contexte_.objetsVivants;
        }
        // Starts from defaults, so the former object's placement, name and script values do not
        // carry over.
        ObjetAffiche nouveau;
        nouveau.caractere = *p.caractere;
        objet = &(liste.insert_or_assign(p.profondeur, std::move(nouveau)).first->second);
        if (creerClips) instancier(*objet);
    } else {
        if (it == liste.end()) return;
        objet = &it->second;
        if (p.caractere && *p.caractere != objet->caractere) {
            // Another character takes the depth: a new instance that keeps the placement.
            objet->caractere = *p.caractere;
            // Script values belong to the instance, so the new character must not inherit them.
            objet->alphaPourcent.reset();
            objet->visibleScript.reset();
            if (creerClips)
                instancier(*objet);
            else
                objet->clip.reset();
        }
    }
    // A field the command does not give keeps its value, which is why skipping a frame's commands
    // would leave later frames wrong.
    if (p.matrice) objet->matrice = *p.matrice;
    if (p.couleurs) objet->couleurs = *p.couleurs;
    if (p.nom) objet->nom = *p.nom;
    // A clip depth that does not lie above the object's own depth masks nothing: the reference
    // player then draws the object as any other.
    if (p.profondeurMasque)
        objet->profondeurMasque = *p.profondeurMasque > p.profondeur ? p.profondeurMasque : std::nullopt;
    if (p.visible) objet->visibleChronologie = *p.visible;
    if (p.ratio) objet->ratio = *p.ratio;
    if (p.filtres) objet->filtres = *p.filtres;
    if (p.fusion) objet->fusion = *p.fusion;
    if (p.fondOpaque) objet->fondOpaque = *p.fondOpaque;
    if (p.enCache) objet->enCache = *p.enCache;
}

void TeteLecture::allerA(int n) {
    if (chronologie_.images.empty()) return;
    n = std::clamp(n, 0, nbImages() - 1);
    if (n == image_) return;
    if (n > image_) {
        // Only the frame arrived at runs its actions, as with a jump in the player.
        for (int i = image_ + 1; i <= n; ++i)
            entrer(i);
        arreterSiDemande();
        return;
    }
    // Replayed without clips, so sprites that come and go on the way are never built and the
    // object count stays untouched. From frame 10 back to 3, frames 0 to 3 are applied here.
    ListeAffichage cible;
    for (int i = 0; i <= n; ++i)
        for (const Commande& c : chronologie_.images[static_cast<std::size_t>(i)].commandes)
            appliquer(c, cible, false);
    for (auto& [profondeur, objet] : cible) {
        auto ancien = liste_.find(profondeur);
        // The same character at the same depth is taken as the same instance: its clip keeps its
        // current frame instead of starting over.
        if (ancien != liste_.end() && ancien->second.caractere == objet.caractere) {
            objet.clip = std::move(ancien->second.clip);
            objet.alphaPourcent = ancien->second.alphaPourcent;
            objet.visibleScript = ancien->second.visibleScript;
        } else {
            instancier(objet);
        }
    }
    // The objects of the old list go with it (their clips take their own objects away).
    contexte_.objetsVivants += cible.size();
    contexte_.objetsVivants -= std::min(contexte_.objetsVivants, liste_.size());
    liste_ = std::move(cible);
    image_ = n;
    arreterSiDemande();
}

void TeteLecture::avancer() {
    // Clips advance even when this playhead is stopped. They go before the new frame is entered,
    // so a clip placed by that frame still shows its first frame at the end of the period.
    for (auto& [profondeur, objet] : liste_)
        if (objet.clip) objet.clip->avancer();
    if (!enLecture_ || nbImages() <= 1) return;
    if (image_ + 1 < nbImages()) {
        entrer(image_ + 1);
        arreterSiDemande();
    } else {
        // Looping is a backward jump, so instances also present in the first frame keep their
        // clips running.
        allerA(0);
    }
}

namespace {

bool memesNoms(std::string_view a, std::string_view b, bool sensibleCasse) {
    if (sensibleCasse) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

ObjetAffiche* TeteLecture::trouver(std::string_view chemin, bool sensibleCasse) {
    TeteLecture* tete = this;
    ObjetAffiche* trouve = nullptr;
    bool premier = true;
    // The second condition lets an empty path in once, to be refused below. With "/a/b", the empty
    // first name is skipped, "a" is sought in this list, then "b" in the clip of "a".
    while (!chemin.empty() || trouve == nullptr) {
        const std::size_t fin = chemin.find_first_of("/.");
        const std::string_view nom = chemin.substr(0, fin);
        chemin = fin == std::string_view::npos ? std::string_view{} : chemin.substr(fin + 1);
        const bool racine = nom.empty() || memesNoms(nom, "_root", false) || memesNoms(nom, "_level0", false);
        if (premier && racine) {
            premier = false;
            // The root itself is not an object of a list, so "_root" alone finds nothing.
            if (chemin.empty()) return nullptr;
            continue;
        }
        premier = false;
        if (nom.empty() || tete == nullptr) return nullptr;
        trouve = nullptr;
        // The map runs by ascending depth, so the lowest object wins when several share a name.
        for (auto& [profondeur, objet] : tete->liste_) {
            if (!objet.nom.empty() && memesNoms(objet.nom, nom, sensibleCasse)) {
                trouve = &objet;
                break;
            }
        }
        if (trouve == nullptr) return nullptr;
        // Null for an object without a clip, which makes any further name in the path fail.
        tete = trouve->clip.get();
    }
    return trouve;
}

} // namespace brv::flash
