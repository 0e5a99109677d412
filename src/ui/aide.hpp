#pragma once

#include "common/noms_installation.hpp"
#include "ui/dialogues.hpp"

#include <QString>

class QWidget;

namespace brv {

// The help documents, under the working directory whatever the target: the compiled help of the
// installation, and our own French page for desktops that have no viewer for it.
inline const QString cheminAideChm = QString::fromUtf8(nomAideChm);
inline const QString cheminAideHtml = QString::fromUtf8(nomAideHtml);

// Opens a document or web address in the desktop's application for it; when the desktop has
// none, tells the user once, in French. True when it opened.
bool ouvrirOuSignaler(Dialogues& dialogues, QWidget* parent, const QString& cible);

// Opens the help: the ".chm" when it is there and the desktop can show it, otherwise the French
// page; tells the user when neither can be opened.
void ouvrirAide(Dialogues& dialogues, QWidget* parent);

} // namespace brv
