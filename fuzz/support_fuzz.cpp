/*
 * Turns each fuzz input into a real file inside a folder that mkdtemp makes on the first call.
 * Later inputs given the same name overwrite the earlier file.
 */
#include "support_fuzz.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace brv::fuzz {

namespace {
const std::filesystem::path& dossier() {
    static const std::filesystem::path d = [] {
        std::string modele = (std::filesystem::temp_directory_path() / "brv-fuzz-XXXXXX").string();
        if (!::mkdtemp(modele.data())) throw std::runtime_error("mkdtemp");
        return std::filesystem::path(modele);
    }();
    return d;
}
} // namespace

std::string ecrireEntree(const std::uint8_t* donnees, std::size_t taille, const char* nom) {
    const auto chemin = (dossier() / nom).string();
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f) throw std::runtime_error("fopen");
    // With a taille of 0 fwrite is skipped, so donnees is not read and the file is left empty.
    if (taille != 0 && std::fwrite(donnees, 1, taille, f) != taille) throw std::runtime_error("fwrite");
    std::fclose(f);
    return chemin;
}

} // namespace brv::fuzz
