#!/bin/bash
# The contract list of a dossier printed to PDF through contrats-cli (start-up included): a list of at
# least 100 pages must be written in under 5 s. Exits non-zero when the target is missed. See
# bench/README.md.
#   BUILD_DIR  build folder (default: build)    RUNS  runs, the best kept (default: 3)
#   CONTRACTS  contracts of the dossier (default: 3300, 104 pages of 32 rows)
set -e
RUNS=${RUNS:-3}
CONTRACTS=${CONTRACTS:-3300}
source "$(dirname "$0")/common.sh"

sh tools/install-deps.sh
bench_build contrats-cli shipped_resources
bench_workdir
TIMEFORMAT='%U %S'
cli() { "$CLI" --data-dir "$WORK/data" "$@"; }

cli fixture --contracts "$CONTRACTS" --seed 1 >/dev/null
dossier=$(cli dossier list | sed -n 2p | cut -f 1)

best=999999; best_cpu=999999
for run in $(seq "$RUNS"); do
    rm -f "$WORK/liste.pdf"
    start=$(now)
    cpu=$( { time cli report list --dossier "$dossier" --pdf "$WORK/liste.pdf" >"$WORK/out" 2>/dev/null; } 2>&1)
    end=$(now)
    written=$(cat "$WORK/out")
    best=$(echo "$end - $start" | bc -l | awk -v b="$best" '{ print ($1 < b) ? $1 : b }')
    best_cpu=$(echo "$cpu" | awk -v b="$best_cpu" '{ t = $1 + $2; print (t < b) ? t : b }')
done
pages=${written%% *}
printf 'contract list of %s contracts to PDF: %s pages, %.2f s (best of %s; target: under 5 s for 100 pages)\n' \
    "$CONTRACTS" "$pages" "$best" "$RUNS"
# The processor time, which the other work of a loaded machine does not lengthen.
printf 'processor time of that run: %.2f s (best)\n' "$best_cpu"
[ "$pages" -ge 100 ] || { echo "reports: fewer than 100 pages written" >&2; exit 1; }
awk -v t="$best" 'BEGIN { exit !(t >= 5) }' && { echo "reports: target missed" >&2; exit 1; }
exit 0
