#pragma once

#include "common/dossier_installation.hpp"

#include "ui/dialogues.hpp"

#include <QWidget>

class QTextBrowser;

namespace brv {

// The program's own help: a French document built into the executable, shown in a window of its
// own. It belongs to the program, so it is there whatever the courseware folder holds.
class TFormAide : public QWidget {
    Q_OBJECT
public:
    explicit TFormAide(QWidget* parent = nullptr);

    // Shows the window in front, at the top of the document.
    void montrer();

private:
    QTextBrowser* TextBrowser1 = nullptr;
};

// The built-in help document, as HTML.
QString texteAideIntegree();

// Opens the help: the installation's compiled help ("aide/configurateur.chm" of the working
// directory) when it is there and the desktop can show it, otherwise the built-in help window.
// Never an error: the built-in help is always there.
void ouvrirAide(Dialogues& dialogues, const Installation& installation, TFormAide* aide);

// Opens a document or web address in the desktop's application for it; when the desktop has
// none, tells the user once, in French. True when it opened.
bool ouvrirOuSignaler(Dialogues& dialogues, QWidget* parent, const QString& cible);

} // namespace brv
