#pragma once

#include <QString>

namespace brv::textes {

inline const QString consigne = QStringLiteral(
    "Cochez les pages que vous souhaitez rendre accessibles et décochez celles dont vous voulez interdire la "
    "consultation");
inline const QString local = QStringLiteral("Local");
inline const QString avertissement = QStringLiteral("Avertissement");
inline const QString information = QStringLiteral("Information");
inline const QString erreur = QStringLiteral("Erreur");
inline const QString questionTransfert =
    QStringLiteral("Le poste distant ne contient pas les fichiers nécessaires, voulez vous les transférer ?");
inline const QString memeVersion =
    QStringLiteral("Assurez-vous que la version du Brenaval du poste distant est la même que sur ce poste.");
// Asked before an undo or a redo would overwrite what another program or station wrote since.
inline const QString questionAnnulerModifiee =
    QStringLiteral("La configuration du poste a été modifiée depuis : l'annuler quand même ?");
inline const QString questionRetablirModifiee =
    QStringLiteral("La configuration du poste a été modifiée depuis : la rétablir quand même ?");
// Asked before a configuration file whose page lines name no page would disable them all.
inline const QString questionAucunePage =
    QStringLiteral("Ce fichier ne nomme aucune page des catalogues : l'ouvrir désactivera toutes les pages. "
                   "L'ouvrir quand même ?");
inline const QString credits = QStringLiteral("Réalisation : équipe pédagogique du Brenaval, 2026");

} // namespace brv::textes
