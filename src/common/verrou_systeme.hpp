#pragma once

#include <cstdint>
#include <filesystem>

// The system's side of VerrouInstallation, one implementation per platform.
namespace brv::systeme {

// Opens what carries the lock of an installation folder; throws "Dossier introuvable" for a
// folder that is not there, otherwise the French I/O text. -1 when the folder takes no lock.
std::intptr_t ouvrirVerrou(const std::filesystem::path& dossier);
// Tries once: 0 when taken, EWOULDBLOCK while another writer holds it, another error number when
// the file system has no such lock.
int essayerVerrou(std::intptr_t poignee);
// Releases the lock with what carries it.
void fermerVerrou(std::intptr_t poignee);

} // namespace brv::systeme
