#pragma once

#include "activation/activation.hpp"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include <QProgressDialog>

class QWidget;

namespace brv {

// The progress dialog of a write: modal, and neither Escape nor the window's close button
// dismisses it, since a command run in the middle of a write would change what it writes.
class DialogueProgression : public QProgressDialog {
    Q_OBJECT
public:
    DialogueProgression(const QString& texte, int total, QWidget* parent);
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
};

// Shows that a write is under way: a busy cursor from the start and, once the work has run for
// half a second over many movies, a modal progress dialog, so that no other command can start
// while movies on a slow share are being renamed.
class IndicateurTravail {
public:
    // Milliseconds on a clock that never goes back; the system's steady clock unless a test
    // gives its own.
    using Horloge = std::function<std::int64_t()>;
    static std::int64_t horlogeSysteme();

    IndicateurTravail(QWidget* parent, QString texte, Horloge horloge = &horlogeSysteme);
    ~IndicateurTravail();
    IndicateurTravail(const IndicateurTravail&) = delete;
    IndicateurTravail& operator=(const IndicateurTravail&) = delete;

    // The callback to hand to the write.
    Progression progression();

    bool dialogueAffiche() const { return dialogue_ != nullptr; }

    static constexpr int delaiMs = 500;
    static constexpr std::size_t pagesPourDialogue = 50;

    static constexpr const char* texteAttente =
        "Une autre écriture est en cours sur ce poste : attente de sa fin...";

private:
    void avancer(std::size_t fait, std::size_t total);
    void attendre();

    QWidget* parent_;
    QString texte_;
    Horloge horloge_;
    std::int64_t debut_;
    std::unique_ptr<DialogueProgression> dialogue_;
};

} // namespace brv
