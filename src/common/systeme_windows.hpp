#pragma once

// Shared by the Windows files of this folder and their tests only.
namespace brv {

// A Windows error (GetLastError) as the error number the rest of the program speaks, so that
// texteErreurES gives it its French text; a sharing violation is EBUSY.
int numeroDeWindows(unsigned long erreur);

} // namespace brv
