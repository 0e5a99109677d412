#pragma once

#include "common/fichiers.hpp"

#include "common/noms_installation.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace brv {

// The two values of "norme.ini": the default drawing standard ("eu" or "us") and whether
// learners may switch it ("1" or "0"). Texts read from a hand-edited file are kept as they are.
struct ValeursNorme {
    std::string norme;
    std::string changement;
    bool operator==(const ValeursNorme&) const = default;
};

// Reads the file into `valeurs`: comment lines (starting with "[") are skipped, then on the
// first other line the first "=" gives the two characters of `norme` and every later "=" the
// one character of `changement`. A value the line does not give keeps what it held, and so
// does everything when the file cannot be read. Never throws.
void lireNorme(const std::string& chemin, ValeursNorme& valeurs);

// The file's bytes: the two comment lines, then "&norme=..&change=.." with no line end.
std::string contenuNorme(const ValeursNorme& valeurs);

// Replaces the file whole; throws the French I/O text and leaves the old file as it was.
void ecrireNorme(const std::string& chemin, const ValeursNorme& valeurs);

// The values the previews follow, read from the file at every preview. The file is read again
// only when its status (inode, size, change times) differs from the last read, so a pointer move
// costs one status call; a file changed within the last seconds is always read again, since
// its times may not yet tell two writes apart.
class NormeApercu {
public:
    using Horloge = std::function<std::chrono::system_clock::time_point()>;
    explicit NormeApercu(std::string chemin = nomFichierNorme, Horloge horloge = {});

    // Brings the values up to date with the file, as lireNorme would; returns them.
    const ValeursNorme& lire();
    const ValeursNorme& valeurs() const { return valeurs_; }
    // How many times the file was actually opened and read (for the benchmark and tests).
    std::size_t lecturesCompletes() const { return lectures_; }

private:
    std::string chemin_;
    Horloge horloge_;
    ValeursNorme valeurs_;
    EtatFichier signature_;
    bool signatureSure_ = false; // the last read can be trusted for an unchanged status
    std::size_t lectures_ = 0;
};

} // namespace brv
