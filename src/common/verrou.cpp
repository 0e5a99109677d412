#include "common/verrou.hpp"

#include "common/erreur.hpp"
#include "common/etapes_ecriture.hpp"
#include "common/verrou_systeme.hpp"

#include <cerrno>
#include <thread>

namespace brv {

VerrouInstallation::VerrouInstallation(const std::filesystem::path& dossier,
                                       std::chrono::milliseconds attente,
                                       const std::function<void()>& pendantAttente) {
    poignee_ = systeme::ouvrirVerrou(dossier.empty() ? std::filesystem::path(".") : dossier);
    if (poignee_ == -1) return;
    const auto limite = std::chrono::steady_clock::now() + attente;
    for (;;) {
        const auto poignee = poignee_;
        if (executerEtape(EtapeEcriture::verrou, [poignee] {
                const int numero = systeme::essayerVerrou(poignee);
                if (numero != 0) errno = numero;
                return numero == 0 ? 0 : -1;
            }) == 0)
            return;
        const int numero = errno;
        if (numero == EINTR) continue;
        if (numero != EWOULDBLOCK) {
            // No lock on this file system (some shares): the write goes on unguarded, as it always did.
            systeme::fermerVerrou(poignee_);
            poignee_ = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= limite) {
            systeme::fermerVerrou(poignee_);
            poignee_ = -1;
            throw ErreurOccupe(textePosteOccupe);
        }
        if (pendantAttente) pendantAttente();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

VerrouInstallation::~VerrouInstallation() {
    if (poignee_ != -1) systeme::fermerVerrou(poignee_);
}

} // namespace brv
