#include "activation/rapport.hpp"

#include "common/enumeration.hpp"
#include "common/erreur.hpp"

#include <string_view>

namespace brv {
namespace {

std::string films(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " film garde un nom qui ne correspond pas à sa page :"
                                       : " films gardent un nom qui ne correspond pas à leur page :");
}

} // namespace

void NomsBornes::ajouter(const std::string& nom) {
    if (noms.size() < limite) noms.push_back(nom);
    ++nombre;
}

// Shares vus_ with manquant: a page already noted under either heading is skipped, so the first
// finding stands.
void CollecteRapport::nonRenomme(const std::string& fichier, std::string raison) {
    if (vus_.insert(fichier).second) rapport_.nonRenommes.push_back({fichier, std::move(raison)});
}

void CollecteRapport::manquant(const std::string& fichier) {
    if (vus_.insert(fichier).second) rapport_.manquants.push_back(fichier);
}

const char* const texteIncoherent =
    "le poste ne suit pas la configuration écrite : une autre écriture l'a modifié pendant celle-ci ; "
    "vérifiez-le (configurateur --verifier) avant de l'écrire de nouveau";

std::string texteInjoignable(const RapportActivation& rapport) {
    const std::size_t n = rapport.nonFaits;
    std::string t = "poste injoignable";
    if (!rapport.raisonInjoignable.empty()) t += " (" + rapport.raisonInjoignable + ")";
    if (n == 0)
        return t +
               " : l'écriture n'a pas pu être relue, « configurateur --verifier » dira où en est le poste";
    return t + " : " + std::to_string(n) +
           (n == 1 ? " film n'a pas été mis en conformité, « configurateur --reparer » le terminera"
                   : " films n'ont pas été mis en conformité, « configurateur --reparer » les terminera");
}

std::string texteRapport(const RapportActivation& rapport, std::size_t premiers) {
    std::string avis;
    for (const auto& a : rapport.avis)
        avis += (avis.empty() ? "" : "\n") + phraseAvecPoint(a);
    if (rapport.injoignable || rapport.incoherent) {
        std::string texte =
            "La configuration est enregistrée, mais l'installation ne la suit pas entièrement : ";
        texte += rapport.injoignable ? texteInjoignable(rapport) : std::string(texteIncoherent);
        texte += ".";
        return avis.empty() ? texte : avis + "\n\n" + texte;
    }
    if (rapport.nonRenommes.empty()) return avis;
    std::string texte = avis.empty() ? "" : avis + "\n\n";
    texte += "La configuration est enregistrée, mais l'installation ne la suit pas entièrement.";
    texte += "\n\n" + films(rapport.nonRenommes.size());
    texte += "\n  " + enumererBorne(
                          rapport.nonRenommes,
                          [](const FilmNonRenomme& f) { return f.fichier + " : " + f.raison; }, "\n  ",
                          premiers, "\n  ");
    texte += "\n\nLa prochaine mise à jour des pages essaiera de nouveau.";
    return texte;
}

SansFilm regrouperSansFilm(const std::vector<std::string>& manquants, const Catalogues& cats) {
    SansFilm s;
    const std::unordered_set<std::string_view> absents(manquants.begin(), manquants.end());
    std::unordered_set<std::string_view> duPack;
    bool packEntier = cats.packHydrau;
    for (const auto& ch : cats.hydrau.chapitres)
        for (const auto& p : ch.pages) {
            duPack.insert(p.fichier);
            packEntier = packEntier && absents.contains(p.fichier);
        }
    // A pack that lists no pages would leave packEntier true, hence the second test. One pack page
    // with a movie is enough to list all the missing pages singly.
    if (!packEntier || duPack.empty()) {
        s.pages = manquants;
        return s;
    }
    // Counts distinct fichiers, since duPack is a set.
    s.pagesPack = duPack.size();
    for (const auto& m : manquants)
        if (!duPack.contains(m)) s.pages.push_back(m);
    return s;
}

std::string phrasePagesSansFilm(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " page n'a de film sous aucun des deux noms (.swf, .swx)"
                                       : " pages n'ont de film sous aucun des deux noms (.swf, .swx)");
}

std::string phrasePackNonInstalle(std::size_t pages) {
    return "pack hydraulique non installé (" + std::to_string(pages) + (pages == 1 ? " page)" : " pages)");
}

std::string texteFilmsManquants(const SansFilm& sansFilm) {
    const std::string ici = " sur cette installation.";
    const std::string pack = sansFilm.pagesPack > 0 ? phrasePackNonInstalle(sansFilm.pagesPack) : "";
    // The pack phrase starts with a small "p"; alone it opens the sentence, so that letter is
    // replaced by a capital.
    if (sansFilm.pages.empty()) return pack.empty() ? pack : "P" + pack.substr(1) + ici;
    const std::string pages = phrasePagesSansFilm(sansFilm.pages.size());
    // Both facts in the status line's width: the place goes without saying.
    return pack.empty() ? pages + ici : pages + " ; " + pack + ".";
}

} // namespace brv
