#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace brv {

enum class Icone { Information, Avertissement, Erreur };
enum class Boutons { Ok, OuiNon };
enum class Reponse { Ok, Oui, Non };

// Every modal exchange with the user goes through here: message boxes, the input box, the file
// and folder choosers and the desktop's "open". The program uses the Qt implementation; tests
// hand a scripted one that answers from a queue and records what it was asked to show.
class Dialogues {
public:
    virtual ~Dialogues() = default;

    // "Oui" is the default button and Escape answers "Non".
    virtual Reponse message(QWidget* parent, const QString& titre, const QString& texte, Icone icone,
                            Boutons boutons) = 0;
    // The input box: an edit box prefilled with `valeur`, at most `longueurMax` characters;
    // nothing when the user cancels.
    virtual std::optional<QString> saisie(QWidget* parent, const QString& titre, const QString& invite,
                                          const QString& valeur, int longueurMax) = 0;
    // `filtre` as "Fichier cfg|*.cfg"; nothing when the user cancels.
    virtual std::optional<QString> ouvrirFichier(QWidget* parent, const QString& filtre,
                                                 const QString& dossierInitial) = 0;
    virtual std::optional<QString> enregistrerFichier(QWidget* parent, const QString& filtre,
                                                      const QString& dossierInitial, const QString& nom) = 0;
    // The chosen folder without a trailing separator (a root keeps its own); nothing on cancel.
    virtual std::optional<QString> choisirDossier(QWidget* parent, const QString& invite,
                                                  const QString& depart) = 0;
    // Opens a document or web address in the desktop's application for it. False when the desktop
    // has no application for it (the caller tells the user).
    virtual bool ouvrirDocument(const QString& cible) = 0;
};

// The application title, caption of the general error box.
inline const QString titreApplication = QStringLiteral("Configurateur Brv");

// The general error box: the failure's text with a full stop, error icon, OK.
void afficherErreur(Dialogues& dialogues, QWidget* parent, const std::string& message);

// Runs an event handler so that no failure crosses the event loop: anything thrown is shown in
// the general error box. Returns false when the handler failed.
template <class F> bool proteger(Dialogues& dialogues, QWidget* parent, F&& gestionnaire) {
    try {
        gestionnaire();
        return true;
    } catch (const std::exception& e) {
        afficherErreur(dialogues, parent, e.what());
    } catch (...) {
        afficherErreur(dialogues, parent, "Erreur inattendue");
    }
    return false;
}

} // namespace brv
