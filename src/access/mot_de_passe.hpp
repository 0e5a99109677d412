#pragma once

#include "common/noms_installation.hpp"

#include <string>

namespace brv {

// The line that switches the gate off.
inline const std::string gateDesactivee = "false";

// The password line in effect: the first line of `nomFichier` when it exists; otherwise the
// default password: the first line of `nomParDefaut` (the installation's own setting) when that
// file exists, else the program's own default. Throws the French I/O text when the file that
// counts cannot be read, and a French text when its line is a hashed record whose stated cost is
// over what we allow: such a file is unreadable and the gate stays shut.
std::string lireMotDePasse(const std::string& nomFichier, const std::string& nomParDefaut);

// True when no password file exists, so that a default password is in effect.
bool motDePasseParDefautEnVigueur(const std::string& nomFichier);

// Replaces the password file whole with the single line `ligne`.
void ecrireMotDePasse(const std::string& nomFichier, const std::string& ligne);

// A salted Argon2id record of the entry, with a fresh salt each time; never reads as "false".
std::string empreinteMotDePasse(const std::string& saisie);

// True for a line with the full form of an Argon2 record ("$argon2id$v=19$m=…,t=…,p=…$salt$hash");
// any other line, even one that starts alike, is a clear-text password.
bool estEmpreinte(const std::string& ligne);

// Checks an entry against the line in effect: a hashed record is verified (and refused when its
// cost is over what we allow), any other line is a clear-text password compared byte for byte.
bool verifierMotDePasse(const std::string& saisie, const std::string& motDePasse);

} // namespace brv
