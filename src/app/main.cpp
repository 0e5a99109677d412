// The configurator: started in the courseware installation. With --appliquer, --verifier, --help
// or --version it works on the command line and creates no window.
#include "app/console.hpp"
#include "app/ligne_commande.hpp"
#include "session/session.hpp"
#include "ui/aide.hpp"
#include "ui/choix_installation.hpp"
#include "ui/dialogues_qt.hpp"
#include "ui/icones.hpp"
#include "ui/taboutbox.hpp"
#include "ui/tform1.hpp"
#include "ui/tform2.hpp"
#include "ui/tform4.hpp"
#include "ui/tform5.hpp"
#include "ui/tform6.hpp"
#include "ui/tform7.hpp"
#include "ui/tform8.hpp"
#include "ui/tformsalle.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments = brv::argumentsDuProgramme(argc, argv);
    brv::preparerConsole(brv::estLigneCommande(arguments), brv::demandeJson(arguments));
    std::optional<std::string> installation;
    try {
        installation = brv::extraireInstallation(arguments);
    } catch (const std::exception& e) {
        std::cerr << e.what() << ".\n";
        return 2;
    }
    if (brv::estLigneCommande(arguments))
        return brv::executerEnLigneDeCommande(arguments, installation, std::cout, std::cerr);

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brenaval"));
    // Ties the windows to the menu entry and its icon on desktops that match them by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.brenaval.Configurateur"));
    // No display name: on X11 it would be appended to every window's caption.
    QApplication::setApplicationName(brv::titreApplication);
    QApplication::setWindowIcon(brv::iconeProgramme());
    // Closing the main window ends the run, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    // The program speaks French, the toolkit's own dialogs included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator traduction;
    if (traduction.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);

    brv::DialoguesQt dialogues;
    // The installation is settled before any window reads one of its files; declined, the program
    // works in the folder it was started in.
    QSettings reglages;
    const std::filesystem::path depart = brv::dossierDeDepart();
    brv::Installation dossier =
        brv::etablirInstallation(
            dialogues, installation ? std::optional(QString::fromStdString(*installation)) : std::nullopt,
            depart, reglages)
            .value_or(brv::Installation(depart));

    // The program's state, which every window shows and changes through its commands; it outlives them.
    brv::Session session(std::move(dossier));

    // The windows are created once, in this order: the main window starts the session whose
    // catalogues the others show, and the password prompt asks for the session's gate, which the
    // main window follows.
    brv::TForm1 form1(session, dialogues);
    QObject::connect(&form1, &brv::TForm1::fermee, &application, &QApplication::quit, Qt::QueuedConnection);
    form1.show();
    brv::TAboutBox aboutBox(dialogues);
    brv::TForm5 form5(session, dialogues);
    brv::TForm2 form2(session, form1, dialogues);
    brv::TForm4 form4(session, dialogues);
    brv::TForm6 form6(session, dialogues);
    brv::TForm7 form7(dialogues);
    brv::TForm8 form8(session, dialogues);
    brv::TFormSalle salle(session, dialogues);
    brv::TFormAide aide;
    form1.relier({.nouveauMotDePasse = &form4,
                  .aPropos = &aboutBox,
                  .favoris = &form5,
                  .norme = &form8,
                  .editeurScenario = &form6,
                  .salle = &salle,
                  .aide = &aide});
    form6.relier({&form1, &form7, &aboutBox, &aide});
    form2.raise();

    return QApplication::exec();
}
