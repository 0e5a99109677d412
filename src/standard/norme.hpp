#pragma once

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

} // namespace brv
