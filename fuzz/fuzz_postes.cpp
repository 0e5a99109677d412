// Any bytes as a stations file: the reader keeps the good lines, remarks on the others, and
// everything it keeps can be written back.
#include "common/erreur.hpp"
#include "salle/postes.hpp"
#include "support_fuzz.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto liste = brv::lirePostes(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (liste.postes.size() > brv::nbMaxPostes) std::abort();
    if (liste.remarques.size() > brv::nbMaxRemarquesPostes + 1) std::abort();
    // The same bytes as the room window opens them: the same stations and remarks.
    const auto fichier = brv::chargerPostes(brv::fuzz::ecrireEntree(donnees, taille, "postes.ini"));
    if (fichier.postes.size() != liste.postes.size() || fichier.remarques != liste.remarques) std::abort();
    try {
        const auto octets = brv::octetsPostes(liste.postes);
        // A file written from what was read reads back the same stations, with nothing to say.
        const auto relue = brv::lirePostes(octets);
        if (relue.postes.size() != liste.postes.size() || !relue.remarques.empty()) std::abort();
    } catch (const brv::Erreur&) {
        // A line holding a character the code page keeps but the writer refuses (none expected).
        std::abort();
    }
    return 0;
}
