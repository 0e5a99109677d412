#pragma once

#include <QIcon>

namespace brv {

// Small pictures drawn in code for the tool bars, so the program ships no image files.
enum class Pictogramme { Ouvrir, Enregistrer, ToutDecocher, ToutCocher, Voir, Cible, Aide, Nouveau };

QIcon icone(Pictogramme p);
// A favourite's button: a star with its number.
QIcon iconeFavori(int numero);
// The window icon: a page with a tick.
QIcon iconeProgramme();

} // namespace brv
