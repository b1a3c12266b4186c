#!/bin/bash
# Attaching a 50 MB file to a contract and extracting it again through contrats-cli (start-up included),
# against gcab -cz plus gcab -x on the same file, in paired runs. Exits non-zero when the target is missed.
# See bench/README.md.
#   BUILD_DIR  build folder (default: build)    RUNS  paired runs, the best of each kept (default: 3)
#   MEGABYTES  size of the file (default: 50)
set -e
RUNS=${RUNS:-3}
MEGABYTES=${MEGABYTES:-50}
source "$(dirname "$0")/common.sh"

sh tools/install-deps.sh
command -v gcab >/dev/null || { echo "gcab manque (paquet gcab)" >&2; exit 1; }
bench_build contrats-cli shipped_resources
bench_workdir
cli() { "$CLI" --data-dir "$WORK/data" "$@"; }

# What people attach: half already compressed (random bytes, as in a JPEG or a ZIP), half text.
half=$((MEGABYTES * 1024 * 1024 / 2))
head -c "$half" /dev/urandom >"$WORK/rapport.pdf"
seq 1 100000000 | head -c "$half" >>"$WORK/rapport.pdf"
dossier=$(cli dossier add "Mesure" | tail -n 1)
cli sql "INSERT INTO CONTRACT (Id_File, Title) VALUES ($dossier, 'Bail')" >/dev/null
contract=$(cli sql "SELECT Max(Id) FROM CONTRACT" | sed -n 2p)

best_ours=999999; best_gcab=999999
for run in $(seq "$RUNS"); do
    rm -f "$WORK/copy.pdf"
    start=$(now)
    id=$(cli file attach "$contract" "$WORK/rapport.pdf")
    cli file extract "$id" "$WORK/copy.pdf"
    end=$(now)
    cmp -s "$WORK/rapport.pdf" "$WORK/copy.pdf" || { echo "la copie extraite diffère" >&2; exit 1; }
    best_ours=$(echo "$end - $start" | bc -l | awk -v b="$best_ours" '{ print ($1 < b) ? $1 : b }')

    rm -rf "$WORK/gcab.cab" "$WORK/out"; mkdir "$WORK/out"
    start=$(now)
    (cd "$WORK" && gcab -cz gcab.cab rapport.pdf && gcab -x -C out gcab.cab)
    end=$(now)
    best_gcab=$(echo "$end - $start" | bc -l | awk -v b="$best_gcab" '{ print ($1 < b) ? $1 : b }')
done
ratio=$(echo "$best_ours / $best_gcab" | bc -l)
printf 'attach + extract of %s MB: %.2f s, gcab -cz + gcab -x: %.2f s (best of %s)\n' \
    "$MEGABYTES" "$best_ours" "$best_gcab" "$RUNS"
printf 'attachment ratio: %.2f (target: at most 1.5)\n' "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }' && { echo "attachments: target missed" >&2; exit 1; }
exit 0
