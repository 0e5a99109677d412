#pragma once

#include <stdexcept>
#include <string>

namespace brv {

// The one failure type of the logic: it carries the French text the user will read.
class Erreur : public std::runtime_error {
public:
    explicit Erreur(const std::string& message) : std::runtime_error(message) {}
};

// The text shown in the general error box: the failure's text with a full stop at the end.
std::string texteAvecPoint(const std::string& message);

} // namespace brv
