/*
 * Holds the French help page as one HTML string built into the program. The page needs no other
 * file: its style sheet sits in the head, and it uses no image, script or link, so a browser can
 * show it straight from disk. The body goes from what a forbidden page means, through the main
 * window and the command table, to the files written. Menu labels, file names and effects are
 * typed by hand, so a change to one of them in the program has to be repeated here.
 */
#include "demo/aide.hpp"

namespace brv::demo {

// Copies the literal into a new string on each call, with no state or file involved, so the bytes
// are the same each time. The text does not go through EcrivainLignes as the demo's catalogue
// files do: accents keep the encoding the compiler gives them, while the page declares utf-8. This
// source must therefore be saved and compiled as UTF-8; there "é" is the two bytes C3 A9, and in
// another encoding the browser would show wrong letters.
std::string texteAideHtml() {
    // The raw literal takes quotes and line breaks as typed, so the HTML attributes need no
    // escaping. It has no delimiter of its own: a closing parenthesis directly followed by a
    // double quote would end it early, so new text must not contain that pair. The document type
    // starts right after the opening parenthesis, which keeps it at the very first byte. Arrows in
    // menu paths are written as HTML entities, since a bare angle bracket belongs to the markup.
    return R"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>Aide du Configurateur du Brenaval</title>
<style>
body { font-family: sans-serif; max-width: 52em; margin: 2em auto; line-height: 1.45; color: #222; }
h1 { color: #14466e; } h2 { color: #14466e; border-bottom: 1px solid #ccd; margin-top: 1.6em; }
code { background: #eef; padding: 0 .2em; } dt { font-weight: bold; margin-top: .6em; }
table { border-collapse: collapse; } td, th { border: 1px solid #ccd; padding: .25em .6em; text-align: left; }
</style>
</head>
<body>
<h1>Configurateur du Brenaval</h1>
<p>Le configurateur décide, page par page, quelles pages du didacticiel Brenaval les élèves peuvent
consulter. Une page interdite voit son film renommé de <code>.swf</code> en <code>.swx</code> : le
didacticiel ne peut plus l'ouvrir. Chaque changement est écrit sur le disque immédiatement.</p>
<p>Le programme travaille sur l'installation locale (le dossier où il est lancé) ou sur celle d'un
poste distant atteint par un dossier partagé.</p>

<h2>La fenêtre principale</h2>
<dl>
<dt>Onglets « Brv » et « Brv-Hydrau »</dt>
<dd>Choisissent le catalogue : le didacticiel principal ou le pack hydraulique (onglet absent quand
le pack n'est pas installé).</dd>
<dt>Liste « Chapitres : »</dt>
<dd>Un clic sur un chapitre affiche ses pages.</dd>
<dt>Liste des pages</dt>
<dd>Cochez les pages que vous souhaitez rendre accessibles et décochez celles dont vous voulez
interdire la consultation. La configuration devient « non sauvegardée ». Un clic sur une page affiche
sa description et son aperçu, dans la norme de dessin choisie.</dd>
<dt>Configuration en cours</dt>
<dd>Le titre de la configuration appliquée, en bas à gauche.</dd>
</dl>

<h2>Les commandes</h2>
<table>
<tr><th>Commande</th><th>Effet</th></tr>
<tr><td>Fichier &gt; Charger une configuration (Ctrl+O)</td><td>Applique un fichier <code>.cfg</code> enregistré.</td></tr>
<tr><td>Fichier &gt; Enregistrer sous... (Ctrl+S)</td><td>Enregistre les pages autorisées sous un titre, dans un fichier <code>.cfg</code>.</td></tr>
<tr><td>Ouvrir configuration vide / complète</td><td>Interdit ou autorise toutes les pages d'un coup (menu du premier bouton).</td></tr>
<tr><td>Désélectionner / Séléctionner toutes les pages</td><td>Décoche ou coche toutes les pages du chapitre affiché.</td></tr>
<tr><td>Fichier &gt; Importer configuration</td><td>Applique une configuration livrée dans un fichier <code>.brv</code>.</td></tr>
<tr><td>Voir &gt; Afficher Configuration</td><td>Produit la liste des pages autorisées (fichier <code>configuration.rtf</code>).</td></tr>
<tr><td>Fichier &gt; Changer la cible / Mode local</td><td>Configure l'installation d'un autre poste, ou revient à l'installation locale.</td></tr>
<tr><td>Favoris (boutons étoilés 1 à 5)</td><td>Appliquent en un clic l'une des cinq configurations favorites ; la bulle donne son titre.</td></tr>
<tr><td>Favoris &gt; Editer</td><td>Ouvre la fenêtre « Favoris » : cliquez l'icône d'un favori pour lui associer un fichier <code>.cfg</code>, la croix pour le libérer, « Enregistrer » pour garder la liste, « Terminer » pour fermer.</td></tr>
<tr><td>Mot de passe &gt; Modifier</td><td>Change le mot de passe d'accès au configurateur, ou le supprime.</td></tr>
<tr><td>Scénario</td><td>Construit des parcours de pages pour le lecteur de scénarios du didacticiel.</td></tr>
<tr><td>Norme</td><td>Ouvre « Choix de la norme » : la norme de dessin affichée par défaut (européenne ou US/Canada) et l'autorisation donnée aux élèves d'en changer. « Valider » enregistre, « Annuler » revient aux valeurs précédentes.</td></tr>
<tr><td>? &gt; Aide</td><td>Ouvre cette aide.</td></tr>
<tr><td>? &gt; A propos du Configurateur</td><td>Version du programme et adresses du site.</td></tr>
</table>

<h2>Les fichiers écrits</h2>
<table>
<tr><th>Fichier</th><th>Dossier</th><th>Contenu</th></tr>
<tr><td><code>configuration.bv4</code></td><td>installation configurée</td><td>Titre de la configuration en cours et liste des pages interdites.</td></tr>
<tr><td>films <code>.swf</code> / <code>.swx</code></td><td>installation configurée</td><td>Renommés selon que la page est autorisée ou interdite.</td></tr>
<tr><td><code>*.cfg</code></td><td>au choix</td><td>Une configuration enregistrée : son titre puis les pages autorisées.</td></tr>
<tr><td><code>listConf.ini</code></td><td>dossier de lancement</td><td>Les cinq favoris : titre et chemin de chaque fichier <code>.cfg</code>.</td></tr>
<tr><td><code>norme.ini</code></td><td>dossier de lancement</td><td>La norme par défaut et l'autorisation de changement, lues aussi par le didacticiel.</td></tr>
<tr><td><code>mdp.bin</code></td><td>dossier de lancement</td><td>Le mot de passe, sous forme d'empreinte salée.</td></tr>
<tr><td><code>configuration.rtf</code></td><td>dossier de lancement</td><td>La liste imprimable des pages autorisées.</td></tr>
</table>
<p>Chaque fichier est remplacé d'un seul coup : une écriture qui échoue laisse l'ancien fichier intact
et un message explique pourquoi.</p>
</body>
</html>
)";
}

} // namespace brv::demo
