#pragma once

#include "catalogue/catalogue.hpp"
#include "common/lignes.hpp"
#include "scenario/scenario.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// A scenario file is read whole before it replaces anything; past these sizes it is refused, so
// that a crafted file costs bounded memory and time. The largest scenario a file can count,
// with long folder names, stays well below them.
inline constexpr std::size_t tailleMaxFichierScenario = tailleMaxTexte;
inline constexpr std::size_t longueurMaxLigneScenario = 4096;

// The scenario file of a name: cheminCible + name + ".txt", the name used as typed.
std::string cheminScenario(const std::string& cheminCible, const std::string& nom);

// A name can become a file of cheminCible: not empty, no folder separator, none of the characters
// file names cannot hold, and representable in Windows-1252. Any other name would either fail on
// the courseware's stations or write outside the courseware folder.
bool nomScenarioAcceptable(const std::string& nom);

// The file's bytes: "[scenario]", the count, then per step its movie (with "/" and ".swf") and
// its frame; Windows-1252, CR LF after every line.
std::string contenuScenario(const std::vector<visu>& visus);

// Parses a scenario file's content. Nothing when a count or frame line holds no number between
// "=" and "#" (an empty line at the end included), when a number does not fit its 16-bit field,
// or when the content goes past the sizes above. Titles are left empty.
std::optional<std::vector<visu>> lireVisus(LecteurLignes& lignes);

enum class ResultatEcriture { Ecrit, ScenarioVide, Echec };

// What a save did, and on a failed write the French text of its reason (the system's, or a name
// no file can have), which the fixed message shown to the user would otherwise hide.
struct EcritureScenario {
    ResultatEcriture etat = ResultatEcriture::Ecrit;
    std::string cause;
};

// Writes the scenario to its file in cheminCible, replacing it whole: a failed write leaves the
// old file as it was. When the scenario is empty or the write fails, the name goes back to
// "Nouveau scénario".
EcritureScenario ecrireScenario(Scenario& s, const std::string& cheminCible);

// Reads the file of s.nomScenario in cheminCible and, only when it was read to its end, makes its
// steps the scenario's, with their titles. False, the steps unchanged, otherwise.
bool lireScenario(Scenario& s, const std::string& cheminCible, const Catalogues& cats);

// The movie a step shows: the ".swf" file, or the ".swx" one when only that name is on disk
// because the page is disabled.
std::string filmVisu(const std::string& cheminCible, const std::string& fichier);

} // namespace brv
