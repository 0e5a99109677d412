#!/usr/bin/env bash
# Configures and builds everything into build/.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRV_WERROR=ON >/dev/null
cmake --build "$racine/build" -j"$(nproc)"
