/*
 * Turns page flags into film names on disk and keeps the list file that records them. Reading
 * takes a title, then page names, and yields one flag per page in catalogue order. Writing goes
 * the other way: the list file is replaced, then each page's film is renamed to the name its flag
 * calls for, with the installation lock held during the renames. One Renommeur serves a whole run,
 * sharing its folder listings between pages and collecting missing films and failed renames in a
 * report instead of stopping.
 */
#include "activation/activation.hpp"

#include "activation/nom_film.hpp"
#include "common/chemins.hpp"
#include "common/cp1252.hpp"
#include "common/erreur.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"
#include "common/verrou.hpp"

#include <cstdio>
#include <string_view>

namespace brv {

// Each folder is listed once, at its first use, and later pages are answered from that copy. It
// therefore has to follow every rename made through it.
NomsDossier& Renommeur::dossier(const std::filesystem::path& chemin) {
    auto [it, nouveau] = dossiers_.try_emplace(chemin);
    if (nouveau) it->second = NomsDossier::lister(fs_, chemin);
    return it->second;
}

void Renommeur::appliquerPage(const std::string& cheminCible, const std::string& fichier,
                              std::uint8_t active) {
    // Tested before any path is built, so a refused name causes no listing and no rename.
    if (!fichierDansLeDossier(fichier)) {
        collecte_.nonRenomme(fichier, "son nom sort du dossier de l'installation");
        return;
    }
    // The source is the name of the opposite state: for active = 1 the film goes from
    // nomFilm(fichier, 0) to nomFilm(fichier, 1).
    const auto source = cheminFichier(cheminCible, nomFilm(fichier, active ? 0 : 1));
    const auto cible = cheminFichier(cheminCible, nomFilm(fichier, active));
    NomsDossier& d = dossier(source.parent_path());
    if (!d.lisible()) {
        essayer(fichier, source, cible);
        return;
    }
    const bool aSource = d.contient(texteDe(source.filename())),
               aCible = d.contient(texteDe(cible.filename()));
    // A target without a source means the page is already in the wanted state, so applying the
    // same flags again renames nothing. Only when both names are absent is the film missing.
    if (!aSource) {
        if (!aCible) collecte_.manquant(fichier);
        return;
    }
    if (aCible) {
        collecte_.nonRenomme(fichier, "le film est là sous ses deux noms");
        return;
    }
    renommer(fichier, source, cible, &d);
}

void Renommeur::constaterPage(const std::string& cheminCible, const std::string& fichier) {
    if (!fichierDansLeDossier(fichier)) return;
    const auto swf = cheminFichier(cheminCible, nomFilm(fichier, 1));
    const auto swx = cheminFichier(cheminCible, nomFilm(fichier, 0));
    const NomsDossier& d = dossier(swf.parent_path());
    // A film under either name counts as present, whatever its page's flag. When the folder could
    // not be listed, each name is asked of the file system instead.
    const bool absent = d.lisible()
                            ? !d.contient(texteDe(swf.filename())) && !d.contient(texteDe(swx.filename()))
                            : fs_.nature(swf) == Nature::absente && fs_.nature(swx) == Nature::absente;
    if (absent) collecte_.manquant(fichier);
}

void Renommeur::essayer(const std::string& fichier, const std::filesystem::path& source,
                        const std::filesystem::path& cible) {
    // Only a definite absence stops here. Any other answer goes on to renommer, whose own checks
    // put the reason for a failure in the report.
    if (fs_.nature(source) == Nature::absente) {
        if (fs_.nature(cible) == Nature::absente) collecte_.manquant(fichier);
        return;
    }
    renommer(fichier, source, cible, nullptr);
}

void Renommeur::renommer(const std::string& fichier, const std::filesystem::path& source,
                         const std::filesystem::path& cible, NomsDossier* d) {
    // Only a regular file is a movie: a folder of that name would be renamed like one.
    const Nature nature = fs_.nature(source);
    if (nature == Nature::autre) {
        collecte_.nonRenomme(fichier, "ce n'est pas un fichier");
        return;
    }
    if (const int numero = fs_.renommer(source, cible); numero != 0) {
        collecte_.nonRenomme(fichier, texteErreurES(numero));
        return;
    }
    // Keeps the cached listing true: a second page with the same file and flag then finds only the
    // target name and is left alone. d is null when the folder had no readable listing.
    if (d) d->renommer(texteDe(source.filename()), texteDe(cible.filename()));
}

ListePages lireListePages(const std::string& chemin) {
    ListePages liste;
    auto lecteur = LecteurLignes::ouvrir(chemin);
    // The title is taken off first, so a title that equals a page name disables nothing.
    liste.titre = lecteur.lire();
    // The body runs at least once, so a title-only file still compares one empty line.
    do {
        liste.lignes.push_back(lecteur.lire());
    } while (!lecteur.fin());
    return liste;
}

Configuration lireActivation(const std::string& chemin, const Catalogues& cats) {
    auto liste = lireListePages(chemin);
    // The set holds views into liste.lignes, so those strings must stay in place until the flags
    // are built; only the title is moved out below.
    const std::unordered_set<std::string_view> interdites(liste.lignes.begin(), liste.lignes.end());
    Configuration configuration{std::move(liste.titre), {}};
    // Pages a, b, c with the single line "b" give 1, 0, 1. Names must match exactly, and lines
    // that match no page have no effect.
    cats.pourChaquePage(
        [&](const page& p) { configuration.drapeaux.push_back(interdites.contains(p.fichier) ? 0 : 1); });
    return configuration;
}

std::vector<std::string> pagesSansFilm(const std::string& cheminCible, const Catalogues& cats,
                                       SystemeFichiers& fs) {
    Renommeur renommeur(fs);
    cats.pourChaquePage([&](const page& p) { renommeur.constaterPage(cheminCible, p.fichier); });
    return std::move(renommeur.rapport().manquants);
}

RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats, SystemeFichiers& fs,
                                 const Progression& progression) {
    return appliquerPages(cheminCible, cats, copierDrapeaux(cats), fs, progression);
}

RapportActivation appliquerPages(const std::string& cheminCible, const Catalogues& cats,
                                 const Drapeaux& drapeaux, SystemeFichiers& fs,
                                 const Progression& progression) {
    std::size_t total = 0;
    cats.pourChaquePage([&](const page&) { ++total; });
    // Checked before the first rename, because the flags are then indexed by position with no
    // further bounds check.
    if (drapeaux.size() != total) throw Erreur("Configuration sans rapport avec les catalogues");
    std::size_t fait = 0;
    Renommeur renommeur(fs);
    cats.pourChaquePage([&](const page& p) {
        renommeur.appliquerPage(cheminCible, p.fichier, drapeaux[fait++]);
        // For three pages the calls are (1, 3), (2, 3), (3, 3). The first number is never 0 here,
        // which sets them apart from the (0, 0) sent while waiting for the lock.
        if (progression) progression(fait, total);
    });
    return renommeur.rapport();
}

RapportActivation ecrireListeEtAppliquer(const std::string& chemin, const std::string& cheminCible,
                                         const Catalogues& cats, const std::string& titre, bool listerActives,
                                         SystemeFichiers& fs, const Progression& progression) {
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, Configuration{titre, copierDrapeaux(cats)},
                                  listerActives, fs, progression);
}

RapportActivation ecrireListeEtAppliquer(const std::string& chemin, const std::string& cheminCible,
                                         const Catalogues& cats, const Configuration& configuration,
                                         bool listerActives, SystemeFichiers& fs,
                                         const Progression& progression) {
    const Drapeaux& drapeaux = configuration.drapeaux;
    std::size_t total = 0;
    cats.pourChaquePage([&](const page&) { ++total; });
    // A configuration taken from other catalogues would disable pages at random: never written.
    if (drapeaux.size() != total) throw Erreur("Configuration sans rapport avec les catalogues");
    EcrivainLignes contenu;
    contenu.ligne(configuration.titre);
    std::size_t i = 0;
    cats.pourChaquePage([&](const page& p) {
        // With flags 1, 0, 1, false lists the second page and true lists the first and third.
        if ((drapeaux[i++] != 0) == listerActives) contenu.ligne(p.fichier);
    });
    // While another writer holds the station, the caller is told (0, 0) so that a window repaints.
    const auto attente = [&progression] {
        if (progression) progression(0, 0);
    };
    if (listerActives) {
        // A configuration file is the user's own and lives apart from the station: it is kept even
        // when the station cannot be reached, and the failure says so.
        remplacerFichier(cheminSimple(chemin), contenu.octets());
        try {
            const VerrouInstallation verrou(cheminSimple(cheminCible), attenteVerrouParDefaut, attente);
            return appliquerPages(cheminCible, cats, drapeaux, fs, progression);
        } catch (const Erreur& e) {
            throw Erreur("La configuration est enregistrée dans « " +
                         texteDe(cheminSimple(chemin).filename()) + " », mais les films du poste « " +
                         cheminCible + " » n'ont pas pu être mis à jour : " + e.what());
        }
    }
    // One writer of an installation at a time, from the file to the last rename.
    const VerrouInstallation verrou(cheminSimple(cheminCible), attenteVerrouParDefaut, attente);
    // Done under the lock: if taking it throws, the old list is untouched, and if this write
    // throws, no film is renamed.
    remplacerFichier(cheminSimple(chemin), contenu.octets());
    return appliquerPages(cheminCible, cats, drapeaux, fs, progression);
}

RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const std::string& titreConfig,
                                   SystemeFichiers& fs, const Progression& progression) {
    // Passing false lists the disabled pages, the form lireActivation expects, since it enables
    // every page that is not listed.
    return ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, false, fs, progression);
}

RapportActivation ecrireActivation(const std::string& chemin, const std::string& cheminCible,
                                   const Catalogues& cats, const std::string& titreConfig,
                                   const Progression& progression) {
    SystemeFichiersReel fs;
    return ecrireActivation(chemin, cheminCible, cats, titreConfig, fs, progression);
}

} // namespace brv
