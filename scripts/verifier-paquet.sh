#!/usr/bin/env bash
# Checks the Debian package: builds it with scripts/paquet.sh (or takes the .deb given), runs
# lintian on it, validates the desktop entry, the metadata and the manual page it ships, then runs
# the packaged program: --version, and --verifier on a fresh copy of the demo courseware.
# Usage: scripts/verifier-paquet.sh [PAQUET.deb]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
id=fr.brenaval.Configurateur

echec() {
    echo "Paquet refusé : $*" >&2
    exit 1
}

if [ $# -ge 1 ]; then
    paquet="$1"
else
    "$racine/scripts/paquet.sh"
    paquets=("$racine"/build-paquet/configurateur_*.deb)
    paquet="${paquets[0]}"
fi
[ -f "$paquet" ] || echec "$paquet introuvable"

temp="$(mktemp -d "${TMPDIR:-/tmp}/brenaval-paquet-XXXXXX")"
trap 'rm -rf "$temp"' EXIT

# Errors and warnings fail; the informational tags are shown. Those that do not apply are
# overridden, each with its reason, in paquet/lintian-overrides (shipped in the package).
echo "== lintian"
lintian --fail-on error,warning --display-info "$paquet" || echec "lintian"

dpkg-deb -x "$paquet" "$temp/racine"
usr="$temp/racine/usr"

echo "== desktop-file-validate"
messages="$(desktop-file-validate "$usr/share/applications/$id.desktop" 2>&1)" || echec "$messages"
[ -z "$messages" ] || echec "$messages"

echo "== appstreamcli validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || echec "métadonnées AppStream"

echo "== man --warnings"
page="$usr/share/man/man1/configurateur.1.gz"
texte="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$temp/man.err")" ||
    echec "man : $(cat "$temp/man.err")"
[ ! -s "$temp/man.err" ] || echec "man : $(cat "$temp/man.err")"
grep -q "^NOM" <<<"$texte" || echec "la page de manuel n'a pas de section NOM"

echo "== le programme du paquet"
programme="$usr/bin/configurateur"
attendu="Configurateur du Brenaval $(dpkg-deb -f "$paquet" Version)"
version="$("$programme" --version)" || echec "configurateur --version a échoué"
[ "$version" = "$attendu" ] || echec "configurateur --version affiche « $version », attendu « $attendu »"
echo "$version"

# The catalogues are read from the working directory: the check runs inside the copy.
demo="$temp/demo"
cp -r "$racine/samples/." "$demo/"
chmod -R u+w "$demo"
(cd "$demo" && QT_QPA_PLATFORM=offscreen "$programme" --verifier "$demo") ||
    echec "configurateur --verifier sur la démonstration"
echo "Paquet conforme : $paquet"
