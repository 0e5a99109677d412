#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brv {

// The bounds of every text file the program reads: a file over `tailleMaxTexte` bytes, or with
// a line over `longueurMaxLigne` bytes, is refused with a French text naming it, before more
// than that is held in memory.
inline constexpr std::size_t tailleMaxTexte = std::size_t{16} << 20;
inline constexpr std::size_t longueurMaxLigne = std::size_t{64} << 10;

// Reads a text file line by line, the way every loader of the installation reads its files:
// each line comes without its CR LF (a bare LF ends a line too, and so does a CR that ends the
// file), and once the end is passed every further read gives an empty line. The file is read in
// small blocks as lines are asked for, so a reader that needs one line reads about one line.
class LecteurLignes {
public:
    // Takes the file's raw Windows-1252 bytes.
    explicit LecteurLignes(std::string_view octets);

    // Opens the file and reads its first block; fails with the French I/O text, or when the file is
    // over `tailleMaxTexte`.
    static LecteurLignes ouvrir(const std::string& chemin);

    LecteurLignes(LecteurLignes&& autre) noexcept;
    LecteurLignes& operator=(LecteurLignes&& autre) noexcept;
    ~LecteurLignes();

    // The next line in UTF-8, or an empty text past the end. Fails with a French text when the
    // file cannot be read on, or breaks one of the bounds above.
    std::string lire();

    // True once the last line has been read (as a Pascal-style Eof: checked after a read).
    bool fin() const { return debut_ >= tampon_.size() && finFichier_; }

private:
    LecteurLignes(int fd, std::string nom);
    // Reads the next block; false at the end of the file.
    bool remplir();
    [[noreturn]] void ligneTropLongue() const;

    std::string tampon_; // bytes read and not yet handed out, from debut_
    std::size_t debut_ = 0;
    std::size_t lus_ = 0; // bytes read from the file so far
    int fd_ = -1;
    bool finFichier_ = true;
    std::string nom_; // for the messages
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
