#pragma once

#include "salle/bilan_poste.hpp"

#include <string>
#include <string_view>
#include <vector>

// The command line's output for scripts (--json): one JSON object per line, in UTF-8.
namespace brv {

// `texte` as a JSON string, quotes included: quotes, backslashes and control characters escaped,
// and every byte that does not begin a valid UTF-8 sequence (a folder name in another encoding)
// replaced by U+FFFD, so that the output is always valid UTF-8 JSON.
std::string chaineJson(std::string_view texte);

// {"poste": ..., "dossier": ..., "etat": ..., "renommes": {"nombre": n, "premiers": [...]},
//  "activation_modifiee": b, "desaccords": n, "remarques": {...}, "message": ...} on one line.
std::string objetJson(const BilanPoste& bilan);

// {"resume": {"<etat>": n, ..., "total": n}}: the count of every word in `etats` (zero included)
// and of any other that occurs.
std::string resumeJson(const std::vector<BilanPoste>& bilans, const std::vector<EtatBilan>& etats);

} // namespace brv
