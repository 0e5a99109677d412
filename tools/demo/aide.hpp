#pragma once

#include <string>

namespace brv::demo {

// The French help page of the installation, "aide/index.html" (UTF-8): what the configurator
// does, each of its commands and the files it writes. Opened by the help command when the
// installation has no compiled help, or the desktop no viewer for it.
std::string texteAideHtml();

} // namespace brv::demo
