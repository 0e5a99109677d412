#!/usr/bin/env bash
# The run command: installs what is missing, builds, copies the demo courseware into a fresh
# writable folder and starts the configurator there.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
"$racine/scripts/construire.sh"

demo="$(mktemp -d "${TMPDIR:-/tmp}/brenaval-demo-XXXXXX")"
cp -r "$racine/samples/." "$demo/"
chmod -R u+w "$demo"

programme="$racine/build/src/app/configurateur"
if [ ! -x "$programme" ]; then
    echo "Construction terminée. Installation de démonstration prête dans $demo (le programme n'est pas encore construit)."
    exit 0
fi
echo "Installation de démonstration : $demo"
cd "$demo"
exec "$programme"
