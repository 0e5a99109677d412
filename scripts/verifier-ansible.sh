#!/usr/bin/env bash
# The shipped playbook (contrib/ansible) run by Debian's ansible on two rooms of local stations:
# copies of the demo's movies and activation file in a temporary folder, one station missing and
# one read-only, the password from an Ansible Vault file. The first run changes the good stations
# and fails those two alone, a second run changes nothing, and check mode writes no byte.
# Usage: scripts/verifier-ansible.sh [PROGRAMME]   (default build/src/app/configurateur)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
programme="$(realpath "${1:-$racine/build/src/app/configurateur}")"
[ -x "$programme" ] || { echo "Programme introuvable : $programme" >&2; exit 1; }
# Debian's ansible, with the rest of what the tests need.
"$racine/scripts/installer-dependances.sh"

travail="$(mktemp -d)"
monte=""
nettoyer() {
    [ -n "$monte" ] && { fusermount -u "$monte" 2>/dev/null || umount "$monte" 2>/dev/null || true; }
    chmod -R u+w "$travail" 2>/dev/null || true
    rm -rf "$travail"
}
trap nettoyer EXIT

# The installation: the demo, with a password of its own in clear text in mdp.bin.
motDePasse='Brv-ansible-7Qz'
cp -r "$racine/samples" "$travail/installation"
rm -f "$travail/installation/mdp_defaut.ini"
printf '%s\r\n' "$motDePasse" >"$travail/installation/mdp.bin"

# A station: the demo's movies and activation file, as a courseware folder holds them.
poste() {
    mkdir -p "$1"
    (cd "$racine/samples" && cp -r ./*.swf ./*.swx configuration.bv4 capteurs hydrau "$1/")
}
salles="$travail/salles"
for p in b12-01 b12-02 b13-01; do poste "$salles/$p"; done
# Read-only even for root: a read-only FUSE mount when there is one, the write bits otherwise.
poste "$travail/source-b13-02"
mkdir -p "$salles/b13-02"
if command -v bindfs >/dev/null && bindfs -r "$travail/source-b13-02" "$salles/b13-02" 2>/dev/null; then
    monte="$salles/b13-02"
elif [ "$(id -u)" -ne 0 ]; then
    rmdir "$salles/b13-02" && mv "$travail/source-b13-02" "$salles/b13-02"
    chmod -R a-w "$salles/b13-02"
else
    echo "Ni montage FUSE ni utilisateur ordinaire : le poste en lecture seule ne peut être fait ici." >&2
    exit 1
fi

cat >"$travail/inventaire.ini" <<EOF
[salle_b12]
b12-01 brv_dossier=$salles/b12-01
b12-02 brv_dossier=$salles/b12-02

[salle_b13]
b13-01 brv_dossier=$salles/b13-01
b13-02 brv_dossier=$salles/b13-02
b13-absent brv_dossier=$salles/b13-absent

[all:vars]
ansible_connection=local
ansible_python_interpreter=/usr/bin/python3
EOF
cat >"$travail/variables.yml" <<EOF
brv_programme: "$programme"
brv_installation: "$travail/installation"
brv_configuration: "Atelier capteurs.cfg"
EOF
# The password as an administrator keeps it: a Vault-encrypted variables file.
printf 'cle-du-coffre\n' >"$travail/coffre.txt"
chmod 600 "$travail/coffre.txt"
printf 'brv_mot_de_passe: "%s"\n' "$motDePasse" >"$travail/secret.yml"
mkdir -p "$travail/tmp" "$travail/ansible/tmp"
cat >"$travail/ansible.cfg" <<EOF
[defaults]
inventory = $travail/inventaire.ini
host_key_checking = False
retry_files_enabled = False
interpreter_python = /usr/bin/python3
local_tmp = $travail/ansible/tmp
remote_tmp = $travail/ansible/tmp
forks = 10
nocows = 1
EOF
export ANSIBLE_CONFIG="$travail/ansible.cfg" ANSIBLE_HOME="$travail/ansible" ANSIBLE_NOCOLOR=1
export ANSIBLE_FORCE_COLOR=0 ANSIBLE_HOST_KEY_CHECKING=False ANSIBLE_LOCAL_TEMP="$travail/ansible/tmp"
export ANSIBLE_REMOTE_TEMP="$travail/ansible/tmp" ANSIBLE_RETRY_FILES_ENABLED=False
export TMPDIR="$travail/tmp" HOME="$travail" LC_ALL=C.UTF-8
ansible-vault encrypt --vault-password-file "$travail/coffre.txt" "$travail/secret.yml" >/dev/null
head -n1 "$travail/secret.yml" | grep -qF 'ANSIBLE_VAULT;'

echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}
# Runs the playbook with the given options; its output in $travail/$1.log, its exit code in $code.
jouer() {
    local nom="$1"
    shift
    code=0
    timeout 600 ansible-playbook "$racine/contrib/ansible/appliquer.yml" -v \
        -e "@$travail/variables.yml" -e "@$travail/secret.yml" \
        --vault-password-file "$travail/coffre.txt" "$@" >"$travail/$nom.log" 2>&1 || code=$?
    if grep -qF "$motDePasse" "$travail/$nom.log"; then echouer "$nom : le mot de passe paraît dans la sortie"; fi
    if [ -n "$(ls -A "$travail/tmp")" ]; then echouer "$nom : fichiers temporaires laissés : $(ls -A "$travail/tmp")"; fi
}
# A counter of a host's PLAY RECAP line: recap LOG HOST changed|failed|ok...
recap() {
    sed -n '/^PLAY RECAP/,$p' "$travail/$1.log" | awk -v h="$2" -v c="$3" '
        $1 == h && $2 == ":" { for (i = 3; i <= NF; i++) { split($i, kv, "="); if (kv[1] == c) print kv[2] } }'
}
# attendre LOG HOST COUNTER VALUE: the counter as expected (a missing line is a failure too).
attendre() {
    local vu
    vu="$(recap "$1" "$2" "$3")"
    [ "$vu" = "$4" ] || echouer "$1 : $2 $3=${vu:-absent}, attendu $4"
}
montrer() {
    echo "--- $1.log" >&2
    cat "$travail/$1.log" >&2
}
# Every file's identity, size, time and bytes, and every folder's name.
empreinte() { (cd "$salles" && find . \( -type d -printf '%p\n' \) -o \( -type f -printf '%p %i %s %T@\n' \) | sort && find . -type f -exec md5sum {} + | sort); }

# First run: the three good stations written, the missing and the read-only ones failed alone.
avantRo="$(cd "$salles/b13-02" && find . -type f -exec md5sum {} + | sort)"
jouer premier
n=$echecs
[ "$code" -eq 2 ] || echouer "premier : code $code, attendu 2 (des postes en échec)"
for p in b12-01 b12-02 b13-01; do
    attendre premier "$p" failed 0
    attendre premier "$p" changed 1
    cmp -s "$salles/$p/configuration.bv4" "$racine/samples/configuration.bv4" &&
        echouer "premier : $p n'a pas été écrit"
done
for p in b13-02 b13-absent; do attendre premier "$p" failed 1; done
[ "$(cd "$salles/b13-02" && find . -type f -exec md5sum {} + | sort)" = "$avantRo" ] ||
    echouer "premier : le poste en lecture seule a changé"
grep -q 'salle_b12 : appliquee 2' "$travail/premier.log" || echouer "premier : pas de résumé de la salle B12"
[ $echecs -eq $n ] || montrer premier

# Second run on the good stations: nothing to change, every one in the asked state.
jouer second --limit 'salle_b12:b13-01'
n=$echecs
[ "$code" -eq 0 ] || echouer "second : code $code, attendu 0"
for p in b12-01 b12-02 b13-01; do
    attendre second "$p" failed 0
    attendre second "$p" changed 0
done
grep -q 'salle_b12 : inchangee 2' "$travail/second.log" || echouer "second : pas de résumé inchangé de la salle B12"
[ $echecs -eq $n ] || montrer second

# Check mode after one station is put back as it was: it would change, and no byte moves.
rm -rf "$salles/b12-02"
poste "$salles/b12-02"
avant="$(empreinte)"
jouer simulation --check --limit 'salle_b12:b13-01'
n=$echecs
[ "$code" -eq 0 ] || echouer "simulation : code $code, attendu 0"
attendre simulation b12-02 changed 1
attendre simulation b12-01 changed 0
for p in b12-01 b12-02 b13-01; do attendre simulation "$p" failed 0; done
[ "$(empreinte)" = "$avant" ] || {
    echouer "simulation : des postes ont changé"
    diff <(echo "$avant") <(empreinte) >&2 || true
}
[ $echecs -eq $n ] || montrer simulation

if [ $echecs -ne 0 ]; then
    echo "Playbook Ansible : $echecs échec(s)." >&2
    exit 1
fi
echo "Playbook Ansible : postes changés puis inchangés, simulation sans écriture, échecs isolés."
