#include "ui/indicateur_travail.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <chrono>

namespace brv {

DialogueProgression::DialogueProgression(const QString& texte, int total, QWidget* parent)
    : QProgressDialog(texte, QString(), 0, total, parent) {
    setObjectName(QStringLiteral("DialogueProgression"));
    setWindowTitle(QStringLiteral("Configurateur Brv"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setAccessibleName(texte);
}

void DialogueProgression::closeEvent(QCloseEvent* evenement) {
    // The owner deletes the dialog when the write ends; nothing else closes it.
    evenement->ignore();
}

void DialogueProgression::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        return;
    }
    QProgressDialog::keyPressEvent(evenement);
}

std::int64_t IndicateurTravail::horlogeSysteme() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

IndicateurTravail::IndicateurTravail(QWidget* parent, QString texte, Horloge horloge)
    : parent_(parent), texte_(std::move(texte)), horloge_(std::move(horloge)), debut_(horloge_()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

IndicateurTravail::~IndicateurTravail() {
    dialogue_.reset();
    QApplication::restoreOverrideCursor();
}

Progression IndicateurTravail::progression() {
    return [this](std::size_t fait, std::size_t total) { avancer(fait, total); };
}

void IndicateurTravail::attendre() {
    // Another writer holds the station: after the same delay, a busy bar says so. Only painting
    // and timers run meanwhile, never a click, so no second command starts inside this one.
    if (!dialogue_ && horloge_() - debut_ >= delaiMs) {
        dialogue_ = std::make_unique<DialogueProgression>(QString::fromUtf8(texteAttente), 0, parent_);
        dialogue_->setRange(0, 0);
        dialogue_->show();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void IndicateurTravail::avancer(std::size_t fait, std::size_t total) {
    if (total == 0) {
        attendre();
        return;
    }
    if (dialogue_ && dialogue_->maximum() == 0) {
        // The wait is over: the renames' own progress takes the dialog's place.
        dialogue_.reset();
    }
    if (!dialogue_) {
        if (total < pagesPourDialogue || horloge_() - debut_ < delaiMs) return;
        dialogue_ = std::make_unique<DialogueProgression>(texte_, static_cast<int>(total), parent_);
        dialogue_->show();
    }
    // A modal progress dialog lets the screen repaint here while blocking every other window.
    dialogue_->setValue(static_cast<int>(fait));
}

} // namespace brv
