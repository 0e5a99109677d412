#include "ui/tformsalle.hpp"

#include "ui/commande.hpp"
#include "ui/outils_fenetre.hpp"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace brv {
namespace {

// The order must match the header labels set in construire and the texts given to each row in
// remplirListe.
enum Colonne { ColNom, ColDossier, ColEtat };

} // namespace

// The widgets must exist before they are connected and before majBoutons reads them. The list
// stays empty until ouvrir() or a save fills it.
TFormSalle::TFormSalle(Session& session, Dialogues& dialogues, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), dialogues_(dialogues) {
    setObjectName(QStringLiteral("FormSalle"));
    setWindowTitle(QStringLiteral("Postes de la salle"));
    construire();
    connecterCommandes();
    majBoutons();
}

TFormSalle::~TFormSalle() {
    // The job tells this window what it does: stations under way run to their end, so that none
    // is left half-written, and no other starts.
    session_.salle().arreter();
    session_.salle().attendre();
}

void TFormSalle::construire() {
    resize(720, 520);
    auto bouton = [this](const char* nom, const QString& texte) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAccessibleName(texte);
        b->setAutoDefault(false);
        return b;
    };
    LabelPostes = new QLabel(QStringLiteral("Postes de la salle (cochez ceux à traiter) :"), this);
    LabelPostes->setObjectName(QStringLiteral("LabelPostes"));
    ListePostes = new QTreeWidget(this);
    ListePostes->setObjectName(QStringLiteral("ListePostes"));
    ListePostes->setAccessibleName(QStringLiteral("Postes de la salle"));
    ListePostes->setHeaderLabels(
        {QStringLiteral("Poste"), QStringLiteral("Dossier"), QStringLiteral("État")});
    ListePostes->setRootIsDecorated(false);
    ListePostes->header()->setStretchLastSection(true);
    ListePostes->setColumnWidth(ColNom, 160);
    ListePostes->setColumnWidth(ColDossier, 260);
    LabelPostes->setBuddy(ListePostes);

    ButtonAjouter = bouton("ButtonAjouter", QStringLiteral("Ajouter un poste..."));
    ButtonRetirer = bouton("ButtonRetirer", QStringLiteral("Retirer le poste"));
    ButtonAppliquer = bouton("ButtonAppliquer", QStringLiteral("Appliquer la configuration en cours"));
    ButtonArreter = bouton("ButtonArreter", QStringLiteral("Arrêter"));
    ButtonVerifier = bouton("ButtonVerifier", QStringLiteral("Vérifier l'installation"));
    ButtonReparer = bouton("ButtonReparer", QStringLiteral("Réparer"));
    ButtonCopier = bouton("ButtonCopier", QStringLiteral("Copier le résumé"));

    BarreProgression = new QProgressBar(this);
    BarreProgression->setObjectName(QStringLiteral("BarreProgression"));
    BarreProgression->setAccessibleName(QStringLiteral("Progression"));
    // Qt replaces %v by the value and %m by the maximum: after 2 of 5 stations the bar reads "2 /
    // 5 postes".
    BarreProgression->setFormat(QStringLiteral("%v / %m postes"));
    BarreProgression->setValue(0);

    LabelResume = new QLabel(QStringLiteral("Résumé :"), this);
    LabelResume->setObjectName(QStringLiteral("LabelResume"));
    MemoResume = new QPlainTextEdit(this);
    MemoResume->setObjectName(QStringLiteral("MemoResume"));
    MemoResume->setAccessibleName(QStringLiteral("Résumé"));
    MemoResume->setReadOnly(true);
    LabelResume->setBuddy(MemoResume);

    auto* haut = new QHBoxLayout;
    haut->addWidget(ButtonAjouter);
    haut->addWidget(ButtonRetirer);
    haut->addStretch();
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {ButtonAppliquer, ButtonArreter, ButtonVerifier, ButtonReparer})
        actions->addWidget(b);
    actions->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addWidget(LabelResume);
    bas->addStretch();
    bas->addWidget(ButtonCopier);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(LabelPostes);
    // Spare height is shared 3 to 2 between the list and the summary.
    tout->addWidget(ListePostes, 3);
    tout->addLayout(haut);
    tout->addLayout(actions);
    tout->addWidget(BarreProgression);
    tout->addLayout(bas);
    tout->addWidget(MemoResume, 2);
}

void TFormSalle::connecterCommandes() {
    const auto clic = &QPushButton::clicked;
    relierCommande(dialogues_, this, ButtonAjouter, clic, [this] { ButtonAjouterClick(); });
    relierCommande(dialogues_, this, ButtonRetirer, clic, [this] { ButtonRetirerClick(); });
    relierCommande(dialogues_, this, ButtonAppliquer, clic, [this] { ButtonAppliquerClick(); });
    relierCommande(dialogues_, this, ButtonArreter, clic, [this] { ButtonArreterClick(); });
    relierCommande(dialogues_, this, ButtonVerifier, clic, [this] { ButtonVerifierClick(); });
    relierCommande(dialogues_, this, ButtonReparer, clic, [this] { ButtonReparerClick(); });
    relierCommande(dialogues_, this, ButtonCopier, clic, [this] { ButtonCopierClick(); });
    // "Retirer le poste" depends on the current row, so moving to another row refreshes the
    // buttons.
    relierCommande(dialogues_, this, ListePostes, &QTreeWidget::currentItemChanged, [this] { majBoutons(); });
}

void TFormSalle::ouvrir(const QWidget* devant) {
    (void)montrer(devant);
}

bool TFormSalle::montrer(const QWidget* devant) {
    auto& salle = session_.salle();
    if (!salle.occupee()) {
        std::vector<std::string> remarques;
        if (const Resultat r = salle.charger(remarques); !r.reussi()) {
            afficherErreur(dialogues_, this, r.echec);
            return false;
        }
        remplirListe();
        // A damaged line is told once, not at every opening of the window.
        if (!remarques.empty() && remarques != remarquesVues_) {
            QStringList t;
            for (const auto& r : remarques)
                t << q(r);
            dialogues_.message(this, QStringLiteral("Avertissement"), t.join('\n'), Icone::Avertissement,
                               Boutons::Ok);
        }
        remarquesVues_ = std::move(remarques);
    }
    if (!isVisible()) centrer(*this, devant);
    show();
    raise();
    activateWindow();
    return true;
}

void TFormSalle::remplirListe() {
    std::map<std::string, bool> coches;
    for (int i = 0; i < ListePostes->topLevelItemCount(); ++i) {
        const auto* item = ListePostes->topLevelItem(i);
        coches[item->text(ColDossier).toStdString()] = item->checkState(ColNom) == Qt::Checked;
    }
    ListePostes->clear();
    const auto& postes = session_.salle().postes();
    for (const auto& p : postes) {
        auto* item = new QTreeWidgetItem(ListePostes, {q(p.nom), q(p.dossier), QString()});
        const auto it = coches.find(p.dossier);
        item->setCheckState(ColNom, it == coches.end() || it->second ? Qt::Checked : Qt::Unchecked);
    }
    remettreBarre(static_cast<int>(postes.size()));
    majBoutons();
}

std::vector<std::size_t> TFormSalle::cochees() const {
    std::vector<std::size_t> c;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(ListePostes->topLevelItemCount()),
                                         session_.salle().postes().size());
    for (std::size_t i = 0; i < n; ++i)
        if (ListePostes->topLevelItem(static_cast<int>(i))->checkState(ColNom) == Qt::Checked) c.push_back(i);
    return c;
}

void TFormSalle::majBoutons() {
    const auto& salle = session_.salle();
    const bool libre = !salle.occupee();
    // Applying, repairing and saving the stations file write: offered when the session may write.
    const bool ecriture = session_.autoriserEcriture().reussi();
    ButtonAjouter->setEnabled(libre && ecriture);
    ButtonRetirer->setEnabled(libre && ecriture && ListePostes->currentItem() != nullptr);
    ButtonAppliquer->setEnabled(libre && ecriture);
    ButtonVerifier->setEnabled(libre);
    ButtonReparer->setEnabled(libre && ecriture && !salle.aReparer().empty());
    ButtonArreter->setEnabled(!libre);
}

void TFormSalle::etatLigne(std::size_t poste, const QString& texte) {
    if (poste >= static_cast<std::size_t>(ListePostes->topLevelItemCount())) return; // the target
    ListePostes->topLevelItem(static_cast<int>(poste))->setText(ColEtat, texte);
}

SuiviTravailSalle TFormSalle::suivre() {
    const int travail = ++travail_;
    SuiviTravailSalle suivi;
    suivi.debut = [this, travail](const PosteTraite& p) {
        poster(travail, [this, l = p.poste] { etatLigne(l, QStringLiteral("En cours...")); });
    };
    suivi.fin = [this, travail](const PosteTraite& p, const std::string& etat) {
        poster(travail, [this, l = p.poste, t = q(etat)] {
            etatLigne(l, t);
            avancerBarre();
        });
    };
    suivi.termine = [this, travail](const std::string& resume,
                                    const std::vector<std::pair<PosteTraite, std::string>>& nonTraites) {
        poster(travail, [this, r = q(resume), nonTraites] {
            for (const auto& [p, etat] : nonTraites)
                etatLigne(p.poste, q(etat));
            terminer(r);
        });
    };
    return suivi;
}

void TFormSalle::poster(int travail, std::function<void()> f) {
    // Queued to this window: dropped by Qt if the window is gone by then. It runs on the window's
    // thread like a command, so a failure reaches the error box there.
    QMetaObject::invokeMethod(
        this,
        [this, travail, f = std::move(f)] {
            if (travail == travail_) proteger(dialogues_, this, f);
        },
        Qt::QueuedConnection);
}

// An empty range would make the bar look busy: with nothing to count it says so instead.
void TFormSalle::remettreBarre(int total) {
    BarreProgression->setRange(0, std::max(1, total));
    BarreProgression->setFormat(total > 0 ? QStringLiteral("%v / %m postes") : QStringLiteral("Aucun poste"));
    BarreProgression->setValue(0);
}

void TFormSalle::commencer(const Resultat& r) {
    if (!r.reussi()) {
        afficherErreur(dialogues_, this, r.echec);
        majBoutons();
        return;
    }
    const auto& traites = session_.salle().traites();
    for (const auto& p : traites)
        etatLigne(p.poste, QStringLiteral("En attente"));
    MemoResume->clear();
    remettreBarre(static_cast<int>(traites.size()));
    majBoutons();
}

void TFormSalle::avancerBarre() {
    // Runs on the window's thread through poster, so reading the value and adding one needs no
    // lock even when several stations end close together.
    BarreProgression->setValue(BarreProgression->value() + 1);
}

void TFormSalle::terminer(const QString& resume) {
    MemoResume->setPlainText(resume);
    majBoutons();
    emit travailTermine();
}

void TFormSalle::ButtonAjouterClick() {
    const auto dossier = dialogues_.choisirDossier(this, QStringLiteral("Choisir le dossier du poste :"),
                                                   q(session_.installation().texte()));
    if (!dossier) return;
    const std::string d = dossier->toStdString();
    auto& salle = session_.salle();
    if (const Resultat refus = salle.accepterDossier(d); !refus.reussi()) {
        dialogues_.message(this, QStringLiteral("Avertissement"), q(refus.echec), Icone::Avertissement,
                           Boutons::Ok);
        return;
    }
    const auto nom = dialogues_.saisie(this, QStringLiteral("Postes de la salle"),
                                       QStringLiteral("Nom du poste :"), QDir(*dossier).dirName(), 255);
    if (!nom || nom->trimmed().isEmpty()) return;
    if (const Resultat r = salle.ajouter(nom->toStdString(), d); !r.reussi())
        afficherErreur(dialogues_, this, r.echec);
    remplirListe();
}

void TFormSalle::ButtonRetirerClick() {
    const int ligne = ListePostes->indexOfTopLevelItem(ListePostes->currentItem());
    if (ligne < 0) return;
    if (const Resultat r = session_.salle().retirer(static_cast<std::size_t>(ligne)); !r.reussi())
        afficherErreur(dialogues_, this, r.echec);
    remplirListe();
}

void TFormSalle::ButtonAppliquerClick() {
    if (occupee()) return;
    const auto choisis = cochees();
    if (choisis.empty()) {
        dialogues_.message(this, QStringLiteral("Information"), QStringLiteral("Aucun poste n'est coché."),
                           Icone::Information, Boutons::Ok);
        return;
    }
    commencer(session_.salle().appliquer(choisis, suivre()));
}

void TFormSalle::ButtonArreterClick() {
    session_.salle().arreter();
    ButtonArreter->setEnabled(false);
}

void TFormSalle::ButtonVerifierClick() {
    if (occupee()) return;
    const auto choisis = cochees();
    if (choisis.empty()) {
        dialogues_.message(this, QStringLiteral("Information"), QStringLiteral("Aucun poste n'est coché."),
                           Icone::Information, Boutons::Ok);
        return;
    }
    commencer(session_.salle().verifier(choisis, suivre()));
}

void TFormSalle::verifierCible(const QWidget* devant) {
    if (!montrer(devant) || occupee()) return;
    commencer(session_.salle().verifierCible(suivre()));
}

void TFormSalle::ButtonReparerClick() {
    if (occupee() || session_.salle().aReparer().empty()) return;
    commencer(session_.salle().reparer(suivre()));
}

void TFormSalle::ButtonCopierClick() {
    QGuiApplication::clipboard()->setText(MemoResume->toPlainText());
}

} // namespace brv
