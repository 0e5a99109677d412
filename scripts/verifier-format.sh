#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from .clang-format; prints the files to format.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"
fautifs=()
while IFS= read -r f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || fautifs+=("$f")
done < <(git ls-files -co --exclude-standard -- '*.cpp' '*.hpp')
if [ ${#fautifs[@]} -ne 0 ]; then
    echo "Fichiers à formater (clang-format -i) :"
    printf '  %s\n' "${fautifs[@]}"
    exit 1
fi
