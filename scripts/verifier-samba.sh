#!/usr/bin/env bash
# The command line's writes on stations living on a real SMB share: Debian's smbd on 127.0.0.1,
# its state in one temporary folder, reached through the two libsmbclient clients of Linux
# desktops, smbnetfs and GVFS (`gio mount` under a private session bus, through gvfsd-fuse).
# Applying (changed, then unchanged), checking and repairing must leave on the server's own disk
# the bytes and movie names a local apply leaves. Then the faults, each printing its figures on
# lines starting "samba:": the link cut right after the server deleted the old activation file
# (coupe.py), two writers racing through the two clients, smbd killed during ~600 renames, a
# station gone silent. The kernel's CIFS client is not tried: this kernel has no CIFS module.
# Usage: scripts/verifier-samba.sh [--rapport] [PROGRAMME]   (default build/src/app/configurateur)
#   --rapport: runs everything and prints the figures without failing.
#   BRV_SAMBA_COURSES=N: the number of races (default 20).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
rapport=0
if [ "${1:-}" = "--rapport" ]; then
    rapport=1
    shift
fi
programme="$(realpath "${1:-$racine/build/src/app/configurateur}")"
[ -x "$programme" ] || { echo "Programme introuvable : $programme" >&2; exit 1; }
courses="${BRV_SAMBA_COURSES:-20}"
outils="${BRV_OUTILS_SMB:-$racine/../shared/smb-tools}"
[ -f "$outils/coupe.py" ] || outils=/work/shared/smb-tools
[ -f "$outils/coupe.py" ] || { echo "coupe.py introuvable (BRV_OUTILS_SMB)" >&2; exit 1; }
"$racine/scripts/installer-dependances.sh"

# coupe.py forwards to 127.0.0.1:445, so the server must have that port to itself.
if ss -ltn 2>/dev/null | awk '{print $4}' | grep -qE '(^|:)(445|4450)$'; then
    echo "Le port 445 ou 4450 est déjà pris : un autre serveur SMB tourne ici." >&2
    exit 1
fi

travail="$(mktemp -d /tmp/brv-samba.XXXXXX)"
pids=()
montages=()
nettoyer() {
    local m p
    set +e
    trap - EXIT INT TERM
    for m in "${montages[@]}"; do
        mountpoint -q "$m" 2>/dev/null && { fusermount -u "$m" 2>/dev/null || fusermount -u -z "$m" 2>/dev/null || umount -l "$m"; }
    done
    # Each recorded process leads its own group (setsid): its children die with it.
    for p in "${pids[@]}"; do kill -TERM -- "-$p" 2>/dev/null; done
    sleep 0.3
    for p in "${pids[@]}"; do kill -KILL -- "-$p" 2>/dev/null; done
    for m in "${montages[@]}"; do mountpoint -q "$m" 2>/dev/null && umount -l "$m"; done
    [ -n "${BRV_SAMBA_GARDER:-}" ] && echo "journaux gardés : $travail/journal" >&2 && return
    rm -rf "$travail"
}
trap nettoyer EXIT
trap 'exit 130' INT TERM

echecs=0
echouer() {
    echo "ÉCHEC : $*" >&2
    echecs=$((echecs + 1))
}
# A target criterion: a failure, or only a figure with --rapport.
promesse() {
    if [ $rapport -eq 1 ]; then echo "samba: non tenu : $*"; else echouer "$*"; fi
}
# lancer NAME CMD...: CMD in its own process group, its PID recorded in pids and in $NAME.
lancer() {
    local nom="$1"
    shift
    setsid "$@" </dev/null >>"$travail/journal/$nom.log" 2>&1 &
    pids+=("$!")
    disown "$!"
    printf -v "$nom" '%s' "$!"
}
attendre_que() {
    local i
    for i in $(seq 1 100); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}
maintenant() { date +%s.%N; }
ecart() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

mkdir -p "$travail"/{journal,serveur/{prive,verrous,etat,cache,pid,dns},disque,maison-smbnetfs/.smb,maison-relais/.smb}
mkdir -p "$travail/xdg" && chmod 700 "$travail/xdg"
disque="$travail/disque"
motDePasseSmb='Brv-smb-4kP'

# --- The server: a standalone smbd on 127.0.0.1, every file it keeps in the temporary folder.
s="$travail/serveur"
cat >"$s/smb.conf" <<EOF
[global]
server role = standalone server
interfaces = 127.0.0.1
bind interfaces only = yes
smb ports = 445
disable netbios = yes
server min protocol = SMB2
passdb backend = tdbsam:$s/prive/passdb.tdb
private dir = $s/prive
lock directory = $s/verrous
state directory = $s/etat
cache directory = $s/cache
pid directory = $s/pid
ncalrpc dir = $s/pid/ncalrpc
binddns dir = $s/dns
log file = $travail/journal/smbd-%m.log
max log size = 0
load printers = no
printing = bsd
printcap name = /dev/null
disable spoolss = yes
usershare path =
rpc start on demand helpers = no

[brv]
path = $disque
read only = no
EOF
printf '%s\n%s\n' "$motDePasseSmb" "$motDePasseSmb" | pdbedit -s "$s/smb.conf" -a -u root -t >/dev/null
demarrer_smbd() {
    lancer smbd smbd --foreground --no-process-group -s "$s/smb.conf"
    attendre_que "ss -ltn | awk '{print \$4}' | grep -q '^127.0.0.1:445$'" || { echo "smbd ne démarre pas" >&2; exit 1; }
}
demarrer_smbd

# --- The installations: the demo, and one of 600 pages for the long apply.
inst="$travail/installation"
cp -r "$racine/samples" "$inst"
printf 'Atelier hydraulique\r\naccueil\r\nautomate\r\ngrafcet\r\nhydrau\\pompe\r\nhydrau\\levage\r\n' >"$inst/hydraulique.cfg"
grande="$travail/grande"
mkdir -p "$grande"
cp "$inst/mdp_defaut.ini" "$inst/confH.ini" "$grande/"
awk 'BEGIN {
    printf "6\r\n"
    for (c = 1; c <= 6; c++) {
        printf "Chapitre %d\r\n100\r\n", c
        for (p = 1; p <= 100; p++) { n = (c - 1) * 100 + p; printf "Page %d\r\np%04d\r\nPage de charge %d.\r\n1\r\n", n, n, n }
    }
}' >"$grande/conf.ini"
awk 'BEGIN { printf "Toutes\r\n"; for (n = 1; n <= 600; n++) printf "p%04d\r\n", n }' >"$grande/toutes.cfg"
printf 'Aucune\r\n' >"$grande/aucune.cfg"

# cli INSTALLATION ARGS...: the program, the demo's password on its standard input.
cli() {
    local i="$1"
    shift
    printf 'brv\n' | "$programme" --installation "$i" --mot-de-passe-stdin "$@"
}
# A station as a courseware folder holds the demo: its movies and activation file.
poste() {
    rm -rf "$1"
    mkdir -p "$1"
    (cd "$racine/samples" && cp -r ./*.swf ./*.swx configuration.bv4 capteurs hydrau "$1/")
}
poste_grand() {
    rm -rf "$1"
    mkdir -p "$1"
    for n in $(seq -f 'p%04g' 1 600); do printf 'FWS' >"$1/$n.swf"; done
    cli "$grande" --appliquer "$grande/toutes.cfg" "$1" >/dev/null
}
# A station's movie names, sorted, and the count of its movies.
films() { (cd "$1" && find . -type f \( -name '*.swf' -o -name '*.swx' \) | sort); }
nb_films() { films "$1" | wc -l; }
# What a local apply of each configuration leaves: the reference the share's stations must match.
reference="$travail/reference"
for c in "Atelier capteurs" hydraulique; do
    poste "$reference/$c"
    cli "$inst" --appliquer "$inst/$c.cfg" "$reference/$c" >/dev/null
done
# conforme_a STATION CONFIGURATION: the station's files on the server's disk are the reference's.
conforme_a() {
    cmp -s "$1/configuration.bv4" "$reference/$2/configuration.bv4" && [ "$(films "$1")" = "$(films "$reference/$2")" ]
}
etat_dossier() { (cd "$1" && ls -A | grep -E '^\.|configuration' | tr '\n' ' '); }

# --- The clients. Each mount function leaves its share's path in $chemin (no subshell: the PIDs
# it records must stay in this shell).
# smbnetfs, its configuration and credentials in a HOME of its own; libsmbclient reads its
# ~/.smb/smb.conf, where the relay's port is given.
monter_smbnetfs() { # NAME HOME PORT
    local point="$travail/$1"
    chemin=""
    mkdir -p "$point"
    printf 'auth "root" "%s"\n' "$motDePasseSmb" >"$2/.smb/smbnetfs.conf"
    chmod 600 "$2/.smb/smbnetfs.conf"
    printf '[global]\nclient min protocol = SMB2\n' >"$2/.smb/smb.conf"
    lancer "pid_$1" env HOME="$2" smbnetfs "$point" -f -o "config=$2/.smb/smbnetfs.conf,use_libsecret=false,smb_query_browsers=false"
    montages+=("$point")
    # libsmbclient takes a port from the URL only: smbnetfs passes "host:port" through as a host.
    local hote=127.0.0.1
    [ "$3" = 445 ] || hote="127.0.0.1:$3"
    attendre_que "mountpoint -q '$point' && [ -d '$point/$hote/brv' ]" || return 1
    chemin="$point/$hote/brv"
}
# GVFS: a private session bus (dbus-run-session around a sleep whose PID we keep), gvfsd and
# gvfsd-fuse started by it in that process group, the FUSE mount under $XDG_RUNTIME_DIR/gvfs.
export XDG_RUNTIME_DIR="$travail/xdg"
lancer bus dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec sleep 100000' "$travail/bus"
attendre_que "[ -s '$travail/bus' ]"
DBUS_SESSION_BUS_ADDRESS="$(cat "$travail/bus")"
export DBUS_SESSION_BUS_ADDRESS GIO_USE_VOLUME_MONITOR=unix
montages+=("$XDG_RUNTIME_DIR/gvfs")
mkdir -p "$travail/maison-gvfs"
gvfs_chemin() { # PORT: the FUSE path of the share mounted through that port (445: none given)
    local motif='^smb-share:server=127.0.0.1,share=brv$'
    [ "$1" = 445 ] || motif="^smb-share:port=$1,server=127.0.0.1,share=brv\$"
    ls "$XDG_RUNTIME_DIR/gvfs" 2>/dev/null | grep -E "$motif" | head -n1
}
monter_gvfs() { # PORT
    local url=smb://127.0.0.1/brv
    chemin=""
    [ "$1" = 445 ] || url="smb://127.0.0.1:$1/brv"
    # gio asks for the user, the domain and the password, in that order.
    printf 'root\nWORKGROUP\n%s\n' "$motDePasseSmb" |
        HOME="$travail/maison-gvfs" timeout 30 gio mount "$url" >>"$travail/journal/gio.log" 2>&1 || return 1
    attendre_que "[ -n \"\$(gvfs_chemin $1)\" ] && [ -d \"$XDG_RUNTIME_DIR/gvfs/\$(gvfs_chemin $1)\" ]" || return 1
    chemin="$XDG_RUNTIME_DIR/gvfs/$(gvfs_chemin "$1")"
}
demonter_gvfs() { # PORT
    local url=smb://127.0.0.1/brv
    [ "$1" = 445 ] || url="smb://127.0.0.1:$1/brv"
    timeout 10 gio mount -u "$url" >>"$travail/journal/gio.log" 2>&1 || true
}

clients=()
declare -A racineDe
if monter_smbnetfs smbnetfs "$travail/maison-smbnetfs" 445; then
    clients+=(smbnetfs)
    racineDe[smbnetfs]="$chemin"
else
    echouer "smbnetfs ne monte pas le partage (voir $travail/journal/pid_smbnetfs.log)"
fi
if monter_gvfs 445; then
    clients+=(gvfs)
    racineDe[gvfs]="$chemin"
else
    echouer "GVFS ne monte pas le partage (voir $travail/journal/gio.log)"
fi
echo "samba: clients ${clients[*]}"
for c in "${clients[@]}"; do echo "samba: $c ${racineDe[$c]}"; done
# BRV_SAMBA_SEULEMENT="courses exclusif ...": only the scenarios named (all by default).
veut() { [ -z "${BRV_SAMBA_SEULEMENT:-}" ] || [[ " $BRV_SAMBA_SEULEMENT " == *" $1 "* ]]; }
[ ${#clients[@]} -gt 0 ] || exit 1

# The first station's state word in a --json output file.
etat() { grep -o '"etat": "[a-z]*"' "$1" | head -n1 | cut -d'"' -f4; }
# sur NAME CMD...: CMD's output in $travail/journal/NAME.out, its exit code in $code, its time in $duree.
sur() {
    local nom="$1" debut
    shift
    code=0
    debut="$(maintenant)"
    "$@" >"$travail/journal/$nom.out" 2>&1 || code=$?
    duree="$(ecart "$debut" "$(maintenant)")"
}
sortie() { cat "$travail/journal/$1.out"; }
attendu() { # NAME CODE ETAT
    [ "$code" -eq "$2" ] && [ "$(etat "$travail/journal/$1.out")" = "$3" ] ||
        { echouer "$1 : code $code, état $(etat "$travail/journal/$1.out"), attendu $2 $3"; sortie "$1" >&2; }
}

# --- The writes that must work through each client today.
fonctionnel() { # CLIENT
    local c="$1" local_="$disque/fonc-$1" p="${racineDe[$1]}/fonc-$1" avant n=$echecs
    poste "$local_"
    sur "$c-appliquer" cli "$inst" --json --appliquer "$inst/Atelier capteurs.cfg" "$p"
    attendu "$c-appliquer" 0 appliquee
    conforme_a "$local_" "Atelier capteurs" || echouer "$c : le poste n'a pas les octets ni les films d'une écriture locale"
    avant="$(stat -c '%i %Y' "$local_/configuration.bv4")"
    sur "$c-inchange" cli "$inst" --json --appliquer "$inst/Atelier capteurs.cfg" "$p"
    attendu "$c-inchange" 0 inchangee
    [ "$(stat -c '%i %Y' "$local_/configuration.bv4")" = "$avant" ] || echouer "$c : un poste inchangé a été récrit"
    sur "$c-verifier" cli "$inst" --json --verifier "$p"
    attendu "$c-verifier" 0 conforme
    # A movie renamed behind the program's back, on the server: a disagreement, then repaired.
    mv "$local_/accueil.swf" "$local_/accueil.swx"
    sur "$c-desaccord" cli "$inst" --json --verifier "$p"
    attendu "$c-desaccord" 1 desaccords
    sur "$c-reparer" cli "$inst" --json --verifier "$p" --reparer
    attendu "$c-reparer" 0 conforme
    conforme_a "$local_" "Atelier capteurs" || echouer "$c : la réparation n'a pas rendu au poste ses films"
    sur "$c-autre" cli "$inst" --json --appliquer "$inst/hydraulique.cfg" "$p"
    attendu "$c-autre" 0 appliquee
    conforme_a "$local_" hydraulique || echouer "$c : la seconde configuration n'est pas celle d'une écriture locale"
    [ -z "$(cd "$local_" && ls -A | grep -F '~brv')" ] || echouer "$c : fichiers temporaires laissés : $(etat_dossier "$local_")"
    [ $echecs -eq $n ] && echo "samba: $c fonctionnel ok"
}
veut fonctionnel && for c in "${clients[@]}"; do fonctionnel "$c"; done

# How an exclusive creation (the writers' lock) fares through two clients at once: a name created
# through both at the same instant must be had by one only.
exclusif() {
    [ -n "${racineDe[smbnetfs]:-}" ] && [ -n "${racineDe[gvfs]:-}" ] || return 0
    mkdir -p "$disque/excl"
    python3 - "${racineDe[smbnetfs]}/excl" "${racineDe[gvfs]}/excl" <<'PY'
import os, sys, multiprocessing as mp, errno
a, b = sys.argv[1], sys.argv[2]
def creer(chemin, barriere, q):
    barriere.wait()
    try:
        fd = os.open(chemin, os.O_CREAT | os.O_EXCL | os.O_WRONLY, 0o644)
        os.write(fd, b"x"); os.close(fd); q.put("ok")
    except OSError as e:
        q.put(errno.errorcode.get(e.errno, str(e.errno)))
deux = seq = 0
n = 40
for i in range(n):
    barriere = mp.Barrier(2); q = mp.Queue()
    ps = [mp.Process(target=creer, args=(os.path.join(r, f"v{i}"), barriere, q)) for r in (a, b)]
    [p.start() for p in ps]; [p.join() for p in ps]
    r = sorted([q.get(), q.get()])
    if r == ["ok", "ok"]: deux += 1
for i in range(10):
    fd = os.open(os.path.join(a, f"s{i}"), os.O_CREAT | os.O_EXCL | os.O_WRONLY); os.close(fd)
    try:
        fd = os.open(os.path.join(b, f"s{i}"), os.O_CREAT | os.O_EXCL | os.O_WRONLY); os.close(fd); seq += 1
    except OSError:
        pass
print(f"samba: exclusif simultanes {n} deux-reussis {deux} apres-coup-reussis {seq}/10")
# The name first looked up (absent) through the second client, then created through the first,
# then created again through the second: its cache still says the name is free.
def essai(premier, second, nom, creer):
    try: os.stat(os.path.join(second, nom))
    except OSError: pass
    creer(os.path.join(premier, nom))
    try:
        creer(os.path.join(second, nom)); return 1
    except OSError:
        return 0
def fichier(c):
    fd = os.open(c, os.O_CREAT | os.O_EXCL | os.O_WRONLY); os.close(fd)
for sens, (p1, p2) in (("smbnetfs-puis-gvfs", (a, b)), ("gvfs-puis-smbnetfs", (b, a))):
    f = sum(essai(p1, p2, f"f{sens}{i}", fichier) for i in range(10))
    d = sum(essai(p1, p2, f"d{sens}{i}", os.mkdir) for i in range(10))
    print(f"samba: exclusif {sens} cache-perime fichier-deux-fois {f}/10 dossier-deux-fois {d}/10")
PY
}
veut exclusif && exclusif

# What a client answers once the server is gone: the errno of each call on the mount, and how
# long it took (the figures the program's "station gone" rule is made from).
sonde() { # CLIENT STATION
    python3 - "$1" "$2" <<'PY'
import errno, os, sys, time
client, p = sys.argv[1], sys.argv[2]
def essai(nom, f):
    t = time.monotonic()
    try:
        f(); r = "ok"
    except OSError as e:
        r = errno.errorcode.get(e.errno, str(e.errno))
    print(f"samba: errno {client} {nom} {r} {time.monotonic() - t:.2f}s", flush=True)
essai("readdir", lambda: os.listdir(p))
essai("stat", lambda: os.stat(os.path.join(p, "configuration.bv4")))
essai("open-read", lambda: open(os.path.join(p, "configuration.bv4"), "rb").read())
essai("open-creat", lambda: open(os.path.join(p, ".sonde"), "wb").close())
essai("rename", lambda: os.rename(os.path.join(p, "p0001.swx"), os.path.join(p, "p0001.swf")))
PY
}

# --- smbd killed about a second into an apply of 600 renames: the apply must end within 5 s,
# exit code 1, one line for the station saying "poste injoignable".
arret_serveur() { # CLIENT
    local c="$1" local_="$disque/grand-$1" p="${racineDe[$1]}/grand-$1" debut fin lignes
    poste_grand "$local_"
    debut="$(maintenant)"
    (r=0
     cli "$grande" --appliquer "$grande/aucune.cfg" "$p" >"$travail/journal/$c-arret.out" 2>&1 || r=$?
     echo "$r" >"$travail/journal/$c-arret.code"
     maintenant >"$travail/journal/$c-arret.fin") &
    local appli=$!
    # A second in, and once the renames have begun (the activation file is written first).
    sleep 1
    attendre_que "ls '$local_' | grep -q '\.swx\$'" || true
    local arret
    arret="$(maintenant)"
    kill -KILL -- "-$smbd"
    wait "$appli" || true
    fin="$(cat "$travail/journal/$c-arret.fin")"
    code="$(cat "$travail/journal/$c-arret.code")"
    lignes="$(grep -cF "$p" "$travail/journal/$c-arret.out" || true)"
    local injoignable
    injoignable="$(grep -F "$p" "$travail/journal/$c-arret.out" | grep -cF 'poste injoignable' || true)"
    local renommes
    renommes="$(cd "$local_" && ls | grep -c '\.swx$' || true)"
    echo "samba: arret $c debut-arret $(ecart "$debut" "$arret")s apres-arret $(ecart "$arret" "$fin")s total $(ecart "$debut" "$fin")s code $code lignes $lignes injoignable $injoignable octets $(wc -c <"$travail/journal/$c-arret.out") renommes-avant-arret $renommes"
    awk -v a="$arret" -v f="$fin" 'BEGIN { exit !(f - a <= 5) }' || promesse "arret $c : $(ecart "$arret" "$fin") s après l'arrêt du serveur (5 s au plus)"
    [ "$code" = 1 ] || promesse "arret $c : code $code, attendu 1"
    [ "$lignes" = 1 ] && [ "$injoignable" = 1 ] || promesse "arret $c : $lignes ligne(s) pour le poste, $injoignable avec « poste injoignable » (une seule attendue)"
    sonde "$c" "$p"
    demarrer_smbd
    # Back to a working mount: GVFS forgets a share whose server went away.
    if [ "$c" = gvfs ] && ! timeout 10 ls "${racineDe[gvfs]}" >/dev/null 2>&1; then
        demonter_gvfs 445
        monter_gvfs 445 && racineDe[gvfs]="$chemin" || echouer "GVFS ne remonte pas le partage"
    fi
    revenu() { local i; for i in $(seq 1 20); do timeout 5 ls "${racineDe[$1]}" >/dev/null 2>&1 && return 0; sleep 1; done; return 1; }
    revenu "$c" || echouer "$c ne revient pas après le redémarrage du serveur"
}
veut arret && [ -z "${BRV_SAMBA_SANS_ARRET:-}" ] && for c in "${clients[@]}"; do arret_serveur "$c"; done

# Mounts CLIENT through the relay's port 4450; leaves the share's path in $chemin.
monter_relais() {
    if [ "$1" = smbnetfs ]; then monter_smbnetfs relais "$travail/maison-relais" 4450; else monter_gvfs 4450; fi
}
demonter_relais() {
    if [ "$1" = smbnetfs ]; then
        fusermount -u "$travail/relais" 2>/dev/null || fusermount -u -z "$travail/relais" 2>/dev/null || true
        kill -TERM -- "-$pid_relais" 2>/dev/null || true
    else
        demonter_gvfs 4450
    fi
}
lancer_coupe() { # ARGS of coupe.py
    lancer coupe python3 "$outils/coupe.py" --listen 4450 --max-seconds 300 "$@"
    attendre_que "ss -ltn | awk '{print \$4}' | grep -q ':4450$'"
}
arreter_coupe() { kill -TERM -- "-$coupe" 2>/dev/null || true; }

# --- The link cut right after the server deleted the old activation file: once it is back, the
# next commands must leave the old or the new activation file whole, and every movie.
coupure() { # CLIENT
    local c="$1" local_="$disque/coupe-$1" ancien="$travail/ancien.bv4" avant entier
    poste "$local_"
    cp "$local_/configuration.bv4" "$ancien"
    avant="$(nb_films "$local_")"
    lancer_coupe --cut-after-delete configuration.bv4 --down 3
    monter_relais "$c" || { echouer "coupure $c : pas de montage par le relais"; arreter_coupe; return; }
    local p="$chemin/coupe-$c"
    sur "$c-coupure" timeout 60 bash -c 'printf "brv\n" | "$0" --installation "$1" --mot-de-passe-stdin --json --appliquer "$2" "$3"' \
        "$programme" "$inst" "$inst/Atelier capteurs.cfg" "$p"
    local coupe_vue=non
    grep -q 'CUT\|cut' "$travail/journal/coupe.log" && coupe_vue=oui
    echo "samba: coupure $c coupe $coupe_vue code $code duree ${duree}s etat $(etat "$travail/journal/$c-coupure.out") fichiers-apres-coupure: $(etat_dossier "$local_")"
    sleep 3.5
    sur "$c-coupure-verifier" cli "$inst" --json --verifier "$p"
    sur "$c-coupure-appliquer" cli "$inst" --json --appliquer "$inst/Atelier capteurs.cfg" "$p"
    entier=non
    if [ -f "$local_/configuration.bv4" ]; then
        cmp -s "$local_/configuration.bv4" "$ancien" && entier=ancien
        cmp -s "$local_/configuration.bv4" "$reference/Atelier capteurs/configuration.bv4" && entier=nouveau
    fi
    echo "samba: coupure $c apres verifier $(etat "$travail/journal/$c-coupure-verifier.out") appliquer $(etat "$travail/journal/$c-coupure-appliquer.out") activation $entier films $avant/$(nb_films "$local_") fichiers: $(etat_dossier "$local_")"
    [ "$entier" != non ] || promesse "coupure $c : le poste n'a pas de fichier d'activation entier (ni l'ancien ni le nouveau)"
    [ "$(nb_films "$local_")" = "$avant" ] || promesse "coupure $c : $(nb_films "$local_") films au lieu de $avant"
    demonter_relais "$c"
    arreter_coupe
    mv "$travail/journal/coupe.log" "$travail/journal/coupe-$c.log"
    sleep 0.3
}
veut coupure && for c in "${clients[@]}"; do coupure "$c"; done

# --- Two writers at once, one through each client, two configurations: a run where both say
# "appliquee" while the station then disagrees with its own activation file is a lost write.
courses() {
    local local_="$disque/course" i a b tous=0 desaccord=0 aucune=0 ea eb ev
    local ca="Atelier capteurs" cb=hydraulique
    for i in $(seq 1 "$courses"); do
        poste "$local_"
        # Each client takes each configuration in turn.
        if [ $((i % 2)) -eq 0 ]; then a=smbnetfs b=gvfs; else a=gvfs b=smbnetfs; fi
        cli "$inst" --json --appliquer "$inst/$ca.cfg" "${racineDe[$a]}/course" >"$travail/journal/course-a.out" 2>&1 &
        local pa=$!
        cli "$inst" --json --appliquer "$inst/$cb.cfg" "${racineDe[$b]}/course" >"$travail/journal/course-b.out" 2>&1 &
        local pb=$!
        wait "$pa" || true
        wait "$pb" || true
        ea="$(etat "$travail/journal/course-a.out")"
        eb="$(etat "$travail/journal/course-b.out")"
        ev="$(cli "$inst" --json --verifier "$local_" 2>&1 | grep -o '"etat": "[a-z]*"' | head -n1 | cut -d'"' -f4 || true)"
        if ! conforme_a "$local_" "$ca" && ! conforme_a "$local_" "$cb"; then
            aucune=$((aucune + 1))
            echo "samba: course $i ni l'une ni l'autre : $a $ea / $b $eb / verifier $ev : $(grep -o '"message": "[^"]*"' "$travail/journal/course-a.out" | head -n1) | $(grep -o '"message": "[^"]*"' "$travail/journal/course-b.out" | head -n1)"
        fi
        if [ "$ea" = appliquee ] && [ "$eb" = appliquee ]; then
            tous=$((tous + 1))
            [ "$ev" = conforme ] || desaccord=$((desaccord + 1))
        fi
    done
    echo "samba: courses $courses deux-appliquees $tous deux-appliquees-et-desaccord $desaccord ni-l-une-ni-l-autre $aucune"
    [ "$desaccord" -eq 0 ] || promesse "courses : $desaccord course(s) sur $courses où les deux écrivains disent « appliquée » et le poste est en désaccord"
}
if veut courses && [ -n "${racineDe[smbnetfs]:-}" ] && [ -n "${racineDe[gvfs]:-}" ]; then courses; fi

# --- A station gone silent after N renames (coupe.py stops forwarding): how long the apply
# blocks. The limit is the program's own, once its help gives one ("... N s ..." on a line that
# speaks of a silent station); until then the figure is only printed.
silence() { # CLIENT
    local c="$1" local_="$disque/muet-$1" limite
    poste_grand "$local_"
    lancer_coupe --stall-after-renames 50 --down "${BRV_SAMBA_SILENCE:-25}"
    monter_relais "$c" || { echouer "silence $c : pas de montage par le relais"; arreter_coupe; return; }
    # The program gives the station up when its limit passes and says so at once; the process
    # itself can end only once the client gives the stalled call back (FUSE never abandons a request
    # its daemon has taken), so the line is timed apart from the exit.
    local sortie_="$travail/journal/$c-silence.out" debut pid ligne=""
    debut="$(maintenant)"
    timeout "$((${BRV_SAMBA_SILENCE:-25} + 20))" bash -c 'printf "brv\n" | "$0" --installation "$1" --mot-de-passe-stdin --appliquer "$2" "$3"' \
        "$programme" "$grande" "$grande/aucune.cfg" "$chemin/muet-$c" >"$sortie_" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if [ -z "$ligne" ] && grep -q 'injoignable' "$sortie_" 2>/dev/null; then
            ligne="$(python3 -c 'import time; print(f"{time.monotonic():.4f}")')"
        fi
        sleep 0.1
    done
    code=0
    wait "$pid" || code=$?
    duree="$(ecart "$debut" "$(maintenant)")"
    # Counted from the moment the station went silent (the relay's own clock, CLOCK_MONOTONIC).
    local fin silence apres
    fin="$(python3 -c 'import time; print(f"{time.monotonic():.4f}")')"
    silence="$(grep -m1 'STALL' "$travail/journal/coupe.log" | awk '{print $1}')"
    apres="$(awk -v a="${silence:-$fin}" -v b="${ligne:-$fin}" 'BEGIN { printf "%.2f", b - a }')"
    echo "samba: silence $c duree ${duree}s ligne-apres-silence ${apres}s fin-apres-silence $(awk -v a="${silence:-$fin}" -v b="$fin" 'BEGIN { printf "%.2f", b - a }')s code $code renommes $(cd "$local_" && ls | grep -c '\.swx$' || true) sortie $(head -n1 "$travail/journal/$c-silence.out")"
    limite="$(BRV_SAMBA_AIDE=1 "$programme" --help 2>/dev/null | grep -iE 'silencieux|muet|ne répond' | grep -oE '[0-9]+ ?s\b' | head -n1 | tr -dc 0-9 || true)"
    limite="${BRV_SAMBA_LIMITE:-$limite}"
    if [ -n "$limite" ]; then
        awk -v d="$apres" -v l="$limite" 'BEGIN { exit !(d <= l + 5) }' || promesse "silence $c : ${apres} s après le silence, limite du programme $limite s (+5)"
    else
        echo "samba: silence $c pas de limite donnée par le programme : chiffre seulement"
    fi
    arreter_coupe
    demonter_relais "$c"
    mv "$travail/journal/coupe.log" "$travail/journal/coupe-silence-$c.log"
}
veut silence && for c in "${clients[@]}"; do silence "$c"; done

# --- The Windows build under Wine, on a drive mapped to the smbnetfs mount (BRV_SAMBA_WINE: the
# path of configurateur.exe, with WINEPREFIX set; scripts/windows.sh leaves both): that client
# deletes the old file before it renames, and under Wine even a rename to a new name may be
# refused. Each write either takes or is refused with its reason, and the station always keeps an
# activation file whole, and every movie.
wine_smbnetfs() {
    local exe="$1" local_="$disque/wine" lecteur avant n=$echecs
    [ -n "${racineDe[smbnetfs]:-}" ] || { echo "samba: wine pas de montage smbnetfs"; return; }
    poste "$local_"
    avant="$(nb_films "$local_")"
    lecteur="$WINEPREFIX/dosdevices/s:"
    ln -sfn "${racineDe[smbnetfs]}" "$lecteur"
    local ancien="$travail/wine-ancien.bv4"
    cp "$local_/configuration.bv4" "$ancien"
    for cfg in "Atelier capteurs" hydraulique; do
        sur "wine-$cfg" bash -c 'printf "brv\r\n" | WINEDEBUG=-all wine "$0" --installation "$1" --mot-de-passe-stdin --appliquer "$2" "$3"' \
            "$exe" "Z:${inst//\//\\}" "Z:${inst//\//\\}\\$cfg.cfg" 'S:\wine'
        local entier=non
        [ -f "$local_/configuration.bv4" ] && { cmp -s "$local_/configuration.bv4" "$ancien" && entier=ancien; cmp -s "$local_/configuration.bv4" "$reference/$cfg/configuration.bv4" && entier=nouveau; }
        echo "samba: wine $cfg code $code activation $entier films $avant/$(nb_films "$local_") sortie $(head -c 300 "$travail/journal/wine-$cfg.out" | tr '\r\n' '  ')"
        [ "$entier" != non ] || promesse "wine : le poste n'a pas de fichier d'activation entier après « $cfg »"
        [ "$(nb_films "$local_")" = "$avant" ] || promesse "wine : $(nb_films "$local_") films au lieu de $avant"
        [ -f "$local_/configuration.bv4" ] && cp "$local_/configuration.bv4" "$ancien"
    done
    rm -f "$lecteur"
    [ $echecs -eq $n ] && echo "samba: wine ok"
}
if veut wine && [ -n "${BRV_SAMBA_WINE:-}" ]; then
    if command -v wine >/dev/null && [ -f "$BRV_SAMBA_WINE" ] && [ -n "${WINEPREFIX:-}" ]; then
        wine_smbnetfs "$BRV_SAMBA_WINE"
    else
        echo "samba: wine demandé mais wine, le programme ou WINEPREFIX manque : non essayé"
    fi
fi

[ $echecs -eq 0 ] || { echo "samba: $echecs échec(s)" >&2; exit 1; }
