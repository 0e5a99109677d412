#include "activation/rapport.hpp"

namespace brv {
namespace {

template <class T, class F>
void enumerer(std::string& texte, const std::vector<T>& liste, std::size_t premiers, F&& ligne) {
    for (std::size_t i = 0; i < liste.size() && i < premiers; ++i)
        texte += "\n  " + ligne(liste[i]);
    if (liste.size() > premiers) {
        const auto reste = liste.size() - premiers;
        texte += "\n  et " + std::to_string(reste) + (reste == 1 ? " autre" : " autres");
    }
}

std::string films(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " film garde un nom qui ne correspond pas à sa page :"
                                       : " films gardent un nom qui ne correspond pas à leur page :");
}

} // namespace

void CollecteRapport::nonRenomme(const std::string& fichier, std::string raison) {
    if (vus_.insert(fichier).second) rapport_.nonRenommes.push_back({fichier, std::move(raison)});
}

void CollecteRapport::manquant(const std::string& fichier) {
    if (vus_.insert(fichier).second) rapport_.manquants.push_back(fichier);
}

std::string texteRapport(const RapportActivation& rapport, std::size_t premiers) {
    if (rapport.nonRenommes.empty()) return {};
    std::string texte = "La configuration est enregistrée, mais l'installation ne la suit pas entièrement.";
    texte += "\n\n" + films(rapport.nonRenommes.size());
    enumerer(texte, rapport.nonRenommes, premiers,
             [](const FilmNonRenomme& f) { return f.fichier + " : " + f.raison; });
    texte += "\n\nLa prochaine mise à jour des pages essaiera de nouveau.";
    return texte;
}

std::string texteFilmsManquants(std::size_t n) {
    if (n == 0) return {};
    return std::to_string(n) +
           (n == 1 ? " page n'a de film sous aucun des deux noms (.swf, .swx) sur cette installation."
                   : " pages n'ont de film sous aucun des deux noms (.swf, .swx) sur cette installation.");
}

} // namespace brv
