#pragma once

#include "dialogues_factices.hpp"
#include "dossier_temp.hpp"
#include "session/session.hpp"

#include <QDir>
#include <QString>
#include <QStringList>

#include <ostream>

#include <string>
#include <vector>

namespace brv::test {

// A small courseware installation in a fresh folder, and the session of it. Main catalogue: "  Capteurs" (six
// pages a1..a6, the second and fourth hidden, a1 in the subfolder "sub") and "Grafcet" (g1); pack:
// "Hydraulique" (h1, h2). Its activation file disables a3, whose movie is therefore a3.swx. Its password file
// switches the gate off, and its session has read it: the gate is open.
class InstallationTest {
public:
    InstallationTest();
    ~InstallationTest();

    DossierTemp dossier;
    Session session{brv::Installation(dossier.chemin())};
    DialoguesFactices dialogues;

    // cp1252 content written with CR LF line ends.
    void ecrireTexte(const std::string& nom, const std::vector<std::string>& lignes) const;
    static std::vector<std::string> fichiersPrincipaux();
};

} // namespace brv::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace brv::test {
// The paths in Qt's own form, "/" between folders, for a path the program may give in either form.
inline QStringList cheminsQt(QStringList chemins) {
    for (auto& c : chemins)
        c = QDir::fromNativeSeparators(c);
    return chemins;
}
// A snapshot of a folder without the hidden file that carries the installation's lock on Windows,
// which the first write leaves there for good.
std::string sansVerrou(std::string instantane);
// Controls a user can reach (they take focus or are buttons) that have no accessible name.
QStringList controlesSansNom(const QWidget& fenetre);
// Those controls, and the menu entries, that carry no identifier as object name.
// Single-line labels of a fixed-size window whose text runs past their width: their end would
// not be seen.
QStringList libellesCoupes(const QWidget& fenetre);
QStringList controlesSansIdentifiant(const QWidget& fenetre);
} // namespace brv::test
