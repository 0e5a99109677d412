#pragma once

#include <QObject>

#include <initializer_list>
#include <utility>

class QEvent;
class QWidget;

namespace brv {

// Gives each control its identifier as object name, by which tests and assistive tools find it.
void nommer(std::initializer_list<std::pair<QObject*, const char*>> controles);

// Makes a control that is not a button (a web link, a framed picture) answer like one: a left
// click released over it, or Space or Enter once it has the focus, emits `activee`, which the
// window wires with `relierCommande` as it wires a button's `clicked`.
class ActivationClic : public QObject {
    Q_OBJECT
public:
    explicit ActivationClic(QWidget* controle);

signals:
    void activee();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

} // namespace brv
