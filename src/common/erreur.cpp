/*
 * Adds a final full stop unless present; empty text gives ".".
 */
#include "common/erreur.hpp"

namespace brv {

std::string texteAvecPoint(const std::string& message) {
    if (!message.empty() && message.back() == '.') return message;
    return message + ".";
}

} // namespace brv
