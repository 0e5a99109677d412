/*
 * Lists the stations of a room and applies a configuration to the ticked ones, or checks and
 * repairs them, on a worker thread. The button handlers gather the targets and call lancer, which
 * starts the job in travail_. The job leaves the widgets alone and sends each update through
 * poster, whose queued calls run on the window's thread; the last one calls terminer, which sets
 * fini_ and shows the summary. arret_ goes the other way and asks the job to stop. The rows of
 * ListePostes follow the order of postes_, so one row number serves for both.
 */
#include "ui/tformsalle.hpp"

#include "common/chemins.hpp"
#include "common/erreur.hpp"
#include "config/cible.hpp"
#include "salle/controle_salle.hpp"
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

// Gives the text of the state column. Only the first finding is told: with 2 movies not renamed
// and 3 pages without a movie, the row reads "Fait, 2 film(s) non renommé(s)".
QString etatCourt(const ResultatPoste& r) {
    switch (r.etat) {
    case ResultatPoste::Etat::Fait:
        if (!r.rapport.nonRenommes.empty())
            return QStringLiteral("Fait, %1 film(s) non renommé(s)").arg(r.rapport.nonRenommes.size());
        if (!r.rapport.manquants.empty())
            return QStringLiteral("Fait, %1 page(s) sans film").arg(r.rapport.manquants.size());
        return QStringLiteral("Fait");
    case ResultatPoste::Etat::Echec:
        return QStringLiteral("Échec : ") + q(r.message);
    case ResultatPoste::Etat::NonTraite:
        // Leaves the switch for the return below, which also covers a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("Non traité (arrêt demandé)");
}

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
    // Stations under way run to their end, so that none is left half-written; no other starts.
    arret_ = true;
    // Joined here, while the whole window still exists, because the job uses arret_, the session's
    // catalogues and poster.
    if (travail_.joinable()) travail_.join();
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
    // The list is not read again during a run: the job's targets hold row numbers, and a rebuilt
    // list could send a state to the wrong station.
    if (!occupee()) {
        auto liste = chargerPostes(nomFichierPostes);
        postes_ = std::move(liste.postes);
        remplirListe();
        // A damaged line is told once, not at every opening of the window.
        if (!liste.remarques.empty() && liste.remarques != remarquesVues_) {
            QStringList t;
            for (const auto& r : liste.remarques)
                t << q(r);
            dialogues_.message(this, QStringLiteral("Avertissement"), t.join('\n'), Icone::Avertissement,
                               Boutons::Ok);
        }
        // Stored even when empty, so a remark that goes away and later comes back is shown again.
        remarquesVues_ = std::move(liste.remarques);
    }
    if (!isVisible()) centrer(*this, devant);
    show();
    raise();
    activateWindow();
}

// Rebuilds the rows from postes_ and keeps the ticks. They are remembered by folder, since row
// numbers shift when a station is removed and two stations may share a name. The state column
// starts empty again.
void TFormSalle::remplirListe() {
    std::map<std::string, bool> coches;
    for (int i = 0; i < ListePostes->topLevelItemCount(); ++i) {
        const auto* item = ListePostes->topLevelItem(i);
        coches[item->text(ColDossier).toStdString()] = item->checkState(ColNom) == Qt::Checked;
    }
    ListePostes->clear();
    for (const auto& p : postes_) {
        // Giving the tree as parent appends the row and makes the tree its owner, so clear() above
        // deletes the old rows.
        auto* item = new QTreeWidgetItem(ListePostes, {q(p.nom), q(p.dossier), QString()});
        const auto it = coches.find(p.dossier);
        // A folder that was not in the list before starts ticked; a known one keeps its tick or
        // its absence.
        item->setCheckState(ColNom, it == coches.end() || it->second ? Qt::Checked : Qt::Unchecked);
    }
    remettreBarre(static_cast<int>(postes_.size()));
    majBoutons();
}

// The file is written first: if that throws, postes_ and the list still show what was there
// before. For this reason the callers change a copy and pass it here, leaving postes_ alone.
void TFormSalle::enregistrer(const std::vector<Poste>& postes) {
    enregistrerPostes(nomFichierPostes, postes);
    postes_ = postes;
    remplirListe();
}

// Returns the ticked stations in row order, each with its row number, so that results can find
// their way back. Names and folders come from postes_, not from the cells. The result is empty
// when nothing is ticked.
std::vector<TFormSalle::Cible> TFormSalle::cochees() const {
    std::vector<Cible> c;
    for (int i = 0; i < ListePostes->topLevelItemCount() && i < static_cast<int>(postes_.size()); ++i)
        if (ListePostes->topLevelItem(i)->checkState(ColNom) == Qt::Checked)
            c.push_back({postes_[i].nom, postes_[i].dossier, i});
    return c;
}

// Derives the buttons' state from occupee(), the session's write permission, the current row and
// aReparer_, so those must be up to date before the call.
void TFormSalle::majBoutons() {
    const bool libre = !occupee();
    // Applying and repairing write the catalogues' pages: offered when the session may write.
    const bool ecriture = !session_.lectureSeule();
    ButtonAjouter->setEnabled(libre);
    ButtonRetirer->setEnabled(libre && ListePostes->currentItem() != nullptr);
    ButtonAppliquer->setEnabled(libre && ecriture);
    ButtonVerifier->setEnabled(libre);
    ButtonReparer->setEnabled(libre && ecriture && !aReparer_.empty());
    ButtonArreter->setEnabled(!libre);
}

void TFormSalle::etatLigne(int ligne, const QString& texte) {
    // Row -1, the main window's target, has no item: topLevelItem returns null and the text is
    // dropped.
    if (auto* item = ListePostes->topLevelItem(ligne)) item->setText(ColEtat, texte);
}

// Lets the job reach the widgets: f is only queued here and runs later in the window's event loop.
// Queued calls run in the order they were posted, so a summary posted last appears after the row
// updates.
void TFormSalle::poster(std::function<void()> f) {
    // Queued to this window: dropped by Qt if the window is gone by then. It runs on the window's
    // thread like a command, so a failure reaches the error box there.
    QMetaObject::invokeMethod(
        this, [this, f = std::move(f)] { proteger(dialogues_, this, f); }, Qt::QueuedConnection);
}

// An empty range would make the bar look busy: with nothing to count it says so instead.
void TFormSalle::remettreBarre(int total) {
    BarreProgression->setRange(0, std::max(1, total));
    BarreProgression->setFormat(total > 0 ? QStringLiteral("%v / %m postes") : QStringLiteral("Aucun poste"));
    BarreProgression->setValue(0);
}

// Starts a job on the worker thread; `total` is the number of steps of the bar. Callers must first
// see occupee() false, because the join would otherwise freeze the window until the running job
// ended.
void TFormSalle::lancer(std::function<void()> travail, int total) {
    if (travail_.joinable()) travail_.join(); // the previous work has ended: fini_ was set
    arret_ = false;
    fini_ = false;
    // The findings of the last check no longer hold once a new run starts. A repair works on its
    // own copy of this list, so clearing it does not empty the run being started.
    aReparer_.clear();
    MemoResume->clear();
    remettreBarre(total);
    majBoutons();
    try {
        // The thread function is noexcept, so an exception that left it would end the program;
        // hence the handlers inside it.
        travail_ = std::jthread([this, travail = std::move(travail)]() noexcept {
            // Nothing that goes wrong in the room's work may end the program with the window open.
            try {
                travail();
            } catch (...) {
                try {
                    // The text is built here, while the exception is still being handled, and
                    // travels by value to the window's thread. terminer then ends the run as it
                    // does after a success.
                    poster([this, texte = q(texteEchecEnCours())] {
                        terminer(QStringLiteral("Échec : ") + texte);
                    });
                } catch (...) {
                }
            }
        });
    } catch (...) {
        // The system would not start the work: the window stays usable and says why.
        fini_ = true;
        majBoutons();
        throw Erreur(texteEchecEnCours());
    }
}

void TFormSalle::avancerBarre() {
    // Runs on the window's thread through poster, so reading the value and adding one needs no
    // lock even when several stations end close together.
    BarreProgression->setValue(BarreProgression->value() + 1);
}

// Ends every run, on the window's thread. fini_ comes first because majBoutons reads it through
// occupee(), and because a receiver of travailTermine must already find the window free.
void TFormSalle::terminer(const QString& resume) {
    fini_ = true;
    MemoResume->setPlainText(resume);
    majBoutons();
    emit travailTermine();
}

void TFormSalle::ButtonAjouterClick() {
    const auto dossier =
        dialogues_.choisirDossier(this, QStringLiteral("Choisir le dossier du poste :"), QDir::currentPath());
    if (!dossier) return;
    const std::string d = dossier->toStdString();
    for (const auto& p : postes_)
        if (p.dossier == d) {
            dialogues_.message(this, QStringLiteral("Avertissement"),
                               QStringLiteral("Ce dossier est déjà dans la liste : ") + *dossier,
                               Icone::Avertissement, Boutons::Ok);
            return;
        }
    // The folder's own name is proposed, so /salle/poste3 suggests "poste3". A blank answer counts
    // as a cancel; any other is stored as typed, outer spaces included.
    const auto nom = dialogues_.saisie(this, QStringLiteral("Postes de la salle"),
                                       QStringLiteral("Nom du poste :"), QDir(*dossier).dirName(), 255);
    if (!nom || nom->trimmed().isEmpty()) return;
    auto postes = postes_;
    postes.push_back({nom->toStdString(), d});
    enregistrer(postes);
}

void TFormSalle::ButtonRetirerClick() {
    const int ligne = ListePostes->indexOfTopLevelItem(ListePostes->currentItem());
    // With no current row indexOfTopLevelItem gives -1, and nothing is removed.
    if (ligne < 0 || ligne >= static_cast<int>(postes_.size())) return;
    auto postes = postes_;
    postes.erase(postes.begin() + ligne);
    enregistrer(postes);
}

void TFormSalle::ButtonAppliquerClick() {
    // Tested again here and not left to the button's state, since a second run would block in
    // lancer's join.
    if (occupee()) return;
    // A catalogue read in part would disable every page it lost on every station.
    if (const Resultat refus = session_.autoriserEcriture(); !refus.reussi()) throw Erreur(refus.echec);
    auto cibles = cochees();
    if (cibles.empty()) {
        dialogues_.message(this, QStringLiteral("Information"), QStringLiteral("Aucun poste n'est coché."),
                           Icone::Information, Boutons::Ok);
        return;
    }
    for (const auto& c : cibles)
        etatLigne(c.ligne, QStringLiteral("En attente"));
    // The configuration in effect when the user asked: the main window may change it meanwhile.
    lancer(
        [this, cibles, &cats = session_.catalogues(), configuration = session_.configuration()] {
            std::vector<std::string> dossiers, noms;
            for (const auto& c : cibles) {
                dossiers.push_back(c.dossier);
                noms.push_back(c.nom);
            }
            // The callbacks in suivi refer to `cibles` without copying it. That is the copy held
            // by this job, which lasts until the job returns.
            const auto suivi = suivreLignes<ResultatPoste>(cibles, &etatCourt);
            const auto resultats = appliquerAuxPostes(
                dossiers, cats, configuration, [] { return std::make_unique<SystemeFichiersReel>(); },
                nbFilsSalle, suivi);
            // resultats[i] belongs to cibles[i], not to row i: with rows 0 and 3 ticked,
            // resultats[1] goes to row 3. Only the stations left out by a stop are written here,
            // as they could otherwise stay at "En attente"; the others get their state through
            // suivi.
            poster([this, cibles, resultats, resume = q(resumeSalle(noms, resultats))] {
                for (std::size_t i = 0; i < cibles.size(); ++i)
                    if (resultats[i].etat == ResultatPoste::Etat::NonTraite)
                        etatLigne(cibles[i].ligne, etatCourt(resultats[i]));
                terminer(resume);
            });
        },
        static_cast<int>(cibles.size()));
}

void TFormSalle::ButtonArreterClick() {
    // Only a request, which the job reads through the pointer in suivi. occupee() stays true until
    // terminer has run.
    arret_ = true;
    ButtonArreter->setEnabled(false);
}

void TFormSalle::ButtonVerifierClick() {
    if (occupee()) return;
    auto cibles = cochees();
    if (cibles.empty()) {
        dialogues_.message(this, QStringLiteral("Information"), QStringLiteral("Aucun poste n'est coché."),
                           Icone::Information, Boutons::Ok);
        return;
    }
    verifier(std::move(cibles), false);
}

void TFormSalle::verifierCible(const QWidget* devant) {
    ouvrir(devant);
    // During a run the window is brought forward but no check is started.
    if (occupee()) return;
    std::string dossier = session_.cible();
    // One trailing separator is dropped. The empty test comes first because back() needs at least
    // one character.
    if (!dossier.empty() && dossier.back() == separateur) dossier.pop_back();
    verifier({{"Cible (" + session_.libelleCible() + ")", dossier, -1}}, false);
}

void TFormSalle::ButtonReparerClick() {
    if (occupee() || aReparer_.empty()) return;
    // A repair renames movies: not from catalogues read in part.
    if (const Resultat refus = session_.autoriserEcriture(); !refus.reussi()) throw Erreur(refus.echec);
    // Passed by value, which matters because lancer clears aReparer_ before the job starts.
    verifier(aReparer_, true);
}

// Shared by checking and repairing: `reparer` is handed to controlerPostes and changes nothing
// else here. Both kinds of run fill aReparer_ anew, so what a repair reports as still to be
// renamed can be tried again.
void TFormSalle::verifier(std::vector<Cible> cibles, bool reparer) {
    for (const auto& c : cibles)
        etatLigne(c.ligne, QStringLiteral("En attente"));
    lancer(
        [this, cibles, reparer, &cats = session_.catalogues()] {
            std::vector<std::string> dossiers;
            for (const auto& c : cibles)
                dossiers.push_back(c.dossier);
            const auto suivi =
                suivreLignes<ControlePoste>(cibles, [](const ControlePoste& c) { return q(c.court); });
            const auto resultats = controlerPostes(
                dossiers, cats, reparer, [] { return std::make_unique<SystemeFichiersReel>(); }, nbFilsSalle,
                suivi);
            QString resume;
            std::vector<Cible> aReparer;
            // Builds one summary line for each target, in the order of cibles, and collects those
            // with something to rename. A target the stop left out is listed as "non traité (arrêt
            // demandé)".
            for (std::size_t i = 0; i < cibles.size(); ++i) {
                resume += q(cibles[i].nom) + " : " +
                          (resultats[i].traite ? q(resultats[i].ligne)
                                               : QStringLiteral("non traité (arrêt demandé)")) +
                          "\n";
                if (resultats[i].aRenommer) aReparer.push_back(cibles[i]);
            }
            poster([this, resume, aReparer] {
                // Set before terminer, whose majBoutons enables "Réparer" only if this list has
                // entries. The assignment is made on the window's thread, where the handlers also
                // read the list.
                aReparer_ = aReparer;
                terminer(resume);
            });
        },
        static_cast<int>(cibles.size()));
}

void TFormSalle::ButtonCopierClick() {
    QGuiApplication::clipboard()->setText(MemoResume->toPlainText());
}

} // namespace brv
