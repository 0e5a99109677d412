/*
 * Gives tests a folder of their own on disk and, for a while, a folder with some rights taken
 * away. DossierTemp draws a fresh folder under the system's temporary one, resolves UTF-8 names
 * below it and deletes the tree at the end. DroitsRetires undoes its constructor's steps in
 * reverse order, so it must end before the DossierTemp whose folder it changes.
 */
#include "dossier_temp.hpp"

#include "plateforme_test.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace brv::test {
namespace {

// Test names are UTF-8 with "/" between folders, as the program's texts; Windows would read a plain
// string in its code page.
fs::path nomUtf8(const std::string& nom) {
    return fs::path(std::u8string(nom.begin(), nom.end()));
}

std::string texteUtf8(const fs::path& chemin) {
    const auto u8 = chemin.generic_u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace

DossierTemp::DossierTemp() {
    // A name no other test of any process holds, as mkdtemp makes one, on every platform.
    static thread_local std::mt19937_64 alea{std::random_device{}()};
    // create_directory answers false when the folder already exists, so a taken name leads to
    // another draw; a hundred taken names end in the exception.
    for (int essai = 0;; ++essai) {
        if (essai == 100) throw std::runtime_error("dossier temporaire");
        chemin_ = fs::temp_directory_path() / ("brv-test-" + std::to_string(alea() % 1000000000000ULL));
        if (fs::create_directory(chemin_)) break;
    }
    // Readable by the unprivileged user LectureSeule switches to.
    fs::permissions(chemin_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
}

DossierTemp::~DossierTemp() {
    std::error_code ec;
    // The iterator enters a folder only when it advances, so the owner's rights are back before
    // that folder is opened.
    for (auto& e : fs::recursive_directory_iterator(chemin_, ec))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(chemin_, ec);
}

fs::path DossierTemp::ecrire(const std::string& nom, const std::string& octets) const {
    const auto p = chemin_ / nomUtf8(nom);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << octets;
    return p;
}

std::string DossierTemp::lire(const std::string& nom) const {
    return lireFichier(chemin_ / nomUtf8(nom));
}

// A file that does not open reads as an empty string, just like an empty file; existe() tells the
// two apart.
std::string DossierTemp::lireFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool DossierTemp::existe(const std::string& nom) const {
    return fs::exists(chemin_ / nomUtf8(nom));
}

std::string DossierTemp::instantane() const {
    std::vector<std::string> lignes;
    // A file "a/b" holding "xy" gives "a/b=xy". A folder or a pipe gives its name and "/", so a
    // pipe is not opened, which could block.
    for (auto& e : fs::recursive_directory_iterator(chemin_)) {
        const auto rel = texteUtf8(fs::relative(e.path(), chemin_));
        lignes.push_back(rel + (e.is_regular_file() ? "=" + lire(rel) : "/"));
    }
    // Folder iteration has no set order; sorting lets two snapshots be compared as text.
    std::sort(lignes.begin(), lignes.end());
    std::string tout;
    for (auto& l : lignes)
        tout += l + "\n";
    return tout;
}

std::string crlf(std::initializer_list<std::string> lignes) {
    std::string s;
    for (auto& l : lignes)
        s += l + "\r\n";
    return s;
}

DroitsRetires::DroitsRetires(const fs::path& dossier, fs::perms retires)
    : dossier_(dossier), retires_(retires) {
    // The rights go while the process is still root, since the user it becomes may not own the
    // folder.
    fs::permissions(dossier_, retires_, fs::perm_options::remove);
    root_ = administrateurPosix();
    if (root_) quitterAdministrateur();
}

DroitsRetires::~DroitsRetires() {
    if (root_) redevenirAdministrateur();
    std::error_code ec;
    fs::permissions(dossier_, retires_, fs::perm_options::add, ec);
}

} // namespace brv::test
