// Windows' console: texts converted to and from its code page, echo turned off by its mode.
#include "app/console.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

namespace brv {
namespace {

// UTF-8 to UTF-16 to `pageDeCode`; a character the code page lacks becomes the system's default.
std::string convertir(const std::string& texte, UINT depuis, UINT vers) {
    if (texte.empty() || depuis == vers) return texte;
    const int n = ::MultiByteToWideChar(depuis, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    if (n <= 0) return texte;
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(depuis, 0, texte.data(), static_cast<int>(texte.size()), large.data(), n);
    const int m = ::WideCharToMultiByte(vers, 0, large.data(), n, nullptr, 0, nullptr, nullptr);
    if (m <= 0) return texte;
    std::string resultat(static_cast<std::size_t>(m), '\0');
    ::WideCharToMultiByte(vers, 0, large.data(), n, resultat.data(), m, nullptr, nullptr);
    return resultat;
}

UINT pageSortie() {
    const UINT page = ::GetConsoleOutputCP();
    return page != 0 ? page : ::GetOEMCP();
}

// Holds the program's UTF-8 until a line or a flush is complete, then writes it in the console's
// code page to the stream it stands in front of. A character cut between two writes is kept.
class TamponConsole : public std::streambuf {
public:
    explicit TamponConsole(std::streambuf* destination) : destination_(destination) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : traits_type::eof();
        attente_ += traits_type::to_char_type(c);
        if (c == '\n') sync();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        attente_.append(s, static_cast<std::size_t>(n));
        if (attente_.find('\n') != std::string::npos) sync();
        return n;
    }
    int sync() override {
        std::size_t complet = attente_.size();
        // A lead byte whose sequence has not all come yet waits for the rest.
        for (std::size_t recul = 1; recul <= 3 && recul <= attente_.size(); ++recul) {
            const auto c = static_cast<unsigned char>(attente_[attente_.size() - recul]);
            if ((c & 0xC0) == 0x80) continue;
            const std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (longueur > recul) complet = attente_.size() - recul;
            break;
        }
        const std::string texte = convertir(attente_.substr(0, complet), CP_UTF8, pageSortie());
        attente_.erase(0, complet);
        destination_->sputn(texte.data(), static_cast<std::streamsize>(texte.size()));
        return destination_->pubsync();
    }

private:
    std::streambuf* destination_;
    std::string attente_;
};

} // namespace

std::vector<std::string> argumentsDuProgramme(int argc, char** argv) {
    int n = 0;
    LPWSTR* larges = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!larges) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < n; ++i) {
        const int taille = ::WideCharToMultiByte(CP_UTF8, 0, larges[i], -1, nullptr, 0, nullptr, nullptr);
        std::string texte(static_cast<std::size_t>(taille > 0 ? taille : 1), '\0');
        if (taille > 0)
            ::WideCharToMultiByte(CP_UTF8, 0, larges[i], -1, texte.data(), taille, nullptr, nullptr);
        texte.pop_back();
        arguments.push_back(std::move(texte));
    }
    ::LocalFree(larges);
    return arguments;
}

void preparerConsole(bool ligneDeCommande, bool sortieUtf8) {
    if (!ligneDeCommande) {
        // Started from the Start menu, the program got a console of its own: it is closed. One
        // shared with a command prompt stays.
        DWORD processus[2];
        if (::GetConsoleProcessList(processus, 2) == 1) ::FreeConsole();
        return;
    }
    static TamponConsole erreurs(std::cerr.rdbuf());
    std::cerr.rdbuf(&erreurs);
    if (sortieUtf8) {
        // The program's bytes as they are: no code page, and "\n" not widened to CR LF.
        std::fflush(stdout);
        ::_setmode(::_fileno(stdout), _O_BINARY);
        return;
    }
    static TamponConsole sortie(std::cout.rdbuf());
    std::cout.rdbuf(&sortie);
}

SaisieMasquee::SaisieMasquee() {
    const HANDLE entree = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    terminal_ = entree != INVALID_HANDLE_VALUE && ::GetConsoleMode(entree, &mode);
    if (terminal_) {
        avant_ = mode;
        masquee_ = ::SetConsoleMode(entree, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    }
}

SaisieMasquee::~SaisieMasquee() {
    if (masquee_) ::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), static_cast<DWORD>(avant_));
}

std::string texteSaisi(const std::string& octets) {
    const UINT page = ::GetConsoleCP();
    return convertir(octets, page != 0 ? page : ::GetOEMCP(), CP_UTF8);
}

} // namespace brv
