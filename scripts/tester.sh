#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test headless.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
"$racine/scripts/verifier-format.sh"
"$racine/scripts/construire.sh"
export QT_QPA_PLATFORM=offscreen
cd "$racine/build"
ctest --output-on-failure -j"$(nproc)"
# The password gate as a second program sees it through the accessibility bus, under Xvfb.
"$racine/scripts/verifier-porte.sh"
# The shipped Ansible playbook run by Debian's ansible on local stations: changed, then unchanged,
# check mode writing nothing, a missing or read-only station failing alone.
"$racine/scripts/verifier-ansible.sh"
# The command line's writes on a real Samba share through smbnetfs and GVFS, and its faults: a
# link cut after the old activation file's deletion, racing writers, smbd killed, a silent station.
"$racine/scripts/verifier-samba.sh"
# The Debian package, built in build-paquet/: lintian, the desktop validators, and its program run
# on a copy of the demo.
"$racine/scripts/verifier-paquet.sh"
# A short run of every fuzz harness on its seeds (a few seconds each).
"$racine/scripts/fuzz-court.sh" 5
