#include "ui/indicateur_travail.hpp"

#include <QApplication>
#include <QProgressDialog>

namespace brv {

IndicateurTravail::IndicateurTravail(QWidget* parent, QString texte)
    : parent_(parent), texte_(std::move(texte)) {
    chrono_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

IndicateurTravail::~IndicateurTravail() {
    dialogue_.reset();
    QApplication::restoreOverrideCursor();
}

Progression IndicateurTravail::progression() {
    return [this](std::size_t fait, std::size_t total) { avancer(fait, total); };
}

void IndicateurTravail::avancer(std::size_t fait, std::size_t total) {
    if (!dialogue_) {
        if (total < pagesPourDialogue || chrono_.elapsed() < delaiMs) return;
        dialogue_ = std::make_unique<QProgressDialog>(texte_, QString(), 0, static_cast<int>(total), parent_);
        dialogue_->setWindowTitle(QStringLiteral("Configurateur Brv"));
        dialogue_->setWindowModality(Qt::ApplicationModal);
        dialogue_->setMinimumDuration(0);
        dialogue_->setAutoClose(false);
        dialogue_->setAccessibleName(texte_);
        dialogue_->show();
    }
    // A modal progress dialog lets the screen repaint here while blocking every other window.
    dialogue_->setValue(static_cast<int>(fait));
}

} // namespace brv
