#!/usr/bin/env bash
# Builds the Debian package: a Release build of the program alone (no tests, no tools) in
# build-paquet/, then CPack writes build-paquet/configurateur_<version>_<arch>.deb.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
construction="$racine/build-paquet"

# Debian's hardening flags (stack protector, fortified functions, read-only relocations, bound
# at start), as a package built by Debian's own tools would have them.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
drapeaux_cxx="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
drapeaux_liens="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=Release -DBRV_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$drapeaux_cxx" -DCMAKE_EXE_LINKER_FLAGS="$drapeaux_liens" >/dev/null
cmake --build "$construction" -j"$(nproc)"
rm -f "$construction"/configurateur_*.deb
(cd "$construction" && cpack -G DEB >/dev/null)
paquets=("$construction"/configurateur_*.deb)
if [ ! -f "${paquets[0]}" ]; then
    echo "Le paquet n'a pas été écrit dans $construction." >&2
    exit 1
fi
echo "Paquet : ${paquets[0]}"
