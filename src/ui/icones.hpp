#pragma once

#include <QIcon>

namespace brv {

// Small pictures drawn in code for the tool bars, so the program ships no image files.
enum class Pictogramme {
    Ouvrir,
    Enregistrer,
    ToutDecocher,
    ToutCocher,
    Voir,
    Cible,
    Aide,
    Nouveau,
    Annuler,
    Retablir
};

QIcon icone(Pictogramme p);
// The desktop theme's icon of that name ("edit-undo"), or our own picture when the theme has none.
QIcon iconeTheme(const char* nom, Pictogramme repli);
// A favourite's button: a star with its number.
QIcon iconeFavori(int numero);
// The window icon: a page with a tick.
QIcon iconeProgramme();

} // namespace brv
