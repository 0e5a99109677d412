// What the Windows build makes of the system's own error codes, a share's above all.
#include "common/fichiers.hpp"
#include "common/systeme_windows.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <string>

using namespace brv;

// Each code a share, a network drive or a disk gives has a French text, never the fallback with
// its number, and the network's own say the link is lost; the codes other routines test for keep
// their numbers.
TEST(NumeroDeWindows, EachCodeOfAShareOrADiskHasAFrenchText) {
    const struct {
        unsigned long code;
        const char* nom;
        bool liaison;
    } cas[] = {
        {ERROR_NETNAME_DELETED, "ERROR_NETNAME_DELETED", true},
        {ERROR_UNEXP_NET_ERR, "ERROR_UNEXP_NET_ERR", true},
        {ERROR_NETWORK_UNREACHABLE, "ERROR_NETWORK_UNREACHABLE", true},
        {ERROR_HOST_UNREACHABLE, "ERROR_HOST_UNREACHABLE", true},
        {ERROR_PROTOCOL_UNREACHABLE, "ERROR_PROTOCOL_UNREACHABLE", true},
        {ERROR_PORT_UNREACHABLE, "ERROR_PORT_UNREACHABLE", true},
        {ERROR_CONNECTION_ABORTED, "ERROR_CONNECTION_ABORTED", true},
        {ERROR_CONNECTION_REFUSED, "ERROR_CONNECTION_REFUSED", true},
        {ERROR_CONNECTION_INVALID, "ERROR_CONNECTION_INVALID", true},
        {ERROR_GRACEFUL_DISCONNECT, "ERROR_GRACEFUL_DISCONNECT", true},
        {ERROR_VC_DISCONNECTED, "ERROR_VC_DISCONNECTED", true},
        {ERROR_SEM_TIMEOUT, "ERROR_SEM_TIMEOUT", true},
        {ERROR_REM_NOT_LIST, "ERROR_REM_NOT_LIST", true},
        {ERROR_DEV_NOT_EXIST, "ERROR_DEV_NOT_EXIST", true},
        {ERROR_NOT_CONNECTED, "ERROR_NOT_CONNECTED", true},
        {ERROR_NO_NET_OR_BAD_PATH, "ERROR_NO_NET_OR_BAD_PATH", true},
        {ERROR_BAD_NETPATH, "ERROR_BAD_NETPATH", true},
        {ERROR_BAD_NET_RESP, "ERROR_BAD_NET_RESP", false},
        {ERROR_BAD_NET_NAME, "ERROR_BAD_NET_NAME", false},
        {ERROR_NETWORK_BUSY, "ERROR_NETWORK_BUSY", false},
        {ERROR_NOT_READY, "ERROR_NOT_READY", false},
        {ERROR_GEN_FAILURE, "ERROR_GEN_FAILURE", false},
        {ERROR_IO_DEVICE, "ERROR_IO_DEVICE", false},
        {ERROR_CRC, "ERROR_CRC", false},
        {ERROR_INVALID_NAME, "ERROR_INVALID_NAME", false},
        {ERROR_DIR_NOT_EMPTY, "ERROR_DIR_NOT_EMPTY", false},
        {ERROR_NOT_SAME_DEVICE, "ERROR_NOT_SAME_DEVICE", false},
        {ERROR_CANT_RESOLVE_FILENAME, "ERROR_CANT_RESOLVE_FILENAME", false},
        {ERROR_OPERATION_ABORTED, "ERROR_OPERATION_ABORTED", false},
        {ERROR_DELETE_PENDING, "ERROR_DELETE_PENDING", false},
        {ERROR_NOT_ENOUGH_MEMORY, "ERROR_NOT_ENOUGH_MEMORY", false},
        {ERROR_OUTOFMEMORY, "ERROR_OUTOFMEMORY", false},
        {ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION", false},
        {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND", false},
        {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const int numero = numeroDeWindows(c.code);
        const std::string texte = texteErreurES(numero);
        EXPECT_FALSE(texte.starts_with("Erreur d'entrée/sortie")) << texte;
        EXPECT_EQ(erreurDeLiaison(numero), c.liaison) << texte;
    }
    EXPECT_EQ(texteErreurES(numeroDeWindows(ERROR_INVALID_NAME)), "Nom de fichier ou de dossier incorrect");
    EXPECT_EQ(numeroDeWindows(ERROR_SHARING_VIOLATION), EBUSY);
    EXPECT_EQ(numeroDeWindows(ERROR_FILE_NOT_FOUND), ENOENT);
    EXPECT_EQ(numeroDeWindows(ERROR_PATH_NOT_FOUND), ENOENT);
}
