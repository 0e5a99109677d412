// The French texts of the system's error numbers, and which of them say a share's link is lost.
#include "common/fichiers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using namespace brv;

namespace {

struct Numero {
    int numero;
    const char* nom;
    const char* sens; // numbers of one sense share a text, and only they
};

// What a share (SMB through FUSE or Windows), a FUSE mount or a disk can give.
std::vector<Numero> numerosDesPartages() {
    std::vector<Numero> n{
        {ENOENT, "ENOENT", "absent"},
        {ENOTDIR, "ENOTDIR", "chemin"},
        {EACCES, "EACCES", "refus"},
        {EPERM, "EPERM", "refus"},
        {EROFS, "EROFS", "refus"},
        {EBUSY, "EBUSY", "occupé"},
        {ENOSPC, "ENOSPC", "plein"},
        {ENAMETOOLONG, "ENAMETOOLONG", "long"},
        {EMFILE, "EMFILE", "ouverts"},
        {EIO, "EIO", "es"},
        {ENOTCONN, "ENOTCONN", "perdue"},
        {ECONNABORTED, "ECONNABORTED", "interrompue"},
        {ECONNRESET, "ECONNRESET", "coupée"},
        {ECONNREFUSED, "ECONNREFUSED", "connexion refusée"},
        {EHOSTUNREACH, "EHOSTUNREACH", "injoignable"},
        {ENETDOWN, "ENETDOWN", "réseau hors service"},
        {ENETUNREACH, "ENETUNREACH", "réseau injoignable"},
        {ENETRESET, "ENETRESET", "réseau coupé"},
        {ETIMEDOUT, "ETIMEDOUT", "délai"},
        {EEXIST, "EEXIST", "existe"},
        {EXDEV, "EXDEV", "disques"},
        {ENOTEMPTY, "ENOTEMPTY", "non vide"},
        {EAGAIN, "EAGAIN", "réessayer"},
        {EWOULDBLOCK, "EWOULDBLOCK", "réessayer"},
        {EINTR, "EINTR", "opération interrompue"},
        {EINVAL, "EINVAL", "refusée"},
        {numeroNomIncorrect, "numeroNomIncorrect", "nom"},
        {ENOTSUP, "ENOTSUP", "non offert"},
        {EOPNOTSUPP, "EOPNOTSUPP", "non offert"},
        {ENOSYS, "ENOSYS", "non offert"},
        {ENXIO, "ENXIO", "non disponible"},
        {ENODEV, "ENODEV", "périphérique"},
        {ELOOP, "ELOOP", "boucle"},
        {EFBIG, "EFBIG", "gros"},
        {EBADF, "EBADF", "descripteur"},
        {ENOMEM, "ENOMEM", "mémoire"},
        {EMLINK, "EMLINK", "liens"},
        {EILSEQ, "EILSEQ", "caractère"},
        {ECANCELED, "ECANCELED", "annulée"},
        {EDEADLK, "EDEADLK", "blocage"},
        {EDEADLOCK, "EDEADLOCK", "blocage"},
        {ENOLCK, "ENOLCK", "verrous"},
        {ENOBUFS, "ENOBUFS", "ressources"},
    };
#ifdef EHOSTDOWN
    n.push_back({EHOSTDOWN, "EHOSTDOWN", "éteint"});
#endif
#ifdef ESHUTDOWN
    n.push_back({ESHUTDOWN, "ESHUTDOWN", "fermée"});
#endif
#ifdef ESTALE
    n.push_back({ESTALE, "ESTALE", "périmé"});
#endif
#ifdef EDQUOT
    n.push_back({EDQUOT, "EDQUOT", "plein"});
#endif
    return n;
}

} // namespace

// Each has a French text of its own, never the fallback with a number, shaped as a message the
// error box ends with a full stop; two numbers share a text exactly when they mean one thing.
TEST(TexteErreurES, EveryErrorOfAShareOrADiskHasItsOwnFrenchText) {
    const auto numeros = numerosDesPartages();
    for (const auto& n : numeros) {
        SCOPED_TRACE(n.nom);
        const std::string texte = texteErreurES(n.numero);
        EXPECT_FALSE(texte.starts_with("Erreur d'entrée/sortie")) << texte;
        EXPECT_EQ(texte.find(std::to_string(n.numero)), std::string::npos) << texte;
        ASSERT_GE(texte.size(), 2u);
        EXPECT_TRUE(texte[0] >= 'A' && texte[0] <= 'Z') << texte;
        EXPECT_NE(texte.back(), '.') << texte;
    }
    for (std::size_t i = 0; i < numeros.size(); ++i)
        for (std::size_t j = i + 1; j < numeros.size(); ++j) {
            const auto& a = numeros[i];
            const auto& b = numeros[j];
            if (a.numero == b.numero) continue; // two names of one number on this platform
            EXPECT_EQ(texteErreurES(a.numero) == texteErreurES(b.numero), std::string(a.sens) == b.sens)
                << a.nom << " / " << b.nom << " : « " << texteErreurES(a.numero) << " », « "
                << texteErreurES(b.numero) << " »";
        }
    // A number no system gives still reaches the user in French, with the number to look up.
    EXPECT_NE(texteErreurES(98765).find("98765"), std::string::npos);
}

// Only the failures of the link itself: a missing file, an I/O error or a refusal says nothing
// of whether the share is still there, and the folder is looked at for those.
TEST(TexteErreurES, OnlyTheLinkErrorsSayTheShareIsLost) {
    std::vector<int> liaison{ENOTCONN, ECONNABORTED, ECONNRESET, ECONNREFUSED, EHOSTUNREACH,
                             ENETDOWN, ENETUNREACH,  ENETRESET,  ETIMEDOUT};
#ifdef EHOSTDOWN
    liaison.push_back(EHOSTDOWN);
#endif
#ifdef ESHUTDOWN
    liaison.push_back(ESHUTDOWN);
#endif
#ifdef ESTALE
    liaison.push_back(ESTALE);
#endif
    for (const int n : liaison)
        EXPECT_TRUE(erreurDeLiaison(n)) << n << " " << texteErreurES(n);
    std::size_t autres = 0;
    for (const auto& n : numerosDesPartages()) {
        if (std::find(liaison.begin(), liaison.end(), n.numero) != liaison.end()) continue;
        EXPECT_FALSE(erreurDeLiaison(n.numero)) << n.nom;
        ++autres;
    }
    EXPECT_GT(autres, 20u); // EIO, ENOENT, EACCES, EBUSY... were all looked at
    EXPECT_FALSE(erreurDeLiaison(0));
    EXPECT_FALSE(erreurDeLiaison(98765));
}
