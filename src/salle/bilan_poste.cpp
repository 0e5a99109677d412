#include "salle/bilan_poste.hpp"

#include "common/chemins.hpp"
#include "common/dossier_installation.hpp"
#include "common/enumeration.hpp"

#include <filesystem>
#include <system_error>

namespace brv {
namespace {

// Adds a list to a count, keeping the first names up to the bound.
void ajouter(NomsBornes& noms, const std::vector<std::string>& liste, std::size_t enPlus = 0) {
    for (const auto& n : liste)
        noms.ajouter(n);
    noms.nombre += enPlus;
}

EtatBilan etatEchec(CauseEchec cause) {
    switch (cause) {
    case CauseEchec::injoignable:
        return EtatBilan::injoignable;
    case CauseEchec::occupe:
        return EtatBilan::occupee;
    case CauseEchec::autre:
        break;
    }
    return EtatBilan::echec;
}

} // namespace

std::string_view motEtat(EtatBilan etat) {
    switch (etat) {
    case EtatBilan::appliquee:
        return "appliquee";
    case EtatBilan::inchangee:
        return "inchangee";
    case EtatBilan::partielle:
        return "partielle";
    case EtatBilan::conforme:
        return "conforme";
    case EtatBilan::desaccords:
        return "desaccords";
    case EtatBilan::injoignable:
        return "injoignable";
    case EtatBilan::occupee:
        return "occupee";
    case EtatBilan::echec:
        break;
    }
    return "echec";
}

const std::vector<EtatBilan>& etatsApplication() {
    static const std::vector<EtatBilan> etats{EtatBilan::appliquee, EtatBilan::inchangee,
                                              EtatBilan::partielle, EtatBilan::injoignable,
                                              EtatBilan::occupee,   EtatBilan::echec};
    return etats;
}

const std::vector<EtatBilan>& etatsControle() {
    static const std::vector<EtatBilan> etats{EtatBilan::conforme, EtatBilan::desaccords,
                                              EtatBilan::injoignable, EtatBilan::occupee, EtatBilan::echec};
    return etats;
}

BilanPoste bilanApplication(const std::string& poste, const std::string& dossier,
                            const ResultatPoste& resultat) {
    BilanPoste b;
    b.poste = poste;
    b.dossier = texteDe(dossierAbsolu(cheminSimple(dossier)));
    b.message = texteResultatPoste(resultat);
    switch (resultat.etat) {
    case ResultatPoste::Etat::Fait: {
        const auto& rapport = resultat.rapport;
        // With a simulation, what the write would do.
        b.activationModifiee = rapport.activationModifiee;
        b.renommes = rapport.renommes;
        b.desaccords = rapport.nonRenommes.size() + rapport.nonFaits;
        b.etat = !rapport.suivi()       ? EtatBilan::partielle
                 : resultat.inchangee() ? EtatBilan::inchangee
                                        : EtatBilan::appliquee;
        ajouter(b.remarques, rapport.manquants);
        break;
    }
    case ResultatPoste::Etat::Echec:
        b.etat = etatEchec(resultat.cause);
        break;
    case ResultatPoste::Etat::NonTraite:
        b.etat = EtatBilan::echec;
        break;
    }
    return b;
}

BilanPoste bilanControle(const std::string& poste, const std::string& dossier,
                         const ControlePoste& controle) {
    BilanPoste b;
    b.poste = poste;
    b.dossier = texteDe(dossierAbsolu(cheminSimple(dossier)));
    b.message = controle.traite ? controle.ligne : std::string("non traité (arrêt demandé)");
    b.renommes = controle.renommes;
    if (!controle.verifie) {
        b.etat = controle.traite ? etatEchec(controle.cause) : EtatBilan::echec;
        return b;
    }
    b.desaccords = controle.desaccords;
    b.etat = b.desaccords > 0 ? EtatBilan::desaccords : EtatBilan::conforme;
    const Remarques& r = controle.remarques;
    ajouter(b.remarques, r.sansFilm.pages, r.sansFilm.pagesPack);
    ajouter(b.remarques, r.filmsSansPage);
    ajouter(b.remarques, r.lignesInconnues);
    return b;
}

int codeSortie(const std::vector<BilanPoste>& bilans) {
    int code = sortieReussie;
    for (const auto& b : bilans) {
        switch (b.etat) {
        case EtatBilan::partielle:
        case EtatBilan::desaccords:
        case EtatBilan::echec:
            return sortiePartielle;
        case EtatBilan::injoignable:
        case EtatBilan::occupee:
            code = sortieInjoignable;
            break;
        case EtatBilan::appliquee:
        case EtatBilan::inchangee:
        case EtatBilan::conforme:
            break;
        }
    }
    return code;
}

} // namespace brv
