#include "catalogue/catalogue.hpp"

#include "common/chemins.hpp"
#include "common/entier.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "common/noms_installation.hpp"

namespace brv {
namespace {

// A comment line starts with "["; a value is the next line that does not.
std::string lireValeur(LecteurLignes& lecteur) {
    for (;;) {
        std::string ligne = lecteur.lire();
        // An empty line counts as a value; testing it first also keeps front() off an empty
        // string.
        if (ligne.empty() || ligne.front() != '[') return ligne;
    }
}

// The cast wraps the count: 65537 is kept as 1.
std::uint16_t lireCompte(LecteurLignes& lecteur) {
    return static_cast<std::uint16_t>(versEntier(lireValeur(lecteur)));
}

void charger(const std::string& nomFichier, Catalogue& cat) {
    // Resetting before the file is opened means a failed opening leaves an empty catalogue rather
    // than the previous one.
    cat = Catalogue{};
    auto lecteur = LecteurLignes::ouvrir(nomFichier);
    cat.nbChapitres = lireCompte(lecteur);
    cat.chapitres.reserve(cat.nbChapitres);
    for (std::size_t i = 0; i < cat.nbChapitres; ++i) {
        chapitre& ch = cat.chapitres.emplace_back();
        ch.nom = lireValeur(lecteur);
        ch.nbPages = lireCompte(lecteur);
        ch.pages.reserve(ch.nbPages);
        for (std::size_t j = 0; j < ch.nbPages; ++j) {
            page& p = ch.pages.emplace_back();
            p.titre = lireValeur(lecteur);
            p.fichier = lireValeur(lecteur);
            p.description = lireValeur(lecteur);
            p.visible = versEntier(lireValeur(lecteur)) == 1 ? 1 : 0;
        }
        // Raised only after the chapter's last page: if the third chapter fails midway, chapitres
        // holds three entries and this stays at 2.
        cat.nbChapitresComplets = i + 1;
    }
    cat.complet = true;
}

} // namespace

void chargerCatalogue(const std::string& nomFichier, Catalogue& cat) {
    charger(nomFichier, cat);
}

void chargerCatalogueHydrau(const std::string& nomFichier, Catalogue& cat) {
    charger(nomFichier, cat);
}

Drapeaux copierDrapeaux(const Catalogues& cats) {
    Drapeaux d;
    cats.pourChaquePage([&](const page& p) { d.push_back(p.active); });
    return d;
}

void retablirDrapeaux(Catalogues& cats, const Drapeaux& drapeaux) {
    std::size_t i = 0;
    cats.pourChaquePage([&](page& p) {
        // With three flags for five pages, the last two pages keep the flags they have.
        if (i < drapeaux.size()) p.active = drapeaux[i++];
    });
}

bool packHydrauInstalle(const Installation& installation) {
    try {
        verifierLisible(cheminSimple(installation.chemin(nomCatalogueHydrau)));
        return true;
    } catch (const Erreur&) {
        return false;
    }
}

void chargerPackHydrau(const Installation& installation, Catalogues& cats) {
    cats.packHydrau = packHydrauInstalle(installation);
    if (cats.packHydrau) chargerCatalogueHydrau(installation.chemin(nomCatalogueHydrau), cats.hydrau);
}

void chargerCatalogues(const Installation& installation, Catalogues& cats) {
    cats.packHydrau = false;
    chargerCatalogue(installation.chemin(nomCatalogue), cats.principal);
    chargerPackHydrau(installation, cats);
}

} // namespace brv
