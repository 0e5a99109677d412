#pragma once

#include <string>
#include <vector>

// What the command line needs of the console, which differs between a Debian terminal (UTF-8,
// termios) and Windows' console (its own code page); console_posix.cpp and console_windows.cpp.
namespace brv {

// The program's arguments in UTF-8, its first (the program's name) left out. Windows hands main()
// its arguments in the system's code page, where "Cœur" may not fit: there they are taken wide.
std::vector<std::string> argumentsDuProgramme(int argc, char** argv);

// Makes the standard output and error write the program's UTF-8 texts in the console's code page,
// so that a school's batch file shows "échec" as it is. Where the terminal takes UTF-8, nothing.
// When the program opens its windows instead, a console made for it alone is closed. With
// `sortieUtf8` (--json) the standard output is left in UTF-8, with bare line feeds, whatever the
// console: a script reads it, not a person.
void preparerConsole(bool ligneDeCommande, bool sortieUtf8 = false);

// While it lives, what is typed on the terminal is not shown, when the standard input is one.
class SaisieMasquee {
public:
    SaisieMasquee();
    ~SaisieMasquee();
    SaisieMasquee(const SaisieMasquee&) = delete;
    SaisieMasquee& operator=(const SaisieMasquee&) = delete;
    // The standard input is a terminal.
    bool terminal() const { return terminal_; }

private:
    bool terminal_ = false;
    bool masquee_ = false;
    unsigned long avant_ = 0;
};

// A line typed on the terminal, in the program's UTF-8.
std::string texteSaisi(const std::string& octets);

} // namespace brv
