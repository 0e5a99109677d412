/*
 * Does on POSIX what the tests ask of the platform: cuts a file's rights, locks it with flock,
 * makes pipes, forks a holder and switches the effective user. Objects that hold something release
 * it in their destructors. Where root is given up, rights are changed before that and restored
 * after root is back.
 */
#include "plateforme_test.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace brv::test {

FichierTenuOuvert::FichierTenuOuvert(const std::filesystem::path&) {}

FichierTenuOuvert::~FichierTenuOuvert() = default;

// droits_ is read before the mode drops to none, so the destructor can put the same rights back.
FichierIllisible::FichierIllisible(const std::filesystem::path& chemin)
    : chemin_(chemin), droits_(std::filesystem::status(chemin).permissions()) {
    std::filesystem::permissions(chemin_, std::filesystem::perms::none);
    root_ = administrateurPosix();
    if (root_) quitterAdministrateur();
}

FichierIllisible::~FichierIllisible() {
    if (root_) redevenirAdministrateur();
    std::error_code ec;
    std::filesystem::permissions(chemin_, droits_, ec);
}

EcritureEnCours::EcritureEnCours(const std::filesystem::path& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Waits while another open of the file holds the lock, then keeps it until the descriptor
    // closes. On failure poignee_ stays -1 and tenue() is false.
    if (::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return;
    }
    poignee_ = fd;
}

EcritureEnCours::~EcritureEnCours() {
    if (poignee_ != -1) ::close(static_cast<int>(poignee_));
}

bool creerTube(const std::filesystem::path& chemin) {
    if (::mkfifo(chemin.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    return true;
}

bool pendantQuUnEnfantTient(const std::function<void()>& prendre, const std::function<void()>& pendant) {
    int tube[2];
    if (::pipe(tube) != 0) throw std::runtime_error("pipe");
    const pid_t enfant = ::fork();
    if (enfant < 0) throw std::runtime_error("fork");
    if (enfant == 0) {
        try {
            prendre();
            (void)!::write(tube[1], "x", 1);
            ::pause();
        } catch (...) {
        }
        ::_exit(0);
    }
    char pret = 0;
    // The child sends its byte only after prendre() has returned, so pendant() starts with
    // everything already held.
    const bool pris = ::read(tube[0], &pret, 1) == 1;
    if (pris) pendant();
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
    ::close(tube[0]);
    ::close(tube[1]);
    if (!pris) throw std::runtime_error("l'enfant n'a rien pris");
    return true;
}

bool administrateurPosix() {
    return ::geteuid() == 0;
}

void quitterAdministrateur() {
    // Only the effective user changes, so a process started as root may take 0 back.
    if (::seteuid(65534) != 0) throw std::runtime_error("seteuid");
}

void redevenirAdministrateur() {
    // Destructors call this, where an exception would end the program anyway.
    if (::seteuid(0) != 0) std::abort();
}

bool droitsDeDossier() {
    return true;
}

PoliceDuBureau policeDuBureau() {
    return {};
}

} // namespace brv::test
