#include "activation/activation.hpp"

#include "common/chemins.hpp"
#include "common/fichiers.hpp"
#include "common/lignes.hpp"

#include <cstdio>

namespace brv {
namespace {

// Letter case as a share that ignores it sees it: ASCII and the Latin-1 letters.
std::string plierCasse(std::string s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto& c = s[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < s.size()) {
            auto& n = s[i + 1];
            const auto u = static_cast<unsigned char>(n);
            if (u >= 0x80 && u <= 0x9E && u != 0x97) n = static_cast<char>(u + 0x20);
            ++i;
        }
    }
    return s;
}

} // namespace

Renommeur::Dossier& Renommeur::dossier(const std::filesystem::path& chemin) {
    auto [it, nouveau] = dossiers_.try_emplace(chemin);
    if (!nouveau) return it->second;
    Dossier& d = it->second;
    auto noms = fs_.lister(chemin.empty() ? std::filesystem::path(".") : chemin);
    if (!noms) return d;
    d.lisible = true;
    d.ignoreCasse = fs_.ignoreCasse(chemin, *noms);
    for (auto& n : *noms)
        d.noms.insert(d.ignoreCasse ? plierCasse(std::move(n)) : std::move(n));
    return d;
}

void Renommeur::appliquerPage(const std::string& base, std::uint8_t active) {
    const auto chemin = cheminFichier(base);
    Dossier& d = dossier(chemin.parent_path());
    if (!d.lisible) return;
    const std::string nom = texteDe(chemin.filename());
    const std::string source = nom + (active ? ".swx" : ".swf");
    const std::string cible = nom + (active ? ".swf" : ".swx");
    auto cle = [&d](const std::string& n) { return d.ignoreCasse ? plierCasse(n) : n; };
    if (!d.noms.contains(cle(source)) || d.noms.contains(cle(cible))) return;
    if (fs_.renommer(cheminFichier(base + (active ? ".swx" : ".swf")),
                     cheminFichier(base + (active ? ".swf" : ".swx")))) {
        d.noms.erase(cle(source));
        d.noms.insert(cle(cible));
    }
}

bool chargerActivation(const std::string& chemin, Catalogues& cats, std::string& titreConfig) {
    cats.pourChaquePage([](page& p) { p.active = 1; });
    std::optional<LecteurLignes> lecteur;
    try {
        lecteur.emplace(LecteurLignes::ouvrir(chemin));
    } catch (const std::exception&) {
        return false;
    }
    titreConfig = lecteur->lire();
    // The body runs at least once, so a title-only file still compares one empty line.
    std::unordered_set<std::string> interdites;
    do {
        interdites.insert(lecteur->lire());
    } while (!lecteur->fin());
    cats.pourChaquePage([&](page& p) {
        if (interdites.contains(p.fichier)) p.active = 0;
    });
    return true;
}

void appliquerPages(const std::string& cheminCible, const Catalogues& cats, SystemeFichiers& fs,
                    const Progression& progression) {
    std::size_t total = 0;
    if (progression) cats.pourChaquePage([&](const page&) { ++total; });
    std::size_t fait = 0;
    Renommeur renommeur(fs);
    cats.pourChaquePage([&](const page& p) {
        renommeur.appliquerPage(cheminCible + p.fichier, p.active);
        if (progression) progression(++fait, total);
    });
}

void ecrireListeEtAppliquer(const std::string& chemin, const std::string& cheminCible, const Catalogues& cats,
                            const std::string& titre, bool listerActives, SystemeFichiers& fs,
                            const Progression& progression) {
    EcrivainLignes contenu;
    contenu.ligne(titre);
    cats.pourChaquePage([&](const page& p) {
        if ((p.active != 0) == listerActives) contenu.ligne(p.fichier);
    });
    remplacerFichier(cheminFichier(chemin), contenu.octets());
    appliquerPages(cheminCible, cats, fs, progression);
}

void ecrireActivation(const std::string& chemin, const std::string& cheminCible, const Catalogues& cats,
                      const std::string& titreConfig, SystemeFichiers& fs, const Progression& progression) {
    ecrireListeEtAppliquer(chemin, cheminCible, cats, titreConfig, false, fs, progression);
}

void ecrireActivation(const std::string& chemin, const std::string& cheminCible, const Catalogues& cats,
                      const std::string& titreConfig, const Progression& progression) {
    SystemeFichiersReel fs;
    ecrireActivation(chemin, cheminCible, cats, titreConfig, fs, progression);
}

} // namespace brv
