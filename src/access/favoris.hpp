#pragma once

#include "common/dossier_installation.hpp"

#include "catalogue/favori.hpp"
#include "common/noms_installation.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace brv {

// The number of favourite slots: the star buttons, the editor's rows and the list file's lines.
inline constexpr std::size_t nbFavoris = 5;
using Favoris = std::array<favori, nbFavoris>;

// Both texts of a slot that names no configuration.
inline constexpr const char* favoriNonAffecte = "Favori non affecté";

bool estAffecte(const favori& f);
void marquerNonAffecte(favori& f);

// Reads the ten lines of a list file (title then path, slot 1 first) into the slots. A short
// file leaves the missing texts empty; a file that cannot be read changes nothing. Never throws.
void chargerFavoris(const std::string& nomFichier, Favoris& favoris);

// Replaces the list file whole with exactly ten lines, Windows-1252, CR LF. Throws the French
// I/O text, or a French text naming the slot whose path or title cannot be kept on one line
// of the code page; the old file then stays as it was.
void enregistrerFavoris(const std::string& nomFichier, const Favoris& favoris);

// Takes the slot's title from the first line of its configuration file (an empty file gives an
// empty title). A path that is not a readable regular file marks the slot unassigned. A relative
// path is taken from the installation's folder.
void afficherFavori(favori& f, const Installation& installation);

// The hint of the tool button of slot i (0 to 4): "favori 1:Titre".
std::string bulleFavori(std::size_t i, const favori& f);

// Why a path chosen for a slot cannot be kept in the list file, or empty when it can.
std::string refusCheminFavori(const std::string& chemin);

} // namespace brv
