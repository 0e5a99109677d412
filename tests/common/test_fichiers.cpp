#include "common/chemins.hpp"
#include "common/dossier_installation.hpp"
#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/fichiers.hpp"
#include "common/identite.hpp"
#include "common/lignes.hpp"
#include "common/limite_silence.hpp"
#include "common/noms_installation.hpp"
#include "common/verrou.hpp"
#include "dossier_temp.hpp"
#include "message_test.hpp"
#include "plateforme_test.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

using namespace brv;
using brv::test::DossierTemp;
using brv::test::LectureSeule;
using brv::test::messageDe;

TEST(Fichiers, MissingFileAndFolderGiveFrenchTexts) {
    DossierTemp d;
    EXPECT_EQ(messageDe([&] { lireFichier(d.chemin() / "absent.ini"); }), "Fichier introuvable");
    EXPECT_EQ(messageDe([&] { LecteurLignes::ouvrir(d.texte() + "absent.ini"); }), "Fichier introuvable");
    EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "pas" / "ici.txt", "x"); }),
              "Chemin d'accès introuvable");
    EXPECT_EQ(messageDe([&] { lireFichier(d.chemin()); }), "Accès au fichier refusé");
    EXPECT_EQ(messageDe([&] { verifierLisible(d.chemin() / "absent.ini"); }), "Fichier introuvable");
}

TEST(Fichiers, ReplacementIsWholeAndKeepsThePermissions) {
    DossierTemp d;
    namespace fs = std::filesystem;
    const auto p = d.ecrire("f.txt", "ancien contenu plus long");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // As the platform keeps them: 0640 on POSIX, "not read-only" on Windows.
    const auto avant = fs::status(p).permissions();
    remplacerFichier(p, "neuf");
    EXPECT_EQ(d.lire("f.txt"), "neuf");
    EXPECT_EQ(fs::status(p).permissions(), avant);
    EXPECT_EQ(d.instantane(), "f.txt=neuf\n"); // no temporary file left behind
}

TEST(Fichiers, ReadOnlyFolderRefusesAndChangesNothing) {
    BRV_EXIGE_DROITS_DE_DOSSIER();
    DossierTemp d;
    d.ecrire("f.txt", "ancien");
    const auto avant = d.instantane();
    {
        LectureSeule ls(d.chemin());
        EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "f.txt", "neuf"); }),
                  "Accès au fichier refusé");
        EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "g.txt", "neuf"); }),
                  "Accès au fichier refusé");
    }
    EXPECT_EQ(d.instantane(), avant);
}

TEST(Chemins, BackslashesOfTheCatalogueBecomeSeparators) {
    EXPECT_EQ(cheminFichier("/cours/capteurs\\inductif.swf"),
              std::filesystem::path("/cours/capteurs/inductif.swf"));
    EXPECT_EQ(cheminFichier("/cours/é\\à.swx").filename().string(), "à.swx");
    // Only the fichier carries "\\" as a separator; in cheminCible it belongs to a folder's name,
    // except on Windows, where every "\\" separates.
    EXPECT_EQ(cheminFichier("/poste\\B/", "capteurs\\inductif.swf"),
              std::filesystem::path("/poste\\B/capteurs/inductif.swf"));
    EXPECT_EQ(cheminSimple("/poste\\B/configuration.bv4").filename().string(), "configuration.bv4");
    EXPECT_EQ(cheminSimple("/poste\\B/configuration.bv4").parent_path().filename().string(),
              separateur == '\\' ? "B" : "poste\\B");
}

TEST(Installation, AFolderAndThePathsOfItsFiles) {
    namespace fs = std::filesystem;
    const fs::path racine = fs::temp_directory_path() / "cours é";
    const std::string texte = texteDe(racine) + separateur;
    for (const fs::path& ecrit : {racine, racine / "", racine / "." / ""}) {
        const Installation inst(ecrit);
        EXPECT_EQ(inst.texte(), texte) << ecrit;
        EXPECT_EQ(inst.dossier(), racine);
    }
    const Installation inst(racine);
    EXPECT_EQ(inst.chemin("conf.ini"), texte + "conf.ini");
    EXPECT_EQ(inst.chemin("aide/configurateur.chm"), texte + "aide" + separateur + "configurateur.chm");
    // A path a file of the installation gives keeps its meaning of the installation's folder.
    EXPECT_EQ(inst.resoudre("atelier.cfg"), texte + "atelier.cfg");
    const std::string absolu = texteDe(fs::temp_directory_path() / "ailleurs.cfg");
    EXPECT_EQ(inst.resoudre(absolu), absolu);
    // A relative folder is taken from the folder the program was started in, once.
    EXPECT_EQ(Installation("relatif").dossier(), dossierDeDepart() / "relatif");
}

TEST(Chemins, AFichierStaysInsideTheCoursewareFolder) {
    for (const char* dedans : {"accueil", "capteurs\\inductif", "a..b", "..x\\y", "sous/dossier"})
        EXPECT_TRUE(fichierDansLeDossier(dedans)) << dedans;
    for (const char* dehors : {"", "..", "..\\..\\etc\\film", "capteurs\\..\\..\\x", "a/../../b", "\\racine",
                               "/racine", "C:\\film", "C:film"})
        EXPECT_FALSE(fichierDansLeDossier(dehors)) << dehors;
}

TEST(LecteurLignes, RefusesFilesAndLinesOverTheirBoundsByName) {
    DossierTemp d;
    // Sparse: the size alone must be refused, before anything is read.
    std::filesystem::resize_file(d.ecrire("grand.ini", ""), tailleMaxTexte + 1);
    d.ecrire("ligne.ini", "debut\r\n" + std::string(longueurMaxLigne + 1, 'x') + "\r\nfin\r\n");
    EXPECT_EQ(messageDe([&] { (void)LecteurLignes::ouvrir(d.texte() + "grand.ini"); }),
              "Le fichier « grand.ini » fait plus de 16 Mo : il n'est pas lu");
    auto l = LecteurLignes::ouvrir(d.texte() + "ligne.ini");
    EXPECT_EQ(l.lire(), "debut");
    EXPECT_EQ(messageDe([&] { l.lire(); }),
              "Le fichier « ligne.ini » a une ligne de plus de 64 Ko : il n'est pas lu");
}

TEST(LecteurLignes, RefusesANamedPipeWithoutWaiting) {
    DossierTemp d;
    // A pipe is not a file of ours; opening it must not wait for a writer.
    if (!test::creerTube(d.chemin() / "tube")) GTEST_SKIP() << test::sansTubes;
    EXPECT_EQ(messageDe([&] { (void)LecteurLignes::ouvrir(d.texte() + "tube"); }), "Accès au fichier refusé");
}

TEST(Fichiers, AWriteRemovesTheTemporariesThatKilledWritesOfTheSameFileLeft) {
    DossierTemp d;
    const std::vector<std::string> gardes{".a.txt.~brvAbC12", ".b.txt.~brvAbC123", "a.txt.~brvAbC123",
                                          ".a.txt.AbC123"};
    for (const auto& nom : gardes)
        d.ecrire(nom, "autre");
    d.ecrire(".a.txt.~brvAbC123", "abandonné");
    d.ecrire(".a.txt.~brv9zZ000", "abandonné");
    // Another writer is still writing this one: it holds it, so it stays.
    d.ecrire(".a.txt.~brvVivant", "en cours");
    {
        const test::EcritureEnCours vivant(d.chemin() / ".a.txt.~brvVivant");
        ASSERT_TRUE(vivant.tenue());
        remplacerFichier(d.chemin() / "a.txt", "neuf");
        EXPECT_EQ(d.lire(".a.txt.~brvVivant"), "en cours");
    }
    std::filesystem::remove(d.chemin() / ".a.txt.~brvVivant");
    EXPECT_EQ(d.lire("a.txt"), "neuf");
    EXPECT_FALSE(d.existe(".a.txt.~brvAbC123"));
    EXPECT_FALSE(d.existe(".a.txt.~brv9zZ000"));
    for (const auto& nom : gardes)
        EXPECT_EQ(d.lire(nom), "autre") << nom;
    std::size_t fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.chemin()))
        fichiers += e.is_regular_file();
    EXPECT_EQ(fichiers, gardes.size() + 1); // and the write's own temporary is gone too
}

// Each step a share may refuse, one at a time: what a refusal costs nothing (permissions, a sync
// the file system does not offer, syncing the folder) lets the write through; what could lose or
// tear the file fails it with its French text, the old file whole and no temporary left.
TEST(Fichiers, EachRefusedStepOfAWriteFailsItOnlyWhenTheFileCouldBeLost) {
    struct Cas {
        EtapeEcriture etape;
        int numero;
        const char* echec; // nullptr: the write goes through
    };
    const std::vector<Cas> cas{
        {EtapeEcriture::droits, EPERM, nullptr},
        {EtapeEcriture::droits, EOPNOTSUPP, nullptr},
        {EtapeEcriture::droits, EROFS, nullptr},
        {EtapeEcriture::synchronisation, EINVAL, nullptr},
        {EtapeEcriture::synchronisation, ENOSYS, nullptr},
        {EtapeEcriture::synchronisation, EIO, "Erreur de lecture ou d'écriture (disque ou réseau)"},
        {EtapeEcriture::synchronisation, ENOSPC, "Disque plein"},
        {EtapeEcriture::renommage, EACCES, "Accès au fichier refusé"},
        {EtapeEcriture::renommage, EXDEV, "Déplacement impossible d'un disque à un autre"},
        {EtapeEcriture::synchronisationDossier, EIO, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.etape)) + " / " + std::to_string(c.numero));
        DossierTemp d;
        d.ecrire("f.txt", "ancien contenu");
        {
            const PanneSimulee panne(c.etape, c.numero);
            EXPECT_EQ(messageDe([&] { remplacerFichier(d.chemin() / "f.txt", "neuf"); }),
                      c.echec ? c.echec : "(aucune erreur)");
        }
        EXPECT_EQ(d.instantane(), c.echec ? "f.txt=ancien contenu\n" : "f.txt=neuf\n");
    }
}

TEST(Verrou, AFileSystemWithoutLocksIsWrittenUnguardedAndAHeldLockMakesTheWriterWait) {
    DossierTemp d;
    {
        const PanneSimulee sansVerrous(EtapeEcriture::verrou, ENOLCK);
        const VerrouInstallation premier(d.chemin());
        const VerrouInstallation second(d.chemin(), std::chrono::milliseconds(0));
    }
    const VerrouInstallation premier(d.chemin());
    int attentes = 0;
    EXPECT_TRUE(messageDe([&] {
                    VerrouInstallation second(d.chemin(), std::chrono::milliseconds(100),
                                              [&] { ++attentes; });
                }).starts_with(textePosteOccupe));
    EXPECT_GT(attentes, 0); // the caller was told while it waited, so that a window repaints
    EXPECT_EQ(messageDe([&] { VerrouInstallation absent(d.chemin() / "absent"); }), "Dossier introuvable");
}

namespace {

// A rename to a free name, as every client carries it out.
int renommerLibre(const std::filesystem::path& de, const std::filesystem::path& vers) {
    std::error_code ec;
    std::filesystem::rename(de, vers, ec);
    return ec.value();
}

// How the clients of a share seen in schools carry out a rename over an existing file, for
// ClientSimule.
int supprimerPuisRenommer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    std::error_code ec;
    std::filesystem::remove(vers, ec);
    std::filesystem::rename(de, vers, ec);
    return ec.value();
}
// The link cut between the delete and the rename.
int coupeApresSuppression(const std::filesystem::path& de, const std::filesystem::path& vers) {
    if (!std::filesystem::exists(vers)) return renommerLibre(de, vers);
    std::error_code ec;
    std::filesystem::remove(vers, ec);
    return ENOTCONN;
}
// The server refuses the rename once the client has deleted the old file.
int refusApresSuppression(const std::filesystem::path& de, const std::filesystem::path& vers) {
    if (!std::filesystem::exists(vers)) return renommerLibre(de, vers);
    std::error_code ec;
    std::filesystem::remove(vers, ec);
    return EBUSY;
}
// Every rename refused, even to a new name, after deleting what was there.
int toutRefuse(const std::filesystem::path&, const std::filesystem::path& vers) {
    std::error_code ec;
    std::filesystem::remove(vers, ec);
    return EACCES;
}

} // namespace

// Every state a cut or a refusing client leaves holds the old file or the new one whole, and the
// next read finishes what was cut.
TEST(RemplacerFichier, AClientThatDeletesBeforeItRenamesNeverLosesBothCopies) {
    struct Cas {
        const char* nom;
        RenommageClient client;
        const char* echec; // the write's message, or null when it succeeds
        const char* apres; // the folder right after the write
        bool termine;      // terminerRemplacement then puts the new file in place
    };
    const std::string complet = ".f.txt.~brv-complet";
    const std::vector<Cas> cas{
        {"supprimer puis renommer", supprimerPuisRenommer, nullptr, "f.txt=neuf\n", false},
        {"coupure après la suppression", coupeApresSuppression, "", ".f.txt.~brv-complet=neuf\n", true},
        {"refus après la suppression", refusApresSuppression, "Fichier ouvert par un autre programme",
         ".f.txt.~brv-complet=neuf\n", true},
        {"tout renommage refusé", toutRefuse, "Accès au fichier refusé", "f.txt=ancien\n", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemp d;
        d.ecrire("f.txt", "ancien");
        {
            const ClientSimule client(c.client);
            const std::string message = messageDe([&] { remplacerFichier(d.chemin() / "f.txt", "neuf"); });
            if (c.echec && *c.echec)
                EXPECT_EQ(message, c.echec);
            else if (!c.echec)
                EXPECT_EQ(message, "(aucune erreur)");
            else
                EXPECT_NE(message, "(aucune erreur)");
        }
        EXPECT_EQ(d.instantane(), c.apres);
        EXPECT_EQ(terminerRemplacement(d.chemin() / "f.txt"), c.termine);
        EXPECT_EQ(d.instantane(), c.termine ? "f.txt=neuf\n" : c.apres);
        // The next write starts from whatever was left and ends whole.
        remplacerFichier(d.chemin() / "f.txt", "encore");
        EXPECT_EQ(d.instantane(), "f.txt=encore\n");
    }
}

TEST(RemplacerFichier, ACompleteCopyBesideAFileThatIsThereIsLeftOverAndGoes) {
    DossierTemp d;
    d.ecrire("f.txt", "ancien");
    d.ecrire(".f.txt.~brv-complet", "jamais mis en place");
    EXPECT_FALSE(terminerRemplacement(d.chemin() / "f.txt"));
    EXPECT_EQ(d.instantane(), "f.txt=ancien\n");
    // Nothing to finish, nothing to remove.
    EXPECT_FALSE(terminerRemplacement(d.chemin() / "f.txt"));
    EXPECT_FALSE(terminerRemplacement(d.chemin() / "absent.txt"));
    EXPECT_EQ(nomRemplacementComplet(d.chemin() / "f.txt"), d.chemin() / ".f.txt.~brv-complet");
}

namespace {

std::string detenteur(const std::string& hote, const char* plateforme, long long processus,
                      std::chrono::system_clock::time_point heure, const std::string& jeton = "j") {
    DetenteurVerrou d;
    d.hote = hote;
    d.utilisateur = "marie";
    d.programme = "Configurateur du Brenaval";
    d.plateforme = plateforme;
    d.processus = processus;
    d.jeton = jeton;
    d.heure = heure;
    return texteDetenteur(d);
}

} // namespace

// A lock file left by a writer that is gone is taken over and told; a live one makes the writer
// wait, then give up naming who holds it.
TEST(Verrou, AnAbandonedLockIsTakenOverAndALiveOneNamesItsHolder) {
    using namespace std::chrono;
    const auto maintenant = system_clock::now();
    const auto ancien = maintenant - ageVerrouAbandonne - minutes(1);
    // A process number no system hands out.
    const long long mort = 2147480000;
    const std::string ici = nomHote();
    struct Cas {
        const char* nom;
        std::string contenu;
        bool vieux; // the file's own time, for a lock whose text says nothing
        bool repris;
    };
    const std::vector<Cas> cas{
        {"autre machine, récent", detenteur("salle-prof", "Windows", mort, maintenant), false, false},
        {"autre machine, sans nouvelles", detenteur("salle-prof", "Windows", mort, ancien), false, true},
        {"cette machine, processus fini", detenteur(ici, nomPlateforme(), mort, maintenant), false, true},
        {"cette machine, autre plateforme", detenteur(ici, "Autre", mort, maintenant), false, false},
        {"ce processus, aucune écriture", detenteur(ici, nomPlateforme(), numeroProcessus(), maintenant),
         false, true},
        {"illisible, récent", "n'importe quoi", false, false},
        {"illisible, ancien", "n'importe quoi", true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemp d;
        const std::string ecrivain = std::string(nomFichierVerrou) + "/" + nomEcrivainVerrou;
        d.ecrire(ecrivain, c.contenu);
        if (c.vieux)
            std::filesystem::last_write_time(d.chemin() / ecrivain,
                                             std::filesystem::file_time_type::clock::now() - hours(1));
        if (c.repris) {
            const VerrouInstallation verrou(d.chemin(), milliseconds(0));
            EXPECT_TRUE(verrou.avis().starts_with("écriture interrompue reprise")) << verrou.avis();
            const auto tenu = lireDetenteur(d.lire(ecrivain));
            EXPECT_TRUE(tenu.lisible);
            EXPECT_EQ(tenu.processus, numeroProcessus());
        } else {
            const std::string message =
                messageDe([&] { VerrouInstallation verrou(d.chemin(), milliseconds(0)); });
            EXPECT_TRUE(message.starts_with(textePosteOccupe)) << message;
            if (c.contenu.starts_with("Configurateur")) {
                EXPECT_NE(message.find("utilisateur « marie »"), std::string::npos) << message;
            }
            EXPECT_EQ(d.lire(ecrivain), c.contenu);
        }
    }
    // Released, the lock file goes: the folder is as it was.
    DossierTemp d;
    { const VerrouInstallation verrou(d.chemin()); }
    EXPECT_EQ(d.instantane(), "");
}

// A call that does not come back within the limit gives the station up at once, and every later
// call too; the call itself ends on its own, owning what it uses.
TEST(LimiteSilence, ASilentCallGivesTheStationUpWithinItsLimit) {
    using namespace std::chrono;
    EXPECT_EQ(sousLimite([] { return 7; }), 7); // no limit: run here
    auto libere = std::make_shared<std::atomic<bool>>(false);
    auto fini = std::make_shared<std::atomic<bool>>(false);
    int attentes = 0;
    {
        const LimiteSilence limite(milliseconds(200), [&] { ++attentes; });
        EXPECT_EQ(sousLimite([] { return std::string("vite"); }), "vite");
        EXPECT_THROW(sousLimite([]() -> int { throw Erreur("refusé"); }), Erreur);
        const auto debut = steady_clock::now();
        const std::string message = messageDe([&] {
            sousLimite([libere, fini] {
                while (!*libere)
                    std::this_thread::sleep_for(milliseconds(5));
                *fini = true;
                return 0;
            });
        });
        const auto duree = steady_clock::now() - debut;
        EXPECT_EQ(message, texteSilence(milliseconds(200)));
        EXPECT_GE(duree, milliseconds(200));
        EXPECT_LT(duree, milliseconds(1500));
        EXPECT_GT(attentes, 0);
        // Given up: the next call is not even tried.
        bool appele = false;
        EXPECT_THROW(sousLimite([&appele] { return appele = true; }), ErreurInjoignable);
        EXPECT_FALSE(appele);
    }
    *libere = true;
    for (int i = 0; i < 200 && !*fini; ++i)
        std::this_thread::sleep_for(milliseconds(5));
    EXPECT_TRUE(*fini);
}
