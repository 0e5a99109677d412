#include "ui/aide.hpp"

#include "common/noms_installation.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace brv {

TFormAide::TFormAide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormAide"));
    setWindowTitle(QStringLiteral("Aide du Configurateur"));
    resize(760, 600);
    TextBrowser1 = new QTextBrowser(this);
    TextBrowser1->setObjectName(QStringLiteral("TextBrowser1"));
    TextBrowser1->setAccessibleName(QStringLiteral("Aide du Configurateur"));
    // The document's own links move inside it; web addresses go to the browser.
    TextBrowser1->setOpenExternalLinks(true);
    TextBrowser1->setHtml(texteAideIntegree());
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(TextBrowser1);
}

void TFormAide::montrer() {
    // Resets the view, since the same window may have been scrolled during an earlier reading.
    TextBrowser1->moveCursor(QTextCursor::Start);
    show();
    // An already visible window may sit behind others, where show() alone would leave it.
    raise();
    activateWindow();
}

QString texteAideIntegree() {
    QFile fichier(QStringLiteral(":/aide/aide.html"));
    // The resource is part of the executable: it cannot be missing from a built program.
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(fichier.readAll());
}

void ouvrirAide(Dialogues& dialogues, const Installation& installation, TFormAide* aide) {
    const QString chm = QString::fromStdString(installation.chemin(nomAideChm));
    if (QFileInfo(chm).isFile() && dialogues.ouvrirDocument(chm)) return;
    if (aide) aide->montrer();
}

bool ouvrirOuSignaler(Dialogues& dialogues, QWidget* parent, const QString& cible) {
    if (dialogues.ouvrirDocument(cible)) return true;
    dialogues.message(parent, QStringLiteral("Avertissement"),
                      QStringLiteral("Aucune application de ce poste ne sait ouvrir « %1 ».").arg(cible),
                      Icone::Avertissement, Boutons::Ok);
    return false;
}

} // namespace brv
