#!/bin/bash
# The whole `contrats-cli stat run` process (a count of the contracts by state, its page, the list page and
# the text table written) against the sqlite3 shell running the same two statements, in paired runs on a
# dossier of 100,000 contracts. The shell loads contrats_sqlite.so, so that it groups and sorts by the text
# columns' collation. Exits 1 when the median ratio of processor times is above 1.5. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    CONTRACTS  size of the dossier (default: 100000)
#   RUNS       pairs of runs (default: 11)      DATA_DIR   an existing data folder (default: a new one)
set -e
CONTRACTS=${CONTRACTS:-100000}
RUNS=${RUNS:-11}
source "$(dirname "$0")/common.sh"
bench_prepare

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

# Each pair: the shell then the tool.
time_pairs

summarise_pairs "stat run" 1.5
