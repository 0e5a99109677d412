#pragma once

#include <stdexcept>
#include <string>

namespace brv {

// The one failure type of the logic: it carries the French text the user will read.
class Erreur : public std::runtime_error {
public:
    explicit Erreur(const std::string& message) : std::runtime_error(message) {}
};

// Failures a script acts on apart from the others: a station's folder that cannot be reached or
// opened (retry later, elsewhere), and an installation held by another writer (retry later).
class ErreurInjoignable : public Erreur {
public:
    using Erreur::Erreur;
};
class ErreurOccupe : public Erreur {
public:
    using Erreur::Erreur;
};

// Which of those a failure was, for the stations' outcomes.
enum class CauseEchec { autre, injoignable, occupe };

// The text shown in the general error box: the failure's text with a full stop at the end.
std::string texteAvecPoint(const std::string& message);
// The same as a sentence of its own in a box: a capital first letter as well.
std::string phraseAvecPoint(const std::string& message);

} // namespace brv
