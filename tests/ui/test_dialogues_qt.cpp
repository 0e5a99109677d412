// The program's own message boxes and file dialogs, driven as the user would drive them.
#include "ui/dialogues_qt.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brv;

namespace {

// Acts on the first modal window the code under test opens. Any modal window that follows (a
// warning raised by the dialog itself) is recorded and closed, then the first one is cancelled,
// so that a test never hangs on a box it did not expect.
class Utilisateur {
public:
    explicit Utilisateur(std::function<void(QWidget*)> action) : action_(std::move(action)) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] { regarder(); });
        minuterie_.start(20);
    }
    QStringList imprevus;

private:
    void regarder() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!premier_) {
            premier_ = modal;
            action_(modal);
            return;
        }
        if (modal != premier_) {
            auto* boite = qobject_cast<QMessageBox*>(modal);
            imprevus << (boite ? boite->text() : modal->windowTitle());
        } else if (imprevus.isEmpty() && ++attente_ < 50) {
            return; // the action may still be on its way
        } else if (imprevus.isEmpty()) {
            imprevus << QStringLiteral("la fenêtre est restée ouverte");
        }
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    }

    std::function<void(QWidget*)> action_;
    QTimer minuterie_;
    QWidget* premier_ = nullptr;
    int attente_ = 0;
};

TEST(DialoguesQt, QuestionOffersOuiByDefaultAndEscapeAnswersNon) {
    DialoguesQt dialogues;
    QString titre, texte, defaut;
    QStringList boutons;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    Utilisateur utilisateur([&](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(boite, nullptr);
        titre = boite->windowTitle();
        texte = boite->text();
        icone = boite->icon();
        for (QAbstractButton* b : boite->buttons())
            boutons << b->text();
        defaut = boite->defaultButton() ? boite->defaultButton()->text() : QString();
        QTest::keyClick(boite, Qt::Key_Escape);
    });
    EXPECT_EQ(
        dialogues.message(nullptr, "Avertissement", "Question ?", Icone::Avertissement, Boutons::OuiNon),
        Reponse::Non);
    EXPECT_EQ(titre, "Avertissement");
    EXPECT_EQ(texte, "Question ?");
    EXPECT_EQ(icone, QMessageBox::Warning);
    boutons.sort();
    EXPECT_EQ(boutons, QStringList({"Non", "Oui"}));
    EXPECT_EQ(defaut, "Oui");
    EXPECT_TRUE(utilisateur.imprevus.isEmpty()) << utilisateur.imprevus.join(" | ").toStdString();
}

// The open dialog takes a typed name of a file that does not exist: the command then says the
// file cannot be opened, or leaves a favourite unassigned.
TEST(DialoguesQt, OpenDialogTakesATypedNameOfAMissingFile) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    DialoguesQt dialogues;
    QStringList filtres;
    QString depart;
    Utilisateur utilisateur([&](QWidget* w) {
        auto* boite = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(boite, nullptr);
        filtres = boite->nameFilters();
        depart = boite->directory().absolutePath();
        // Typed by the user in the dialog's name field.
        auto* champ = boite->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(champ, nullptr);
        champ->clear();
        QTest::keyClicks(champ, QStringLiteral("absente.cfg"));
        // Queued, so that a warning the dialog raises is met by the next look.
        QMetaObject::invokeMethod(boite, "accept", Qt::QueuedConnection);
    });
    const auto nom = dialogues.ouvrirFichier(nullptr, "Fichier cfg|*.cfg", dossier.path());
    EXPECT_TRUE(utilisateur.imprevus.isEmpty()) << utilisateur.imprevus.join(" | ").toStdString();
    ASSERT_TRUE(nom.has_value());
    EXPECT_EQ(*nom, QDir::toNativeSeparators(QDir(dossier.path()).absoluteFilePath("absente.cfg")));
    EXPECT_EQ(filtres, QStringList({"Fichier cfg (*.cfg)"}));
    EXPECT_EQ(depart, QDir(dossier.path()).absolutePath());
}

} // namespace
