#pragma once

#include "catalogue/catalogue.hpp"
#include "scenario/visu.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// The name a scenario has until the user gives it one; saving under it asks for a name.
inline constexpr std::string_view nomScenarioNouveau = "Nouveau scénario";

// The step count is a 16-bit number in the file and in memory.
inline constexpr std::size_t nbVisusMax = 65535;

// The scenario being edited, one for the whole run.
struct Scenario {
    std::string nomScenario{nomScenarioNouveau};
    std::vector<visu> visus; // position 0 is the first step

    std::uint16_t nbVisus() const { return static_cast<std::uint16_t>(visus.size()); }
    bool sansNom() const { return nomScenario == nomScenarioNouveau; }
};

// The line of a step in the editor's scenario list: title, " Page ", frame number.
std::string entreeVisu(const visu& v);

// Empties the steps; the name stays.
void viderScenario(Scenario& s);

// Exchanges the contents of two steps, which keep their positions.
void echangerVisus(visu& a, visu& b);

// Appends page `p` at the frame the preview shows (0-based, as the preview reports it).
// False, and nothing changes, when the scenario already holds the most steps a file can count.
bool ajouterVisu(Scenario& s, const page& p, int imageAffichee);

// Removes the step at `position`, the later ones moving up; false when there is none.
bool retirerVisu(Scenario& s, std::size_t position);

// The page a step names: the first page with exactly this `fichier`, main catalogue first (its
// chapters and pages in order), then the hydraulics pack when present. Null when none has it.
const page* pageDeFichier(const Catalogues& cats, const std::string& fichier);

// Gives every step the title of its page (see pageDeFichier); a step whose page no catalogue
// lists takes its `fichier` as title, so that its line still says which movie it shows.
void titrerVisus(std::vector<visu>& visus, const Catalogues& cats);

} // namespace brv
