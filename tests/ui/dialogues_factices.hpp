#pragma once

#include "ui/dialogues.hpp"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace brv::test {

// Answers from queues and records every message shown, so that tests check what the user saw.
class DialoguesFactices : public Dialogues {
public:
    struct Message {
        QString titre, texte;
        Icone icone;
        Boutons boutons;
    };
    std::vector<Message> messages;
    std::deque<Reponse> reponses; // for Oui/Non questions; "Non" when empty
    std::deque<std::optional<QString>> saisies, fichiers, dossiers;
    std::deque<bool> ouvertures; // answers of ouvrirDocument; true when empty
    QStringList documentsOuverts;
    QStringList invites; // prompts of input boxes and folder choosers
    QStringList filtres; // "filter|initial folder" of each open dialog shown

    Reponse message(QWidget*, const QString& titre, const QString& texte, Icone icone,
                    Boutons boutons) override {
        messages.push_back({titre, texte, icone, boutons});
        if (boutons == Boutons::Ok) return Reponse::Ok;
        return prendre(reponses, Reponse::Non);
    }
    std::optional<QString> saisie(QWidget*, const QString& titre, const QString& invite,
                                  const QString& valeur, int) override {
        invites << titre + "|" + invite + "|" + valeur;
        return prendre(saisies, std::optional<QString>());
    }
    std::optional<QString> ouvrirFichier(QWidget*, const QString& filtre, const QString& dossier) override {
        filtres << filtre + "|" + dossier;
        return prendre(fichiers, std::optional<QString>());
    }
    std::optional<QString> enregistrerFichier(QWidget*, const QString&, const QString&,
                                              const QString&) override {
        return prendre(fichiers, std::optional<QString>());
    }
    std::optional<QString> choisirDossier(QWidget*, const QString& invite, const QString&) override {
        invites << invite;
        return prendre(dossiers, std::optional<QString>());
    }
    // Answers from `ouvertures` (true once the queue is empty), so a test can play a desktop
    // without an application for the document.
    bool ouvrirDocument(const QString& cible) override {
        documentsOuverts << cible;
        return prendre(ouvertures, true);
    }

    QStringList textes() const {
        QStringList t;
        for (const auto& m : messages)
            t << m.texte;
        return t;
    }

private:
    // GCC 12 wrongly sees an uninitialised QString inside the moved optional.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    template <class T> static T prendre(std::deque<T>& file, T defaut) {
        if (file.empty()) return defaut;
        T v = std::move(file.front());
        file.pop_front();
        return v;
    }
#pragma GCC diagnostic pop
};

} // namespace brv::test
