/*
 * Declares the dialog service that the windows' code reaches through the `Dialogues` interface.
 * The class overrides each question and adds no data member of its own, so an answer travels back
 * in the return value.
 */
#pragma once

#include "ui/dialogues.hpp"

namespace brv {

class DialoguesQt : public Dialogues {
public:
    Reponse message(QWidget* parent, const QString& titre, const QString& texte, Icone icone,
                    Boutons boutons) override;
    // An empty optional and an empty string are different answers here, so test the optional
    // before reading the text.
    std::optional<QString> saisie(QWidget* parent, const QString& titre, const QString& invite,
                                  const QString& valeur, int longueurMax) override;
    std::optional<QString> ouvrirFichier(QWidget* parent, const QString& filtre,
                                         const QString& dossierInitial) override;
    std::optional<QString> enregistrerFichier(QWidget* parent, const QString& filtre,
                                              const QString& dossierInitial, const QString& nom) override;
    std::optional<QString> choisirDossier(QWidget* parent, const QString& invite,
                                          const QString& depart) override;
    bool ouvrirDocument(const QString& cible) override;
};

} // namespace brv
