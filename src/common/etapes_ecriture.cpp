#include "common/etapes_ecriture.hpp"

#include <atomic>
#include <cerrno>

namespace brv {
namespace {

// -1: no step fails. Atomics, since the room writes to stations from worker threads.
std::atomic<int> etapeEnPanne{-1};
std::atomic<int> numeroDePanne{0};
std::atomic<const RenommageClient*> clientSimule{nullptr};

} // namespace

int executerEtape(EtapeEcriture etape, const std::function<int()>& appel) {
    if (etapeEnPanne.load() == static_cast<int>(etape)) {
        errno = numeroDePanne.load();
        return -1;
    }
    return appel();
}

PanneSimulee::PanneSimulee(EtapeEcriture etape, int numero) {
    // The number goes first, so a thread that sees the step armed also finds its number.
    numeroDePanne.store(numero);
    etapeEnPanne.store(static_cast<int>(etape));
}

PanneSimulee::~PanneSimulee() {
    etapeEnPanne.store(-1);
}

ClientSimule::ClientSimule(RenommageClient renommage) {
    clientSimule.store(new RenommageClient(std::move(renommage)));
}

ClientSimule::~ClientSimule() {
    delete clientSimule.exchange(nullptr);
}

int renommerEtape(const std::filesystem::path& de, const std::filesystem::path& vers,
                  const std::function<int()>& systeme) {
    const RenommageClient* client = clientSimule.load();
    if (executerEtape(EtapeEcriture::renommage, [&] {
            if (!client) return systeme();
            const int numero = (*client)(de, vers);
            if (numero != 0) errno = numero;
            return numero == 0 ? 0 : -1;
        }) == 0)
        return 0;
    return errno;
}

bool synchronisationNonOfferte(int numero) {
    return numero == EINVAL || numero == ENOTSUP || numero == EOPNOTSUPP || numero == ENOSYS;
}

int numeroCreationTemporaire(const std::filesystem::path& dossier, int numero) {
    std::error_code ec;
    return numero == ENOENT && !std::filesystem::is_directory(dossier, ec) ? ENOTDIR : numero;
}

} // namespace brv
