#!/bin/bash
# The whole `contrats-cli sql` process against the sqlite3 shell on the listing of a dossier's contracts
# through the nested joins of the navigation tree, in paired runs on a dossier of 100,000 contracts. The
# shell loads contrats_sqlite.so: ORDER BY Title sorts with the collation of the text columns. Exits 1 when
# the median ratio of processor times is above 1.2. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    CONTRACTS  size of the dossier (default: 100000)
#   RUNS       pairs of runs (default: 11)      DATA_DIR   an existing data folder (default: a new one)
set -e
CONTRACTS=${CONTRACTS:-100000}
RUNS=${RUNS:-11}
source "$(dirname "$0")/common.sh"
bench_prepare

LISTING="SELECT Distinct CONTRACT.Id, CONTRACT.Id_File, CONTRACT.Title , CONTRACT.NoContract , CONTRACT.State \
FROM (((CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN L_COMPANY ON CONTRACT.Id = \
L_COMPANY.Id_Ref) LEFT JOIN COMPANY ON L_COMPANY.Id_Company = COMPANY.Id) LEFT JOIN PEOPLE ON \
L_PEOPLE.Id_People = PEOPLE.Id WHERE CONTRACT.Id_File=$DOSSIER ORDER BY CONTRACT.Title"

shell() { sqlite3 -header -separator $'\t' -cmd ".load $BUILD/contrats_sqlite.so" "$DB" "$LISTING"; }
cli() { "$BUILD/contrats-cli" --data-dir "$DATA" sql "$LISTING"; }

# Both print the same header and rows.
if ! cmp -s <(shell) <(cli); then
    echo "the shell and contrats-cli sql print different rows" >&2
    exit 2
fi
echo "rows listed: $(($(cli | wc -l) - 1))"

# Each pair: the shell then the tool.
time_pairs

summarise_pairs "sql" 1.2
