#pragma once

#include "swf/records.hpp"

#include <string>
#include <vector>

namespace brv::demo {

// The drawing that makes a page's subject recognisable on its title frame.
enum class Pictogramme {
    Accueil,
    Systeme,
    Securite,
    Etoile,
    Capteur,
    Verin,
    Distributeur,
    Moteur,
    Grafcet,
    Automate,
    Pompe,
    Limiteur,
    Circuit,
};

struct PageDemo {
    std::string titre;
    std::string fichier;
    std::string description;
    std::string drapeau;     // the visibility line exactly as the catalogue holds it
    std::string commentaire; // a comment line between fichier and description, or nothing
    bool desactivee = false; // installed as .swx and listed in the activation file
    Pictogramme pictogramme = Pictogramme::Accueil;
    swf::Rgb couleur;
    std::vector<std::string> clipsAbsents; // named clips this page's movie leaves out
    bool stop = false;                     // stops on its last frame instead of looping
    bool compresse = false;                // written as a zlib-compressed movie
};

struct ChapitreDemo {
    std::string nom;
    std::vector<PageDemo> pages;
};

const std::vector<ChapitreDemo>& catalogueBase();   // conf.ini
const std::vector<ChapitreDemo>& catalogueHydrau(); // confH.ini

// File contents, Windows-1252 with CR LF.
std::string texteCatalogue(const std::vector<ChapitreDemo>& chapitres, const std::string& nomCatalogue);
std::string texteActivation();
std::string texteConfigurationAtelier();
std::string texteImport();
std::string texteNorme();
// The installation's default password line: a salted record of the demo password "brv".
std::string texteMotDePasseParDefaut();

} // namespace brv::demo
