#include "common/erreur.hpp"

namespace brv {

std::string texteAvecPoint(const std::string& message) {
    if (!message.empty() && message.back() == '.') return message;
    return message + ".";
}

std::string phraseAvecPoint(const std::string& message) {
    std::string phrase = texteAvecPoint(message);
    if (!phrase.empty() && phrase.front() >= 'a' && phrase.front() <= 'z')
        phrase.front() = static_cast<char>(phrase.front() - 'a' + 'A');
    return phrase;
}

} // namespace brv
