// The terminal of Debian: UTF-8 already, echo turned off through termios.
#include "app/console.hpp"

#include <termios.h>
#include <unistd.h>

namespace brv {
namespace {

// The settings found before echo was turned off. There is one copy for the whole process, so only
// one SaisieMasquee should live at a time.
termios etatAvant{};

} // namespace

std::vector<std::string> argumentsDuProgramme(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void preparerConsole(bool, bool) {}

SaisieMasquee::SaisieMasquee() : terminal_(::isatty(STDIN_FILENO) == 1) {
    if (terminal_ && ::tcgetattr(STDIN_FILENO, &etatAvant) == 0) {
        termios sansEcho = etatAvant;
        sansEcho.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // Set only when the change took, so the destructor never restores settings that were not
        // read. TCSAFLUSH drops what was typed ahead.
        masquee_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho) == 0;
    }
}

SaisieMasquee::~SaisieMasquee() {
    if (masquee_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &etatAvant);
}

std::string texteSaisi(const std::string& octets) {
    return octets;
}

} // namespace brv
