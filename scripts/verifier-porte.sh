#!/usr/bin/env bash
# The password gate seen from a second program: the configurator started under Xvfb on a copy of
# the demo with a secret password, scripts/porte_atspi.py pressing through AT-SPI everything a
# screen reader can press; then the copy must be byte for byte what it was.
# Usage: scripts/verifier-porte.sh [PROGRAMME]   (default build/src/app/configurateur)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$(realpath "${1:-$racine/build/src/app/configurateur}")"
[ -x "$programme" ] || { echo "Programme introuvable : $programme" >&2; exit 1; }
# Xvfb, the accessibility bus and its Python client, with the rest of what the tests need.
"$racine/scripts/installer-dependances.sh"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
cp -r "$racine/samples" "$travail/demo"
rm -f "$travail/demo/mdp_defaut.ini"
printf 'secret\r\n' >"$travail/demo/mdp.bin"
empreinte() { (cd "$travail/demo" && find . -type f -exec md5sum {} + | sort); }
avant="$(empreinte)"
export racine programme travail
statut=0
dbus-run-session -- bash -c '
    # A free display, told by the server itself once it listens.
    Xvfb -displayfd 3 -screen 0 1280x900x24 3>"$travail/affichage" 2>"$travail/xvfb.log" & xvfb=$!
    for _ in $(seq 100); do [ -s "$travail/affichage" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$travail/affichage")" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    (cd "$travail/demo" && HOME="$travail" exec "$programme" >"$travail/programme.log" 2>&1) & prog=$!
    # The client waits until the program and its prompt are on the bus.
    s=0; /usr/bin/python3 "$racine/scripts/porte_atspi.py" || s=$?
    kill $prog $xvfb 2>/dev/null || true
    exit $s' || statut=$?
if [ "$(empreinte)" != "$avant" ]; then
    echo "Écrit sans le mot de passe :"
    diff <(echo "$avant") <(empreinte) || true
    exit 1
fi
if [ $statut -ne 0 ]; then
    cat "$travail/xvfb.log" "$travail/programme.log" >&2 2>/dev/null || true
    exit $statut
fi
echo "Porte fermée : rien d'écrit, rien d'actif sur le bus d'accessibilité."
