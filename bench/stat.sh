#!/bin/bash
# The whole `contrats-cli stat run` process (a count of the contracts by state, its page, the list page and
# the text table written) against the sqlite3 shell running the same two statements, in paired runs on a
# dossier of 100,000 contracts. The shell loads contrats_sqlite.so, so that it groups and sorts by the text
# columns' collation. Exits 1 when the median ratio of processor times is above 1.5. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    CONTRACTS  size of the dossier (default: 100000)
#   RUNS       pairs of runs (default: 11)      DATA_DIR   an existing data folder (default: a new one)
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
CONTRACTS=${CONTRACTS:-100000}
RUNS=${RUNS:-11}

command -v sqlite3 >/dev/null || { echo "sqlite3 manque (paquet sqlite3)" >&2; exit 2; }
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target contrats-cli shipped_resources contrats_sqlite
BUILD=$(realpath "$BUILD_DIR")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
DATA=${DATA_DIR:-$WORK/data}
if [ -z "$DATA_DIR" ]; then
    "$BUILD/contrats-cli" --data-dir "$DATA" fixture --contracts "$CONTRACTS" --seed 1 >/dev/null
fi
DB="$DATA/Data/Access/CONTRACT.MDB"
DOSSIER=$("$BUILD/contrats-cli" --data-dir "$DATA" sql \
    "SELECT TOP 1 Id_File FROM CONTRACT GROUP BY Id_File ORDER BY Count(*) DESC, Id_File" | sed -n 2p)
printf '[STATFIELD]\r\nStatut [CONTRACT.State-STR]{CONTRACT.Id}\r\n[FIELDS]\r\n[FILTERS]\r\n' >"$WORK/state.stq"

# The statements the statistic runs, as the shipped Stat/DataBase.def makes them: the count over the joins
# it needs, then the list over the whole FROM expression.
FROM=$(sed -n 2p "$BUILD/Stat/DataBase.def" | tr -d '\r')
WHERE="WHERE CONTRACT.[State]<>'' AND CONTRACT.Id_File=$DOSSIER"
COUNT="SELECT DISTINCT CONTRACT.[State], COUNT(DISTINCT CONTRACT.Id) AS STATVALUE \
FROM (CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) $WHERE \
GROUP BY CONTRACT.[State] ORDER BY CONTRACT.[State];"
LIST="SELECT CONTRACT.[State] FROM $FROM $WHERE GROUP BY CONTRACT.[State] ORDER BY CONTRACT.[State];"

shell() { sqlite3 -separator $'\t' -cmd ".load $BUILD/contrats_sqlite.so" "$DB" "$COUNT" "$LIST"; }
cli() {
    "$BUILD/contrats-cli" --data-dir "$DATA" stat run "$WORK/state.stq" --dossier "$DOSSIER" \
        --html1 "$WORK/1.html" --html2 "$WORK/2.html" --text "$WORK/stat.txt"
}

# Both count the same states.
cli
if ! cmp -s <(shell | head -n "$(($(wc -l <"$WORK/stat.txt") - 1))") <(tail -n +2 "$WORK/stat.txt" | tr -d '\r'); then
    echo "the shell and contrats-cli stat run count differently" >&2
    exit 2
fi
echo "states counted: $(($(wc -l <"$WORK/stat.txt") - 1)), contracts: $(tail -n +2 "$WORK/stat.txt" | awk -F'\t' '{ s += $2 } END { print s }')"

# Each pair: the shell then the tool; elapsed, user and system seconds of the whole process.
TIMEFORMAT='%R %U %S'
for _ in $(seq "$RUNS"); do
    s=$({ time shell >/dev/null; } 2>&1)
    c=$({ time cli >/dev/null; } 2>&1)
    echo "$s $c"
done >"$WORK/pairs"

awk -v runs="$RUNS" '
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ n++; sc[n] = $2 + $3; cc[n] = $5 + $6; r[n] = cc[n] / sc[n]; se[n] = $1; ce[n] = $4; re[n] = $4 / $1 }
END {
    for (i = 1; i <= n; i++) { best = (i == 1 || r[i] < best) ? r[i] : best; worst = (i == 1 || r[i] > worst) ? r[i] : worst }
    ratio = median(r, n)
    printf "processor time: sqlite3 shell median %.3f s, contrats-cli stat run median %.3f s, over %d paired runs\n", median(sc, n), median(cc, n), runs
    printf "processor time ratio: median %.2f (target: at most 1.5), best %.2f, worst %.2f\n", ratio, best, worst
    printf "elapsed time: shell median %.3f s, contrats-cli stat run median %.3f s, ratio median %.2f (no target: it counts the other work of the machine)\n", median(se, n), median(ce, n), median(re, n)
    exit ratio > 1.5
}' "$WORK/pairs"
