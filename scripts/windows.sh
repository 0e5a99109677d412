#!/usr/bin/env bash
# The Windows build: cross-builds the program and its tests for x86_64-w64-mingw32 into
# build-windows/, runs the tests under Wine and writes the NSIS installer
# build-windows/configurateur-<version>-windows-x64.exe.
#
# Its libraries (a static Qt, libsodium, zlib, liblzma, GoogleTest) are built once from Debian's
# own sources into a cache outside the tree, ~/.cache/brenaval-windows (or $BRV_CACHE_WINDOWS),
# one folder per library named after its version and a digest of its options: the first run takes
# about half an hour (Qt alone 22 minutes on two cores), later runs reuse them.
# Usage: scripts/windows.sh [--bibliotheques]   (the option stops once the libraries are built)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cache="${BRV_CACHE_WINDOWS:-$HOME/.cache/brenaval-windows}"
construction="$racine/build-windows"
cible=x86_64-w64-mingw32
taches="$(nproc)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

echec() {
    echo "Construction Windows interrompue : $*" >&2
    exit 1
}

debut=$SECONDS
"$racine/scripts/installer-dependances.sh"

# The cross compiler (its posix flavour has std::thread), Wine to run the tests, NSIS for the
# installer, the autotools for the Debian sources that ship without their configure script, all
# Debian packages.
paquets=(mingw-w64 wine wine64 fonts-wine nsis ninja-build xvfb xauth qt6-base-dev-tools dpkg-dev
    autoconf automake libtool)
manquants=()
for p in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
    echo "Installation des paquets manquants : ${manquants[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

# --- Sources, from the machine's own Debian archive -----------------------------------------------

# A deb-src entry for each Debian archive the machine already uses (same URIs and suites), so the
# sources come from where its packages come from and nowhere else.
depot_sources=/etc/apt/sources.list.d/brenaval-sources.sources
ajouter_deb_src() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
        return
    fi
    local entrees=""
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Each stanza of type deb that points at a Debian archive, copied as deb-src.
        entrees+="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
            /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
                sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f")"$'\n\n'
    done
    if [ -f /etc/apt/sources.list ]; then
        local lignes
        lignes="$(sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list)"
        [ -z "$lignes" ] || $sudo tee /etc/apt/sources.list.d/brenaval-sources.list <<<"$lignes" >/dev/null
    fi
    [ -n "${entrees//[$'\n']/}" ] || [ -f /etc/apt/sources.list.d/brenaval-sources.list ] ||
        echec "aucune source Debian trouvée dans la configuration d'apt"
    [ -z "${entrees//[$'\n']/}" ] || $sudo tee "$depot_sources" <<<"$entrees" >/dev/null
    $sudo apt-get update -qq
}

# The source version of an installed package: Qt's must be the host's own, so that the host's Qt
# tools serve the cross-built Qt.
version_source() {
    dpkg-query -W -f='${source:Version}' "$1"
}

# The source version of a library: the host's own when the archive still has its source, otherwise
# the archive's candidate (an installed version may have left the archive, and a candidate's files
# may be missing from a mirror: the host's is tried first).
version_bibliotheque() {
    local source version
    source="$(dpkg-query -W -f='${source:Package}' "$1")"
    version="$(version_source "$1")"
    local versions
    versions="$(apt-cache showsrc "$source")"
    if grep -qx "Version: $version" <<<"$versions"; then
        echo "$version"
        return
    fi
    version="$(apt-cache policy "$1" | awk '/Candidate:/ { print $2 }')"
    [ -n "$version" ] && [ "$version" != "(none)" ] || echec "aucune version de $1 dans l'archive"
    echo "$version"
}

# Unpacks the Debian source package $1 at version $2 into $cache/sources; prints its folder.
source_debian() {
    local paquet="$1" version="$2"
    local dossier="$cache/sources/$paquet-$version"
    if [ ! -f "$dossier/.extrait" ]; then
        ajouter_deb_src
        rm -rf "$dossier.tmp" && mkdir -p "$dossier.tmp"
        (cd "$dossier.tmp" && apt-get source -qq "$paquet=$version" >/dev/null) ||
            echec "apt-get source $paquet=$version"
        local extrait
        extrait="$(find "$dossier.tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
        [ -n "$extrait" ] || echec "la source de $paquet n'a pas été extraite"
        rm -rf "$dossier" && mv "$extrait" "$dossier" && rm -rf "$dossier.tmp"
        touch "$dossier/.extrait"
    fi
    echo "$dossier"
}

# The folder of a built library: its name, version and a digest of the options it was built with
# (and of the compiler), so changing either builds it anew and an unchanged one is reused.
dossier_bibliotheque() {
    local nom="$1" version="$2" options="$3"
    local empreinte
    empreinte="$(printf '%s\n%s\n' "$options" "$($cible-g++-posix --version | head -n 1)" |
        sha256sum | cut -c1-12)"
    echo "$cache/$nom-$version-$empreinte"
}

mkdir -p "$cache/sources"
chaine="$cache/mingw-posix.cmake"
# The toolchain file stays at one path: the installed Qt names it in its own toolchain file.
cat >"$chaine.tmp" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $cible-gcc-posix)
set(CMAKE_CXX_COMPILER $cible-g++-posix)
set(CMAKE_RC_COMPILER $cible-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$cible \${BRV_RACINES_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
cmp -s "$chaine.tmp" "$chaine" && rm "$chaine.tmp" || mv "$chaine.tmp" "$chaine"

# --- Libraries ----------------------------------------------------------------------------------

# Qt: Core, Gui, Widgets, Test and the Windows platform plugin, static, with its bundled
# libraries. The host's tools (moc, rcc, uic of qt6-base-dev-tools) build it. Debian's tarball
# lacks wintab (so no tablet events), and turning OpenGL off needs the dynamic-GL features off too.
options_qt=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_vulkan=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_testlib=ON
)
version_qt="$(version_source qt6-base-dev-tools)"
prefixe_qt="$(dossier_bibliotheque qt6-base "$version_qt" "${options_qt[*]}")"
if [ ! -f "$prefixe_qt/.construit" ]; then
    source_qt="$(source_debian qt6-base "$version_qt")"
    echo "Construction de Qt $version_qt pour Windows (une vingtaine de minutes)..."
    # A build that was stopped goes on where it stood: its tree is kept until Qt is installed.
    arbre="$prefixe_qt.construction"
    rm -rf "$prefixe_qt"
    cmake -S "$source_qt" -B "$arbre" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" \
        -DCMAKE_INSTALL_PREFIX="$prefixe_qt" "${options_qt[@]}" >"$prefixe_qt.journal" 2>&1 ||
        echec "configuration de Qt (voir $prefixe_qt.journal)"
    cmake --build "$arbre" -j"$taches" >>"$prefixe_qt.journal" 2>&1 ||
        echec "construction de Qt (voir $prefixe_qt.journal)"
    cmake --install "$arbre" >>"$prefixe_qt.journal" 2>&1 || echec "installation de Qt (voir $prefixe_qt.journal)"
    rm -rf "$arbre"
    touch "$prefixe_qt/.construit"
fi

# A library built with autotools: its Debian source, configured for the cross compiler.
construire_autotools() {
    local paquet="$1" version="$2" prefixe="$3"
    shift 3
    local source arbre
    source="$(source_debian "$paquet" "$version")"
    arbre="$prefixe.construction"
    rm -rf "$arbre" "$prefixe" && cp -a "$source" "$arbre"
    echo "Construction de $paquet $version pour Windows..."
    (cd "$arbre" && { [ -x configure ] || autoreconf -fi; } && ./configure --host=$cible --prefix="$prefixe" --disable-shared --enable-static "$@" &&
        make -j"$taches" && make install) >"$prefixe.journal" 2>&1 ||
        echec "construction de $paquet (voir $prefixe.journal)"
    rm -rf "$arbre"
    touch "$prefixe/.construit"
}

# libsodium, for the password record.
options_sodium="--disable-pie"
version_sodium="$(version_bibliotheque libsodium-dev)"
prefixe_sodium="$(dossier_bibliotheque libsodium "$version_sodium" "$options_sodium")"
[ -f "$prefixe_sodium/.construit" ] ||
    construire_autotools libsodium "$version_sodium" "$prefixe_sodium" $options_sodium

# liblzma, for movies compressed with LZMA; only the library.
options_lzma="--disable-xz --disable-xzdec --disable-lzmadec --disable-lzmainfo --disable-lzma-links
    --disable-scripts --disable-doc --disable-nls"
version_lzma="$(version_bibliotheque liblzma-dev)"
prefixe_lzma="$(dossier_bibliotheque xz-utils "$version_lzma" "$options_lzma")"
[ -f "$prefixe_lzma/.construit" ] ||
    construire_autotools xz-utils "$version_lzma" "$prefixe_lzma" $options_lzma

# zlib, for compressed movies (Qt's bundled copy is Qt's own), static only.
version_zlib="$(version_bibliotheque zlib1g-dev)"
prefixe_zlib="$(dossier_bibliotheque zlib "$version_zlib" "-O2 statique")"
if [ ! -f "$prefixe_zlib/.construit" ]; then
    source_zlib="$(source_debian zlib "$version_zlib")"
    arbre="$prefixe_zlib.construction"
    rm -rf "$arbre" "$prefixe_zlib" && cp -a "$source_zlib" "$arbre"
    echo "Construction de zlib $version_zlib pour Windows..."
    # Debian's tarball leaves out zlib's win32/ makefiles: its C files are compiled as they stand.
    (cd "$arbre" && mkdir -p "$prefixe_zlib/lib" "$prefixe_zlib/include" &&
        for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
            inftrees trees uncompr zutil; do $cible-gcc-posix -O2 -c $f.c -o $f.o || exit 1; done &&
        $cible-ar rcs "$prefixe_zlib/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefixe_zlib/include/") \
        >"$prefixe_zlib.journal" 2>&1 || echec "construction de zlib (voir $prefixe_zlib.journal)"
    rm -rf "$arbre"
    touch "$prefixe_zlib/.construit"
fi

# GoogleTest, from the source Debian's libgtest-dev installs.
options_gtest="-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON"
version_gtest="$(dpkg-query -W -f='${Version}' libgtest-dev)"
prefixe_gtest="$(dossier_bibliotheque googletest "$version_gtest" "$options_gtest")"
if [ ! -f "$prefixe_gtest/.construit" ]; then
    echo "Construction de GoogleTest $version_gtest pour Windows..."
    rm -rf "$prefixe_gtest" "$prefixe_gtest.construction"
    (cmake -S /usr/src/googletest -B "$prefixe_gtest.construction" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" \
        -DCMAKE_INSTALL_PREFIX="$prefixe_gtest" $options_gtest &&
        cmake --build "$prefixe_gtest.construction" -j"$taches" &&
        cmake --install "$prefixe_gtest.construction") >"$prefixe_gtest.journal" 2>&1 ||
        echec "construction de GoogleTest (voir $prefixe_gtest.journal)"
    rm -rf "$prefixe_gtest.construction"
    touch "$prefixe_gtest/.construit"
fi

echo "Bibliothèques prêtes en $((SECONDS - debut)) s dans $cache"
[ "${1:-}" = "--bibliotheques" ] && exit 0

# --- Wine ----------------------------------------------------------------------------------------

# A 64-bit Wine prefix of the build's own, with Wine's fonts where programs see them and the font
# folder Qt's offscreen platform reads (given in the registry: Wine drops the QT_ variables of the
# Linux environment).
mkdir -p "$construction"
export WINEPREFIX="$construction/prefixe-wine" WINEARCH=win64 WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/.pret-2" ]; then
    rm -rf "$WINEPREFIX"
    echo "Préparation du préfixe Wine..."
    wineboot -i >/dev/null 2>&1 || echec "wineboot"
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || echec "polices de Wine"
    cp /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/noto/NotoSans-*.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ /d 'C:\windows\Fonts' /f >/dev/null 2>&1 ||
        echec "registre de Wine"
    # ClearType, as Windows sets it by default: with Wine's plain smoothing, Qt's text loses the
    # left edge of small glyphs.
    wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1 ||
        echec "registre de Wine"
    wineserver -w
    touch "$WINEPREFIX/.pret-2"
fi

# What CTest runs each test through: Wine, on the offscreen platform.
emulateur="$construction/wine-test.sh"
cat >"$emulateur" <<EOS
#!/bin/sh
export WINEPREFIX="$WINEPREFIX" WINEARCH=win64 WINEDEBUG=-all WINEQT_QPA_PLATFORM=offscreen
exec wine "\$@"
EOS
chmod +x "$emulateur"

# --- The program, its tests, the installer ------------------------------------------------------

# The program's icon for Windows, an .ico of PNG images drawn from the desktop's SVG icon.
icone="$construction/configurateur.ico"
if [ ! -f "$icone" ] || [ "$racine/data/fr.brenaval.Configurateur.svg" -nt "$icone" ]; then
    for t in 16 32 48 256; do
        rsvg-convert -w $t -h $t "$racine/data/fr.brenaval.Configurateur.svg" -o "$construction/icone-$t.png" ||
            echec "rsvg-convert"
    done
    python3 "$racine/scripts/ico.py" "$icone" "$construction"/icone-{16,32,48,256}.png || echec "icône"
fi

racines="$prefixe_qt;$prefixe_sodium;$prefixe_lzma;$prefixe_zlib;$prefixe_gtest"
# Static libsodium and liblzma are declared so to their headers, which otherwise import them from
# DLLs; -static leaves no DLL of the compiler's beside the program.
PKG_CONFIG_LIBDIR="$prefixe_sodium/lib/pkgconfig" cmake -S "$racine" -B "$construction" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefixe_qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DBRV_RACINES_WINDOWS="$racines" -DCMAKE_PREFIX_PATH="$racines" \
    -DCMAKE_BUILD_TYPE=Release -DBRV_WERROR=ON -DCMAKE_CXX_FLAGS="-DSODIUM_STATIC -DLZMA_API_STATIC" \
    -DCMAKE_EXE_LINKER_FLAGS="-static" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulateur" \
    -DBRV_ICONE_WINDOWS="$icone" -DBRV_SOURCES_TESTS="Z:$racine" >"$construction/configuration.journal" 2>&1 ||
    echec "configuration (voir $construction/configuration.journal)"
# The tests are listed by running them under Wine, which needs a display for the window tests.
xvfb-run -a -s "-screen 0 1280x1024x24" cmake --build "$construction" -j"$taches" || echec "construction"

echo "== Tests sous Wine"
# One Wine server for the whole run: tests started while another's server shuts down would
# otherwise fail before their first line. Its system services are started here, away from CTest:
# started by the first test, they would hold its output open as long as the server lives.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1 || echec "Wine ne démarre pas"
(cd "$construction" && xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure -j"$taches" --timeout 600) || { wineserver -k; echec "des tests ont échoué sous Wine"; }
wineserver -k

echo "== Installateur"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construction/CMakeCache.txt")"
[ -n "$version" ] || echec "version du projet introuvable"
installateur="$construction/configurateur-$version-windows-x64.exe"
rm -f "$installateur"
rm -rf "$construction/installation" && mkdir -p "$construction/installation"
$cible-strip -o "$construction/installation/configurateur.exe" "$construction/src/app/configurateur.exe" || echec "strip"
# NSIS shows a licence as UTF-8 when it starts with a byte order mark.
printf '\xef\xbb\xbf' >"$construction/installation/licence.txt"
sed 's/$/\r/' "$racine/LICENSE" >>"$construction/installation/licence.txt"
cp "$icone" "$construction/installation/configurateur.ico"
makensis -V2 -DVERSION="$version" -DSOURCES="$construction/installation" -DSORTIE="$installateur" \
    "$racine/paquet/windows/configurateur.nsi" || echec "makensis"
[ -f "$installateur" ] || echec "l'installateur n'a pas été écrit"
"$racine/scripts/verifier-installateur.sh" "$installateur" "$version"
echo "Installateur : $installateur ($(du -h "$installateur" | cut -f1)), en $((SECONDS - debut)) s"
