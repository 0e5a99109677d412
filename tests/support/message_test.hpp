#pragma once

#include "common/erreur.hpp"

#include <functional>
#include <string>

namespace brv::test {

// The French text `f` fails with, or "(aucune erreur)" when it does not fail.
inline std::string messageDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erreur& e) {
        return e.what();
    }
    return "(aucune erreur)";
}

} // namespace brv::test
