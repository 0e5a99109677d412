#pragma once

#include <string>
#include <string_view>

namespace brv {

// The one rule of "same station": two workers on one folder would rename the same movies at once,
// so the stations file, the room and the command line all ask it.
//
// A station folder's key: final separators ignored, "." and ".." resolved by the text, "\" and "/"
// alike and letter case ignored where the platform's names are so (Windows), and a folder that
// exists resolved through its links, so that two paths to one folder give one key.
std::string clePoste(std::string_view dossier);

// Whether two station folders are one station.
bool memePoste(std::string_view a, std::string_view b);

} // namespace brv
