#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "swf/joueur_film.hpp"

namespace brv::test {

// The folder of reference movies beside the repository; empty when it is not there. CI always
// has it, so the tests that use it fail (never skip) without it.
std::optional<std::filesystem::path> corpusSwf();

std::vector<std::uint8_t> lireOctets(const std::filesystem::path& chemin);
std::vector<std::uint8_t> octets(const std::string& s);

// A player of a movie's bytes; a movie that does not read fails the test with an exception.
flash::JoueurFilm joueurDe(std::span<const std::uint8_t> film);
inline flash::JoueurFilm joueurDe(const std::string& film) {
    const auto o = octets(film);
    return joueurDe(std::span<const std::uint8_t>(o));
}

// One reference image of a corpus case and how closely a rendering must match it: for each
// check, at most `maxEcarts` pixels may differ by more than `tolerance` on a channel.
struct ImageAttendue {
    std::string fichier; // "output.expected.png"
    int tics = 0;        // periods played before it was drawn (the player's tick minus one)
    struct Controle {
        int tolerance = 0;
        long maxEcarts = 0;
    };
    std::vector<Controle> controles;
};

// One row of the corpus MANIFEST.tsv.
struct EntreeCorpus {
    std::string nom;
    int largeurPx = 0, hauteurPx = 0;
    // The viewport the stage was shown in, from `viewport_dimensions` of the case's test.toml;
    // the stage's own size when the case names none.
    int largeurVue = 0, hauteurVue = 0;
    int images = 0;
    bool qualiteBasse = false; // the reference was drawn without anti-aliasing
    std::vector<ImageAttendue> attendues;
    std::filesystem::path film() const;
    std::filesystem::path reference() const; // output.expected.png
};
std::vector<EntreeCorpus> manifeste(const std::filesystem::path& corpus);

// The same movie with its body LZMA-compressed as a ZWS file.
std::vector<std::uint8_t> enZws(std::span<const std::uint8_t> corpsNonCompresse, std::uint8_t version);
// The same movie body as an uncompressed FWS file.
std::vector<std::uint8_t> enFws(std::span<const std::uint8_t> corps, std::uint8_t version);

// 200 × 150 stage, white background, root timeline of three frames, stopped on the first:
//   frame 0: sprite clips "EU" (red 40 px square) at (20, 20), "US" (blue) at (120, 20) and
//            "f" (green) at (20, 90), depths 1, 2 and 3;
//   frame 1: "US" removed;
//   frame 2: "EU" moved to (60, 20).
std::string filmClipsNommes(std::uint8_t version = 8);

// A root of `images` frames, each placing a different shape at depth 1 (replacing the one
// before), with a stop action on frame `arret` when given.
std::string filmImages(int images, std::optional<int> arret, double cadence = 12);

// 100 × 100 stage holding one square filled with a bitmap that the movie does not define.
std::string filmRemplissageImage();

} // namespace brv::test
