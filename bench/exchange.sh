#!/bin/bash
# Text export and import through the whole `contrats-cli` process. Export: every contract of the largest
# dossier of a 100,000-contract fixture with people and companies (17 fields), against the sqlite3 shell
# writing the same join to a file; exits 1 when the median ratio of processor times is above 2. Import:
# files of 25,000, 50,000 and 100,000 lines naming 20,000 distinct people into new dossiers; exits 1 when
# 100,000 lines take 20 s of processor time or more, or when the processor time per line at 100,000 is more
# than 1.5 times the one at 25,000 (not linear). Processor times, since the elapsed ones count the other
# work of a shared machine (they are printed too). See bench/README.md.
#   BUILD_DIR  build folder (default: build)    CONTRACTS  size of the fixture (default: 100000)
#   RUNS       pairs of export runs (default: 5)   NO_BUILD=1  use the programs already built
#   EXTENSION  the program's engine extension for the shell (default: contrats_sqlite.so of the build)
set -e
CONTRACTS=${CONTRACTS:-100000}
RUNS=${RUNS:-5}
# The import adds dossiers: it works on a fixture of its own.
DATA_DIR=
source "$(dirname "$0")/common.sh"
bench_prepare
EXTENSION=${EXTENSION:-$BUILD/contrats_sqlite.so}

# ---- export
FIELDS=("Désignation" "Référence" "Code" "N° du contrat" "Date (signature)" "Date (effet)" "Date (échéance)"
        "Durée (mois)" "Alerte (mois)" "Montant annuel" "Tacite reconduction" "Support" "Détails" "Catégorie"
        "Localisation" "Personnes physiques" "Personnes morales")
ARGS=()
for f in "${FIELDS[@]}"; do ARGS+=(--field "$f"); done
JOIN="SELECT DISTINCT PEOPLE.Name, COMPANY.Title, CONTRACT.Location, CONTRACT.Category, CONTRACT.Detail, \
CONTRACT.Support, CONTRACT.TacitRenewal, CONTRACT.AnnualCost, CONTRACT.Alarm, CONTRACT.Length, CONTRACT.Date_Term, \
CONTRACT.Date_Start, CONTRACT.Date_Sign, CONTRACT.NoContract, CONTRACT.Code, CONTRACT.Reference, CONTRACT.Title, \
CONTRACT.Id FROM (((CONTRACT LEFT JOIN L_COMPANY ON CONTRACT.Id = L_COMPANY.Id_Ref) LEFT JOIN L_PEOPLE ON \
CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN COMPANY ON L_COMPANY.Id_Company = COMPANY.Id) LEFT JOIN PEOPLE ON \
L_PEOPLE.Id_People = PEOPLE.Id WHERE CONTRACT.Id>-1 AND CONTRACT.Id_File=$DOSSIER ORDER BY CONTRACT.Id;"

shell() { sqlite3 -separator ';' -cmd ".load $EXTENSION" -cmd ".output $WORK/shell.txt" "$DB" "$JOIN"; }
cli() { "$CLI" --data-dir "$DATA" export --dossier "$DOSSIER" "${ARGS[@]}" --sep ';' "$WORK/export.txt" >"$WORK/exported"; }

cli
echo "contracts exported: $(cat "$WORK/exported") ($(stat -c %s "$WORK/export.txt") bytes)"
shell
echo "rows written by the shell: $(wc -l <"$WORK/shell.txt")"

time_pairs

status=0
awk -v runs="$RUNS" "$MEDIAN_AWK"'
{ n++; sc[n] = $2 + $3; cc[n] = $5 + $6; r[n] = cc[n] / sc[n]; se[n] = $1; ce[n] = $4 }
END {
    ratio = median(r, n)
    printf "export, processor time: sqlite3 shell median %.3f s, contrats-cli export median %.3f s, over %d paired runs\n", median(sc, n), median(cc, n), runs
    printf "export, processor time ratio: median %.2f (target: at most 2)\n", ratio
    printf "export, elapsed: shell median %.3f s, contrats-cli median %.3f s\n", median(se, n), median(ce, n)
    exit ratio > 2
}' "$WORK/pairs" || status=1

# ---- import: lines naming 20,000 distinct people (and 5,000 companies), each a new contract number.
make_file() {
    awk -v n="$1" 'BEGIN {
        printf "Désignation;N° du contrat;Date (effet);Montant annuel;Durée (mois);Tacite reconduction;Support;"
        printf "Personnes physiques n°1 (Nom);Personnes physiques n°1 (Qualité);Personnes morales n°1 (Nom)\r\n"
        for (i = 1; i <= n; i++)
            printf "Contrat %d;N-%d;%02d/%02d/20%02d;%d,%02d;%d;%s;Support %d;Personne %d;Qualité %d;Société %d\r\n",
                i, i, 1 + i % 28, 1 + i % 12, i % 30, i % 5000, i % 100, 12 + i % 48, (i % 2 ? "Oui" : "Non"),
                i % 40, i % 20000, i % 7, i % 5000
    }' >"$2"
}
TIMEFORMAT='%R %U %S'
for lines in 25000 50000 100000; do
    make_file "$lines" "$WORK/import-$lines.csv"
    dossier=$("$CLI" --data-dir "$DATA" dossier add "Import $lines")
    t=$({ time "$CLI" --data-dir "$DATA" import --dossier "$dossier" "$WORK/import-$lines.csv" --sep ';' >"$WORK/count" 2>"$WORK/err"; } 2>&1)
    echo "import of $lines lines: $(cat "$WORK/count") contracts, elapsed, user and system seconds: $t"
    echo "$lines $t" >>"$WORK/imports"
done
awk '
{ n++; lines[n] = $1; t[n] = $2; cpu[n] = $3 + $4 }
END {
    first = cpu[1] / lines[1]; last = cpu[n] / lines[n]
    printf "import, processor seconds per 1,000 lines: %.3f at %d lines, %.3f at %d lines (ratio %.2f, target: at most 1.5)\n", first * 1000, lines[1], last * 1000, lines[n], last / first
    printf "import of %d lines: %.1f s of processor (target: under 20 s), %.1f s elapsed\n", lines[n], cpu[n], t[n]
    exit (cpu[n] >= 20 || last / first > 1.5)
}' "$WORK/imports" || status=1
exit $status
