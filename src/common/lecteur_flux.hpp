#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace brv {

// Reads a text file one line at a time from disk, holding one line in memory, for files that
// come from outside the installation. Lines end as for `LecteurLignes` (CR LF, or a bare LF);
// once the end is passed every further read gives an empty line. A line longer than
// `longueurMax` bytes, or a file longer than `tailleMax`, fails with a French text rather than
// costing unbounded memory or time.
class LecteurFlux {
public:
    static constexpr std::size_t longueurMaxParDefaut = 64 * 1024;
    static constexpr std::size_t tailleMaxParDefaut = 64 * 1024 * 1024;

    // Opens the file; fails with the French I/O text.
    explicit LecteurFlux(const std::string& chemin, std::size_t longueurMax = longueurMaxParDefaut,
                         std::size_t tailleMax = tailleMaxParDefaut);
    ~LecteurFlux();
    LecteurFlux(const LecteurFlux&) = delete;
    LecteurFlux& operator=(const LecteurFlux&) = delete;

    // The next line as raw Windows-1252 bytes, or an empty text past the end.
    std::string lireOctets();
    // The next line in UTF-8.
    std::string lire();
    // True once the last line has been read.
    bool fin();

private:
    int octetSuivant(); // EOF at the end; throws on a read error
    void remplir();

    int fd_ = -1;
    std::string chemin_;
    std::size_t longueurMax_;
    std::size_t tailleMax_;
    std::size_t lus_ = 0; // bytes taken from the file so far
    char tampon_[8192];
    std::size_t debut_ = 0, fin_ = 0;
    bool epuise_ = false;
};

} // namespace brv
