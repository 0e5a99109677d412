#!/usr/bin/env bash
# Tries the Windows installer under Wine as a school's administrator uses it: a silent install, the
# installed program's version, a check and an application of a configuration on a fresh copy of
# the demo, then a silent removal that leaves nothing behind.
# Usage: scripts/verifier-installateur.sh INSTALLATEUR.exe VERSION   (in the Wine prefix of
# $WINEPREFIX, which scripts/windows.sh gives)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
installateur="$1"
version="$2"
: "${WINEPREFIX:?WINEPREFIX attendu}"
export WINEDEBUG=-all

echec() {
    echo "Installateur refusé : $*" >&2
    exit 1
}

dossier="$WINEPREFIX/drive_c/Program Files/Configurateur du Brenaval"
raccourci="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Configurateur du Brenaval.lnk"
cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ConfigurateurBrenaval'

wine "$installateur" /S || echec "l'installation silencieuse a échoué"
wineserver -w
[ -f "$dossier/configurateur.exe" ] || echec "configurateur.exe n'est pas dans Program Files"
[ -f "$raccourci" ] || echec "pas d'entrée dans le menu Démarrer"
wine reg query "$cle" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -q "REG_SZ *$version\$" ||
    echec "le programme n'est pas inscrit dans la liste des programmes en version $version"

programme="C:\\Program Files\\Configurateur du Brenaval\\configurateur.exe"
lu="$(wine "$programme" --version | tr -d '\r')"
[ "$lu" = "Configurateur du Brenaval $version" ] || echec "--version affiche « $lu »"

demo="$(mktemp -d)"
trap 'rm -rf "$demo"' EXIT
cp -a "$racine/samples/." "$demo/"
desactives() { find "$demo" -name '*.swx' | wc -l; }
avant="$(desactives)"
(cd "$demo" && echo brv | wine "$programme" --mot-de-passe-stdin --verifier .) >/dev/null ||
    echec "--verifier sur la démonstration ne sort pas avec 0"
(cd "$demo" && echo brv | wine "$programme" --mot-de-passe-stdin --appliquer "Atelier capteurs.cfg" .) >/dev/null ||
    echec "--appliquer sur la démonstration ne sort pas avec 0"
[ "$(desactives)" -gt "$avant" ] || echec "--appliquer n'a renommé aucun film"
(cd "$demo" && echo brv | wine "$programme" --mot-de-passe-stdin --verifier .) >/dev/null ||
    echec "--verifier après --appliquer ne sort pas avec 0"

wine "$dossier/desinstaller.exe" /S || echec "la désinstallation silencieuse a échoué"
# The uninstaller runs from a copy of itself and returns at once: its end is the Wine server's.
wineserver -w
[ ! -e "$dossier" ] || echec "la désinstallation laisse « $dossier »"
[ ! -e "$raccourci" ] || echec "la désinstallation laisse l'entrée du menu Démarrer"
! wine reg query "$cle" >/dev/null 2>&1 || echec "la désinstallation laisse le programme dans la liste"
echo "Installateur conforme : installé, $lu, démonstration vérifiée puis configurée ($avant → $(desactives) films désactivés), désinstallé."
