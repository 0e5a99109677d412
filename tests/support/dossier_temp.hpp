#pragma once

#include <filesystem>
#include <string>

namespace brv::test {

// A fresh folder for one test case, removed with everything in it at the end.
class DossierTemp {
public:
    DossierTemp();
    ~DossierTemp();
    DossierTemp(const DossierTemp&) = delete;
    DossierTemp& operator=(const DossierTemp&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    // The folder as cheminCible: text ending with the separator.
    std::string texte() const {
        return chemin_.string() + static_cast<char>(std::filesystem::path::preferred_separator);
    }

    // Writes raw bytes to a file below the folder, creating subfolders.
    std::filesystem::path ecrire(const std::string& nom, const std::string& octets) const;
    std::string lire(const std::string& nom) const;
    static std::string lireFichier(const std::filesystem::path& chemin);
    bool existe(const std::string& nom) const;
    // Every file below the folder with its bytes, to check that nothing changed.
    std::string instantane() const;

private:
    std::filesystem::path chemin_;
};

// Joins lines with CR LF, each line ended.
std::string crlf(std::initializer_list<std::string> lignes);

// Takes permissions away from a folder for the time of its life. Root ignores permissions, so a
// test run as root also gives up its effective user for that time.
class DroitsRetires {
public:
    DroitsRetires(const std::filesystem::path& dossier, std::filesystem::perms retires);
    ~DroitsRetires();
    DroitsRetires(const DroitsRetires&) = delete;
    DroitsRetires& operator=(const DroitsRetires&) = delete;

private:
    std::filesystem::path dossier_;
    std::filesystem::perms retires_;
    bool root_ = false;
};

// Makes a folder read-only for the time of its life.
class LectureSeule : public DroitsRetires {
public:
    explicit LectureSeule(const std::filesystem::path& dossier)
        : DroitsRetires(dossier, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write) {}
};

} // namespace brv::test
