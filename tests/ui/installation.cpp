#include "installation.hpp"

#include "activation/nom_film.hpp"
#include "common/cp1252.hpp"
#include "common/noms_installation.hpp"

#include <QFontMetrics>
#include <QLabel>

namespace brv::test {

InstallationTest::InstallationTest() {
    ecrireTexte(nomCatalogue, {"[main]",
                               "2",
                               "  Capteurs",
                               "6", //
                               "Page A1",
                               "sub\\a1",
                               "Description a1",
                               "1", //
                               "Page A2",
                               "a2",
                               "Description a2",
                               "0", //
                               "Page A3",
                               "a3",
                               "Description a3 é",
                               "1", //
                               "Page A4",
                               "a4",
                               "Description a4",
                               "2", //
                               "Page A5",
                               "a5",
                               "Description a5",
                               "1", //
                               "Page A6",
                               "a6",
                               "Description a6",
                               "1", //
                               "[chapitre 2]",
                               "Grafcet",
                               "1",
                               "Page G1",
                               "g1",
                               "Description g1",
                               "1"});
    ecrireTexte(nomCatalogueHydrau, {"1", "Hydraulique", "2", "Page H1", "h1", "Description h1", "1",
                                     "Page H2", "h2", "Description h2", "1"});
    ecrireTexte(nomActivationParDefaut, {"Titre test", "a3"});
    // Every movie is a real one, taken from the demo installation.
    const std::string film = DossierTemp::lireFichier(std::string(BRV_SAMPLES) + "/accueil.swf");
    for (const auto& f : fichiersPrincipaux())
        dossier.ecrire(nomFilm(f, f == "a3" ? 0 : 1), film);
    for (const auto* f : {"h1.swf", "h2.swf", nomFilmGarde})
        dossier.ecrire(f, film);
    dossier.ecrire(fichierMotDePasse, "false\r\n");
    // Its password file switches the gate off: the windows under test are past it.
    session.lirePorte();
}

InstallationTest::~InstallationTest() = default;

void InstallationTest::ecrireTexte(const std::string& nom, const std::vector<std::string>& lignes) const {
    std::string texte;
    for (const auto& l : lignes)
        texte += l + "\r\n";
    dossier.ecrire(nom, encoderCp1252(texte));
}

std::vector<std::string> InstallationTest::fichiersPrincipaux() {
    return {"sub/a1", "a2", "a3", "a4", "a5", "a6", "g1"};
}

// Removes the lock's line only if it is empty after the equals sign and starts the text or follows
// a line break. A file whose longer name merely ends like the lock's is kept, and a snapshot
// without the lock comes back unchanged.
std::string sansVerrou(std::string instantane) {
    const std::string ligne = std::string(nomFichierVerrou) + "=\n";
    if (const auto i = instantane.find(ligne);
        i != std::string::npos && (i == 0 || instantane[i - 1] == '\n'))
        instantane.erase(i, ligne.size());
    return instantane;
}

} // namespace brv::test

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QWidgetAction>

namespace brv::test {

QStringList controlesSansNom(const QWidget& fenetre) {
    QStringList manquants;
    for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
        // Names beginning with qt_ belong to the inner parts Qt builds into its own widgets.
        if (w->objectName().startsWith("qt_") || w->parentWidget() == nullptr) continue;
        // Buttons count even when they refuse keyboard focus, since they can still be clicked.
        const bool atteignable = w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w);
        // What a screen reader announces: the accessible name, or the control's own caption.
        auto* interface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        const QString nom = interface ? interface->text(QAccessible::Name) : QString();
        // A control with a focus proxy passes its focus to another widget, so a missing name is
        // not reported for it. A control without an accessible interface has an empty name and is
        // reported.
        if (atteignable && nom.trimmed().isEmpty() && !w->focusProxy())
            manquants << QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
    }
    return manquants;
}

// Widths are those at the time of the call, so the window must already be laid out. A text of 120
// pixels in a label 100 wide is reported, one of exactly 100 is not.
QStringList libellesCoupes(const QWidget& fenetre) {
    QStringList coupes;
    for (const QLabel* l : fenetre.findChildren<QLabel*>())
        if (!l->wordWrap() && !l->text().isEmpty() &&
            QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->contentsRect().width())
            coupes << l->objectName() + " " + l->text();
    return coupes;
}

QStringList controlesSansIdentifiant(const QWidget& fenetre) {
    QStringList manquants;
    for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
        // Reachable is decided as in controlesSansNom, but here neither a focus proxy nor a qt_
        // name is an exception: any object name satisfies the check.
        const bool atteignable = w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w);
        if (atteignable && w->objectName().isEmpty())
            manquants << QString::fromLatin1(w->metaObject()->className()) + " " + w->accessibleName();
    }
    // Entries the user chooses: they have a caption and stand in a menu. A submenu's own entry, a
    // tool bar's slot for a widget and its show/hide entry are Qt's.
    for (const QAction* a : fenetre.findChildren<QAction*>())
        if (!a->text().isEmpty() && !a->associatedObjects().isEmpty() && !a->isSeparator() && !a->menu() &&
            !qobject_cast<const QWidgetAction*>(a) && a->objectName().isEmpty())
            manquants << "QAction " + a->text();
    return manquants;
}

} // namespace brv::test
