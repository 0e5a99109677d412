#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace brv {

// How long a second writer of an installation waits for the first one before it gives up.
inline constexpr std::chrono::milliseconds attenteVerrouParDefaut{2000};
// A lock whose holder has given no news for this long is taken to be abandoned (a machine switched
// off mid-write) and taken over; a live holder gives news far more often (nouvellesVerrou).
inline constexpr std::chrono::minutes ageVerrouAbandonne{10};
inline constexpr std::chrono::seconds nouvellesVerrou{30};

// The text a writer gives up with, when another one holds the installation.
inline constexpr const char* textePosteOccupe = "poste occupé par une autre écriture";

// Who holds a lock, as its file says.
struct DetenteurVerrou {
    std::string hote, utilisateur, programme, plateforme, jeton;
    long long processus = 0;
    std::chrono::system_clock::time_point heure; // the holder's last news
    bool lisible = false;                        // the file said all of it
};
// The lock file's text, and back; reading never fails (an unreadable file gives lisible = false).
std::string texteDetenteur(const DetenteurVerrou& d);
DetenteurVerrou lireDetenteur(const std::string& texte);
// "hôte « h », utilisateur « u », depuis 14:32" for the messages.
std::string decrireDetenteur(const DetenteurVerrou& d);

// The lock of one installation folder, held for the whole of one write of it (activation file and
// renames), so that two writers (two teachers on two machines, the room and the main window) never
// undo each other. It is a folder created in the installation folder (nomFichierVerrou), which the
// server of a share creates or refuses in one step whatever the client (a client may turn an
// exclusive creation of a file into an overwrite, never a folder's), so that every machine and both
// builds see it; a file in it names its holder (nomEcrivainVerrou), and both go at the end. A holder that
// died on this machine is seen at once and taken over; one that gave no news for ageVerrouAbandonne is taken
// over too, and the taking over is told.
class VerrouInstallation {
public:
    // Takes the lock, waiting up to `attente` while another writer holds it; then throws
    // textePosteOccupe naming the holder, as an ErreurOccupe. A folder that is not there throws
    // "Dossier introuvable", one that cannot be reached its French I/O text, as an
    // ErreurInjoignable. A folder that refuses new files is written without a lock: the write
    // itself then says why it fails. `pendantAttente` is called every few milliseconds while it
    // waits, so that a window repaints.
    explicit VerrouInstallation(const std::filesystem::path& dossier,
                                std::chrono::milliseconds attente = attenteVerrouParDefaut,
                                const std::function<void()>& pendantAttente = {});
    ~VerrouInstallation();
    VerrouInstallation(const VerrouInstallation&) = delete;
    VerrouInstallation& operator=(const VerrouInstallation&) = delete;

    // Gives news to the others when the last were given nouvellesVerrou ago; cheap otherwise.
    void entretenir();
    // What taking the lock had to tell (an abandoned lock taken over, naming who held it); empty
    // otherwise.
    const std::string& avis() const { return avis_; }

private:
    std::filesystem::path chemin_;
    std::string texte_;
    bool tenu_ = false;
    std::chrono::steady_clock::time_point nouvelles_;
    std::string avis_;
};

} // namespace brv
