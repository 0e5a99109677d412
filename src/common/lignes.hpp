#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// Reads a text file line by line, the way every loader of the installation reads its files:
// each line comes without its CR LF (a bare LF ends a line too), and once the end is passed
// every further read gives an empty line.
class LecteurLignes {
public:
    // Takes the file's raw Windows-1252 bytes.
    explicit LecteurLignes(std::string_view octets);

    // Opens and reads the whole file; fails with the French I/O text.
    static LecteurLignes ouvrir(const std::string& chemin);

    // The next line in UTF-8, or an empty text past the end.
    std::string lire();

    // True once the last line has been read (as a Pascal-style Eof: checked after a read).
    bool fin() const { return position_ >= lignes_.size(); }

private:
    std::vector<std::string> lignes_;
    std::size_t position_ = 0;
};

// Builds a file's content: each line is encoded to Windows-1252 and ended by CR LF.
class EcrivainLignes {
public:
    void ligne(std::string_view utf8); // the text then CR LF
    void texte(std::string_view utf8); // the text alone, no line end
    const std::string& octets() const { return octets_; }

private:
    std::string octets_;
};

} // namespace brv
