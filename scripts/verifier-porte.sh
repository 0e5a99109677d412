#!/usr/bin/env bash
# The password gate seen from a second program: the configurator started under Xvfb on a copy of
# the demo with a secret password, scripts/porte_atspi.py pressing through AT-SPI everything a
# screen reader can press; then the copy must be byte for byte what it was.
# Usage: scripts/verifier-porte.sh [PROGRAMME]   (default build/src/app/configurateur)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$(realpath "${1:-$racine/build/src/app/configurateur}")"
paquets=(xvfb at-spi2-core python3-pyatspi dbus-x11)
manquants=()
for p in "${paquets[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p"); done
if [ ${#manquants[@]} -ne 0 ]; then
    ${SUDO:-$( [ "$(id -u)" -eq 0 ] || echo sudo)} apt-get install -y -q "${manquants[@]}" >/dev/null
fi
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
    n=79; while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x900x24 >/dev/null 2>&1 & xvfb=$!
    sleep 1
    export DISPLAY=":$n" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    sleep 1
    (cd "$travail/demo" && HOME="$travail" exec "$programme" >"$travail/programme.log" 2>&1) & prog=$!
    sleep 3
    s=0; /usr/bin/python3 "$racine/scripts/porte_atspi.py" || s=$?
    kill $prog $xvfb 2>/dev/null || true
    exit $s' 2>/dev/null || statut=$?
if [ "$(empreinte)" != "$avant" ]; then
    echo "Écrit sans le mot de passe :"
    diff <(echo "$avant") <(empreinte) || true
    exit 1
fi
[ $statut -eq 0 ] && echo "Porte fermée : rien d'écrit, rien d'actif sur le bus d'accessibilité."
exit $statut
