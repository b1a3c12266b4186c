#!/bin/bash
# The HTML list of a dossier of 10,000 contracts with the sheet of each contract behind it, written by
# `contrats-cli html list` (start-up and the copy into the output folder included). The dossier is made by
# the fixture generator (people, companies, events) with a page picture on a share of the contracts. Exits
# non-zero when the best run takes 10 s or more. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    RUNS  runs, the best kept (default: 3)
#   CONTRACTS  size of the dossier (default: 10000)    PAGES  contracts given a page (default: 100)
set -e
RUNS=${RUNS:-3}
CONTRACTS=${CONTRACTS:-10000}
PAGES=${PAGES:-100}
source "$(dirname "$0")/common.sh"

sh tools/install-deps.sh
bench_build contrats-cli shipped_resources
bench_workdir
cli() { "$CLI" --data-dir "$WORK/data" "$@"; }

dossier=$(cli fixture --contracts "$CONTRACTS" --seed 1 | sed -n 's/^dossier: //p')
for contract in $(cli sql "SELECT TOP $PAGES Id FROM CONTRACT WHERE Id_File=$dossier ORDER BY Id" | tail -n +2); do
    cli page add "$contract" resources/icons/contrats.png --title "Page du contrat $contract" >/dev/null
done

# Wall-clock time (the target) and processor time (user + system), which the other work of a loaded
# machine does not lengthen, of the best run.
TIMEFORMAT='%R %U %S'
best=999999; best_cpu=0
for run in $(seq "$RUNS"); do
    rm -rf "$WORK/out"
    times=$( { time cli html list --dossier "$dossier" "$WORK/out" >/dev/null; } 2>&1 | tail -n 1)
    read -r wall user system <<<"$times"
    if awk -v w="$wall" -v b="$best" 'BEGIN { exit !(w < b) }'; then
        best=$wall
        best_cpu=$(echo "$user + $system" | bc -l)
    fi
done
sheets=$(ls "$WORK/out" | grep -c '^fich')
pictures=$(ls "$WORK/out" | grep -c '\.jpg$')
printf 'html list of %s contracts: %.2f s (processor %.2f s) for index.htm, %s sheets and %s pictures (best of %s; target: under 10 s)\n' \
    "$CONTRACTS" "$best" "$best_cpu" "$sheets" "$pictures" "$RUNS"
[ "$sheets" -eq "$CONTRACTS" ] || { echo "html: $sheets fiches au lieu de $CONTRACTS" >&2; exit 1; }
awk -v t="$best" 'BEGIN { exit !(t >= 10) }' && { echo "html: target missed" >&2; exit 1; }
exit 0
