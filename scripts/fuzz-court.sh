#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each one briefly on its seeds from samples/, ../shared/swf-corpus and
# fuzz/graines/<harness>/.
# Usage: scripts/fuzz-court.sh [SECONDS_PER_HARNESS]   (default 5)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
duree="${1:-5}"
corpus="$racine/../shared/swf-corpus"
arbre="$racine/build-fuzz"

CC=clang CXX=clang++ cmake -S "$racine" -B "$arbre" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRV_FUZZ=ON \
    -DBRV_WERROR=OFF >/dev/null
cmake --build "$arbre" --target brv_fuzz_tout -j"$(nproc)"

# The seeds of one harness: files copied into a fresh folder, so that the run never writes into
# samples/ or the corpus.
graines() {
    case "$1" in
        fuzz_catalogue) printf '%s\n' "$racine/samples/conf.ini" "$racine/samples/confH.ini" ;;
        fuzz_activation) printf '%s\n' "$racine/samples/configuration.bv4" ;;
        fuzz_configuration) printf '%s\n' "$racine/samples/Atelier capteurs.cfg" ;;
        fuzz_mot_de_passe) printf '%s\n' "$racine/samples/mdp_defaut.ini" ;;
        fuzz_import) printf '%s\n' "$racine/samples/import-demo.brv" ;;
        fuzz_scenario) ls "$racine"/fuzz/graines/fuzz_scenario/* ;;
        fuzz_norme) printf '%s\n' "$racine/samples/norme.ini" ;;
        fuzz_favoris) printf '%s\n' "$racine/fuzz/graines/fuzz_favoris/listConf.ini" "$racine/samples/Atelier capteurs.cfg" ;;
        fuzz_swf | fuzz_peintre)
            ls "$racine"/samples/*.swf 2>/dev/null
            # The hostile movies: the run's time and memory limits hold them to their bounds.
            ls "$racine"/tests/data/films_hostiles/*.swf 2>/dev/null
            [ -d "$corpus" ] && find "$corpus" -name '*.swf' -size -64k
            ;;
    esac
    # Hostile inputs kept from earlier faults, run under the same memory and time limits.
    ls "$racine"/fuzz/graines/"$1"/* 2>/dev/null || true
}

echec=0
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
for harnais in "$arbre"/fuzz/fuzz_*; do
    [ -x "$harnais" ] || continue
    nom="$(basename "$harnais")"
    mkdir -p "$travail/$nom"
    while IFS= read -r g; do
        [ -n "$g" ] && [ -f "$g" ] && cp "$g" "$travail/$nom/$(echo "$g" | md5sum | cut -c1-16)"
    done < <(graines "$nom")
    echo "== $nom ($duree s)"
    lancer() {
        (cd "$travail" && "$harnais" -max_total_time="$duree" -rss_limit_mb=2048 -timeout=10 \
            -print_final_stats=0 "$travail/$nom" >"$travail/$nom.log" 2>&1)
    }
    # LeakSanitizer's own tracer sometimes dies while it stops the threads at exit ("has
    # encountered a fatal error"): that says nothing of the harness, so such a run is made again once.
    statut=0
    lancer || statut=$?
    if [ "$statut" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$travail/$nom.log"; then
        echo "   (LeakSanitizer a échoué de lui-même : nouvelle exécution)"
        statut=0
        lancer || statut=$?
    fi
    if [ "$statut" -ne 0 ]; then
        echo "ÉCHEC de $nom :"
        tail -40 "$travail/$nom.log"
        echec=1
    else
        grep -E '^Done|#[0-9]+.*DONE' "$travail/$nom.log" | tail -1 || true
    fi
done
exit $echec
