#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brv {

// The courseware installation the program works in: its folder, settled once at start-up (the
// folder it was started in, the remembered one or the one named on the command line), and the
// paths of the files it holds. Handed to whatever opens one of them: nothing opens a file of the
// installation by a bare name, and nothing changes the process's working directory.
class Installation {
public:
    // `dossier` is made absolute against the folder the program was started in.
    explicit Installation(const std::filesystem::path& dossier);

    const std::filesystem::path& dossier() const { return dossier_; }
    // The folder as text, ending with the separator: the local target's cheminCible.
    const std::string& texte() const { return texte_; }
    // The text path of one of the installation's own files ("conf.ini", "aide/configurateur.chm").
    std::string chemin(std::string_view nom) const;
    // A path the user or one of the installation's files gave, kept when absolute, otherwise taken
    // from the installation's folder, as it was when the program worked there.
    std::string resoudre(const std::string& texte) const;

private:
    std::filesystem::path dossier_;
    std::string texte_;
};

// The folder the program was started in: the one place that reads the working directory.
std::filesystem::path dossierDeDepart();

// A folder as the system finds it: taken from the start folder when relative, without "." or
// ".." nor a final separator.
std::filesystem::path dossierAbsolu(const std::filesystem::path& dossier);

} // namespace brv
