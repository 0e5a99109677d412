#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages the build and the tests need, when missing.
set -euo pipefail

paquets=(
    build-essential cmake pkg-config clang libclang-rt-dev clang-format
    qt6-base-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev
    libsodium-dev zlib1g-dev liblzma-dev
    python3 python3-yaswfp unrtf
    fonts-dejavu-core fonts-noto-core
    dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin
    bindfs
    xvfb at-spi2-core python3-pyatspi dbus-x11
    ansible
    samba smbclient smbnetfs gvfs-backends gvfs-fuse libglib2.0-bin dbus-daemon
)

manquants=()
for p in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${manquants[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
