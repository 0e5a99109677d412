/*
 * Builds the text of the demo installation's files from two catalogues held in memory, the main
 * one and the hydraulic one. Each is filled once, on first use, and the functions that list pages
 * walk these same objects, so film names, titles and flags agree from one file to the next. Names
 * typed a second time, for the saved configuration and the import, go through pageDe, which throws
 * when neither catalogue has the page. The password line and the standard's settings do not depend
 * on the catalogues. The functions return contents and write nothing to disk.
 */
#include "demo/contenu.hpp"

#include "common/lignes.hpp"
#include "standard/norme.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace brv::demo {
namespace {

using P = Pictogramme;

// Sets what each page must have and leaves commentaire, desactivee, clipsAbsents, stop and
// compresse at their defaults. A caller that needs one of these keeps the page in a variable and
// sets it before push_back, which copies: a later change would not reach the chapter.
PageDemo page(std::string titre, std::string fichier, std::string description, std::string drapeau,
              P pictogramme, swf::Rgb couleur) {
    PageDemo p;
    p.titre = std::move(titre);
    p.fichier = std::move(fichier);
    p.description = std::move(description);
    p.drapeau = std::move(drapeau);
    p.pictogramme = pictogramme;
    p.couleur = couleur;
    return p;
}

std::vector<ChapitreDemo> construireBase() {
    ChapitreDemo decouverte{"Découverte du Brenaval", {}};
    auto accueil =
        page("Accueil et mode d'emploi", "accueil",
             "Comment naviguer dans le didacticiel : sommaire, pages, retour et choix de la norme.", "1",
             P::Accueil, {0x27, 0xAE, 0x60});
    accueil.stop = true;
    decouverte.pages.push_back(accueil);
    decouverte.pages.push_back(page("Le système automatisé de production", "systeme",
                                    "Partie commande, partie opérative et pupitre de contrôle : le rôle de "
                                    "chaque élément d'un système automatisé.",
                                    "1", P::Systeme, {0x29, 0x80, 0xB9}));
    auto securite = page("Sécurité à l'atelier", "securite",
                         "Arrêt d'urgence, consignation et sûreté : les règles à maîtriser avant toute "
                         "intervention sur une machine.",
                         "1", P::Securite, {0xC0, 0x39, 0x2B});
    // Independent of the visibility flag: this page is listed with "1" and still deactivated, so
    // texteActivation names it.
    securite.desactivee = true;
    decouverte.pages.push_back(securite);
    decouverte.pages.push_back(
        page("Crédits et remerciements", "credits",
             "Équipe pédagogique, illustrations et remerciements aux lycées partenaires.", "0", P::Etoile,
             {0x8E, 0x44, 0xAD}));

    // The three leading spaces are part of the name, and texteCatalogue writes them as they stand.
    ChapitreDemo capteurs{"   Capteurs", {}};
    auto inductif = page("Détecteur de proximité inductif", "capteurs\\inductif",
                         "Détection sans contact des pièces métalliques : principe, portée nominale et "
                         "raccordement trois fils.",
                         "1", P::Capteur, {0x16, 0xA0, 0x85});
    inductif.commentaire = "[film rangé dans le sous-dossier capteurs]";
    capteurs.pages.push_back(inductif);
    auto capacitif = page("Détecteur capacitif", "capteurs\\capacitif",
                          "Détection des matériaux isolants (bois, plastique, liquides) et réglage de la "
                          "sensibilité.",
                          "1", P::Capteur, {0xD3, 0x54, 0x00});
    // Leaves out the European clip of slot 3 only; filmPage still places US3 there.
    capacitif.clipsAbsents = {"EU3"};
    capteurs.pages.push_back(capacitif);
    capteurs.pages.push_back(page("Cellule photoélectrique", "capteurs\\photo",
                                  "Barrage, reflex ou proximité : choisir le système de détection optique "
                                  "adapté à la pièce.",
                                  "1", P::Capteur, {0xF3, 0x9C, 0x12}));
    auto pression = page("Pressostat et capteur de pression", "capteurs\\pression",
                         "Seuils et mesure de pression dans les circuits pneumatiques ; page réservée au "
                         "professeur.",
                         "2", P::Capteur, {0x7F, 0x8C, 0x8D});
    // A page with flag "2" that is also deactivated. It appears again in texteConfigurationAtelier
    // and, with state 0, in texteImport, so renaming its film means changing those lists too.
    pression.desactivee = true;
    pression.commentaire = "[drapeau 2 : page jamais listée par le configurateur]";
    capteurs.pages.push_back(pression);

    ChapitreDemo actionneurs{"   Actionneurs", {}};
    actionneurs.pages.push_back(
        page("Vérin simple effet", "verin_se",
             "Sortie de tige par l'air comprimé, rentrée par ressort : course, effort "
             "et commande.",
             "1", P::Verin, {0x2C, 0x3E, 0x50}));
    actionneurs.pages.push_back(page("Vérin double effet", "verin_de",
                                     "Deux chambres alimentées tour à tour ; réglage de la vitesse par "
                                     "limiteurs de débit.",
                                     "1", P::Verin, {0x1A, 0xBC, 0x9C}));
    actionneurs.pages.push_back(page("Distributeur 5/2 monostable", "distributeur52",
                                     "Cinq orifices, deux positions, rappel par ressort : lecture du symbole "
                                     "et pilotage électrique.",
                                     "1", P::Distributeur, {0x34, 0x98, 0xDB}));
    actionneurs.pages.push_back(page("Moteur asynchrone triphasé", "moteur",
                                     "Plaque à bornes, couplage étoile ou triangle et démarrage direct par "
                                     "contacteur.",
                                     "1", P::Moteur, {0xE6, 0x7E, 0x22}));

    ChapitreDemo grafcet{"Grafcet et automate programmable", {}};
    auto etapes = page("Grafcet : étapes et transitions", "grafcet",
                       "Règles d'évolution, réceptivités et actions associées aux étapes ; exemple d'un "
                       "poste de perçage.",
                       "1", P::Grafcet, {0x9B, 0x59, 0xB6});
    etapes.stop = true;
    grafcet.pages.push_back(etapes);
    auto automate = page("Câblage de l'automate", "automate",
                         "Le cœur de l'automate reçoit les informations des capteurs et commande les "
                         "pré-actionneurs : entrées, sorties à relais et alimentation.",
                         "1", P::Automate, {0x2E, 0xCC, 0x71});
    automate.clipsAbsents = {"US4"};
    grafcet.pages.push_back(automate);

    // The order matters: texteCatalogue numbers the chapters by it, and the activation and
    // configuration lists follow it.
    return {decouverte, capteurs, actionneurs, grafcet};
}

// The film names here start with the hydrau folder, so none equals a name of the base catalogue.
// pageDe searches by film name alone, base first, and would return the base page if two were
// equal.
std::vector<ChapitreDemo> construireHydrau() {
    ChapitreDemo composants{"   Composants hydrauliques", {}};
    auto pompe = page("Pompe à engrenages", "hydrau\\pompe",
                      "Génération du débit, cylindrée et rendement ; où placer la crépine d'aspiration.", "1",
                      P::Pompe, {0x1F, 0x3A, 0x93});
    pompe.compresse = true;
    composants.pages.push_back(pompe);
    auto limiteur = page("Limiteur de pression", "hydrau\\limiteur",
                         "Protection du circuit : tarage du ressort et retour au réservoir.", "1",
                         P::Limiteur, {0xB0, 0x3A, 0x2E});
    // "f" is the footer clip, so this movie has its symbols but no footer.
    limiteur.clipsAbsents = {"f"};
    composants.pages.push_back(limiteur);
    composants.pages.push_back(
        page("Distributeur 4/3 centre fermé", "hydrau\\distributeur43",
             "Trois positions, commande manuelle ou électrique ; maintien de la charge "
             "en position centrale.",
             "1", P::Distributeur, {0x11, 0x78, 0x64}));

    ChapitreDemo circuits{"Circuits hydrauliques", {}};
    auto levage = page("Circuit de levage d'une charge", "hydrau\\levage",
                       "Montée, maintien et descente freinée d'une charge grâce au clapet piloté.", "1",
                       P::Circuit, {0x6C, 0x34, 0x83});
    levage.stop = true;
    circuits.pages.push_back(levage);
    auto regeneratif = page("Montage régénératif", "hydrau\\regeneratif",
                            "Accélérer la sortie de tige en renvoyant l'huile de la petite chambre ; page "
                            "en préparation.",
                            "0", P::Circuit, {0x95, 0xA5, 0xA6});
    regeneratif.desactivee = true;
    circuits.pages.push_back(regeneratif);

    return {composants, circuits};
}

// Finds a page by its exact film name, folder included. The reference stays valid until the
// program ends, because it points into the static catalogues and not into a copy.
const PageDemo& pageDe(const std::string& fichier) {
    for (const auto* catalogue : {&catalogueBase(), &catalogueHydrau()})
        for (const auto& c : *catalogue)
            for (const auto& p : c.pages)
                if (p.fichier == fichier) return p;
    // An unknown name is a mistake in the tables of this source, not bad input, hence logic_error:
    // it stops the generation instead of writing a file that names a missing page.
    throw std::logic_error("page inconnue du catalogue de démonstration : " + fichier);
}

} // namespace

// Built on the first call and shared by later ones. construireBase must not call this function or
// pageDe, since entering a static's initialisation again from within itself is undefined.
const std::vector<ChapitreDemo>& catalogueBase() {
    static const auto chapitres = construireBase();
    return chapitres;
}

const std::vector<ChapitreDemo>& catalogueHydrau() {
    static const auto chapitres = construireHydrau();
    return chapitres;
}

// Writes counts before what they count: chapters first, then for each one its name, its number of
// pages and the pages. Lines in square brackets are comments and enter no count, so the first
// chapter announces 4 although more than 4 lines follow.
std::string texteCatalogue(const std::vector<ChapitreDemo>& chapitres, const std::string& nomCatalogue) {
    EcrivainLignes sortie;
    sortie.ligne("[" + nomCatalogue +
                 " : nombre de chapitres, puis pour chaque chapitre son nom et son "
                 "nombre de pages]");
    sortie.ligne("[chaque page : titre, film sans extension, description, 1 si la page est listée]");
    sortie.ligne(std::to_string(chapitres.size()));
    int numero = 0;
    for (const auto& c : chapitres) {
        sortie.ligne("[----- chapitre " + std::to_string(++numero) + " -----]");
        sortie.ligne(c.nom);
        sortie.ligne(std::to_string(c.pages.size()));
        for (const auto& p : c.pages) {
            sortie.ligne(p.titre);
            sortie.ligne(p.fichier);
            // Written only when there is one; otherwise an empty line would stand between the film
            // name and the description.
            if (!p.commentaire.empty()) sortie.ligne(p.commentaire);
            sortie.ligne(p.description);
            sortie.ligne(p.drapeau);
        }
    }
    return sortie.octets();
}

// The title, then the film name of each deactivated page in catalogue order, base before
// hydraulic: here securite, capteurs\pression and hydrau\regeneratif.
std::string texteActivation() {
    EcrivainLignes sortie;
    sortie.ligne("Démonstration");
    for (const auto* catalogue : {&catalogueBase(), &catalogueHydrau()})
        for (const auto& c : *catalogue)
            for (const auto& p : c.pages)
                if (p.desactivee) sortie.ligne(p.fichier);
    return sortie.octets();
}

std::string texteConfigurationAtelier() {
    const std::set<std::string> activees = {
        "accueil",         "systeme",           "credits", "capteurs\\inductif", "capteurs\\capacitif",
        "capteurs\\photo", "capteurs\\pression"};
    // Called only for its exception. The loop below keeps pages found in the set, so a misspelt
    // name would otherwise vanish from the file without notice.
    for (const auto& f : activees)
        pageDe(f);
    EcrivainLignes sortie;
    sortie.ligne("Atelier capteurs");
    // Walks the catalogues rather than the set, which is sorted by name: the file lists accueil,
    // systeme, credits and then the sensors, where the set would put the sensors before credits.
    for (const auto* catalogue : {&catalogueBase(), &catalogueHydrau()})
        for (const auto& c : *catalogue)
            for (const auto& p : c.pages)
                if (activees.count(p.fichier) != 0) sortie.ligne(p.fichier);
    return sortie.octets();
}

std::string texteImport() {
    struct Etat {
        const char* fichier;
        const char* etat;
    };
    // The spaces around each state are written to the file as they are.
    static constexpr Etat enregistrements[] = {
        {"verin_se", " 1 "}, {"verin_de", " 1 "},           {"distributeur52", " 1 "},
        {"moteur", " 0 "},   {"capteurs\\pression", " 0 "}, {"credits", " 0 "},
    };
    EcrivainLignes sortie;
    sortie.ligne("Séance vérins et distributeurs");
    for (const auto& e : enregistrements) {
        sortie.ligne(e.fichier);
        // The title is taken from the catalogue, so each record of three lines (film, title,
        // state) keeps the catalogue's wording. With the heading, six records make 19 lines.
        sortie.ligne(pageDe(e.fichier).titre);
        sortie.ligne(e.etat);
    }
    return sortie.octets();
}

// Does not use EcrivainLignes, so the literal carries its own CR LF. The record is fixed rather
// than computed, since a new salt would give other bytes on each run.
std::string texteMotDePasseParDefaut() {
    // Made once with crypto_pwhash_str so that the demo's default password is not stored in clear.
    return "$argon2id$v=19$m=65536,t=2,p=1$B5M6pAfipDCJiCMpCPCdXQ$x1+N4c9SPkpzdDv1lApgcB6RCMcXg+"
           "4es0oUuCiHbU4\r\n";
}

// Leaves the layout to contenuNorme, so the demo file follows the standard module's own format.
std::string texteNorme() {
    return contenuNorme({"eu", "1"});
}

} // namespace brv::demo
