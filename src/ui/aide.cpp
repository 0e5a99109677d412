#include "ui/aide.hpp"

#include <QDir>
#include <QFileInfo>

namespace brv {
namespace {

const QString avertissement = QStringLiteral("Avertissement");

} // namespace

bool ouvrirOuSignaler(Dialogues& dialogues, QWidget* parent, const QString& cible) {
    if (dialogues.ouvrirDocument(cible)) return true;
    dialogues.message(parent, avertissement,
                      QStringLiteral("Aucune application de ce poste ne sait ouvrir « %1 ».").arg(cible),
                      Icone::Avertissement, Boutons::Ok);
    return false;
}

void ouvrirAide(Dialogues& dialogues, QWidget* parent) {
    const QDir travail = QDir::current();
    const QString chm = travail.absoluteFilePath(cheminAideChm);
    const QString html = travail.absoluteFilePath(cheminAideHtml);
    const bool avecChm = QFileInfo(chm).isFile();
    const bool avecHtml = QFileInfo(html).isFile();
    // Most desktops here have no viewer for compiled help: the French page then stands in.
    if (avecChm && !avecHtml) {
        ouvrirOuSignaler(dialogues, parent, chm);
        return;
    }
    if (avecChm && dialogues.ouvrirDocument(chm)) return;
    if (avecHtml) {
        ouvrirOuSignaler(dialogues, parent, html);
        return;
    }
    dialogues.message(
        parent, avertissement,
        QStringLiteral("Le fichier d'aide est introuvable : %1").arg(QDir::toNativeSeparators(chm)),
        Icone::Avertissement, Boutons::Ok);
}

} // namespace brv
