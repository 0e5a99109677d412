#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace brv::test {

// A window's control found by its identifier: the windows keep their controls to themselves. A
// control that is missing, or not of the type asked for, fails the test with its name.
template <class T> T* enfant(const QObject& fenetre, const QString& nom) {
    auto* c = fenetre.findChild<T*>(nom);
    if (!c) throw std::runtime_error("no control named " + nom.toStdString() + " of the type asked for");
    return c;
}
template <class T> T* enfant(const QObject& fenetre, const char* nom) {
    return enfant<T>(fenetre, QString::fromUtf8(nom));
}
template <class T> T* enfant(const QObject& fenetre, const std::string& nom) {
    return enfant<T>(fenetre, QString::fromStdString(nom));
}

} // namespace brv::test
