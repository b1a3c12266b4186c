#!/bin/bash
# Backup, restore, compaction and an update script through contrats-cli: the backup's speed against gcab
# on the same files, then kill -9 at random moments of each command, after which the database must open
# and hold either the state before or the state after, with every picture it names on disk. See
# bench/README.md.
#   BUILD_DIR  build folder (default: build)        PICTURES  pictures of the speed test (default: 2000)
#   TRIALS     kills per command (default: 100)     KILL_PICTURES  pictures of the kill test (default: 300)
#   RUN_SPEED  0 skips the speed test               COMMANDS  the commands killed (default: all four)
set -e
PICTURES=${PICTURES:-2000}
TRIALS=${TRIALS:-100}
KILL_PICTURES=${KILL_PICTURES:-300}
RUN_SPEED=${RUN_SPEED:-1}
COMMANDS=${COMMANDS:-backup restore compact maj}
source "$(dirname "$0")/common.sh"

sh tools/install-deps.sh
command -v gcab >/dev/null || { echo "gcab manque (paquet gcab)" >&2; exit 1; }
bench_build contrats-cli shipped_resources
bench_workdir

cli() { "$CLI" --data-dir "$1" "${@:2}"; }
# One value of a one-column query (the tool prints the column's name first).
value() { cli "$1" sql "$2" | sed -n 2p; }

# A data folder with a dossier of as many contracts as pictures, one stored picture each (100 kB of
# incompressible bytes, as a JPEG is), and one attached file for every tenth contract.
make_data() {
    local data=$1 count=$2
    cli "$data" fixture --contracts "$count" --seed 1 >/dev/null
    cli "$data" sql "INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title) SELECT Id_File, Id, Title FROM CONTRACT" >/dev/null
    cli "$data" sql "INSERT INTO CONTRACTFILE (Id_File, Id_Ref, Title) SELECT Id_File, Id, Title FROM CONTRACT WHERE Id % 10 = 0" >/dev/null
    mkdir -p "$data/Data/Images" "$data/Data/Files"
    for id in $(cli "$data" sql "SELECT Id FROM CONTRACTIMG" | tail -n +2); do
        head -c 102400 /dev/urandom >"$data/Data/Images/Doc$id.jpg"
    done
    for id in $(cli "$data" sql "SELECT Id FROM CONTRACTFILE" | tail -n +2); do
        head -c 20000 /dev/urandom >"$data/Data/Files/File$id.f"
    done
}

# ---------------------------------------------------------------- speed
status=0
if [ "$RUN_SPEED" != 0 ]; then
    SPEED="$WORK/speed"
    make_data "$SPEED" "$PICTURES"
    best_ours=999999; best_gcab=999999
    for run in 1 2 3; do
        start=$(now); cli "$SPEED" backup "$WORK/ours.bkp" >/dev/null; end=$(now)
        best_ours=$(echo "$end - $start" | bc -l | awk -v b="$best_ours" '{ print ($1 < b) ? $1 : b }')
        rm -f "$WORK/gcab.cab"
        start=$(now)
        (cd "$SPEED/Data" && gcab -cz "$WORK/gcab.cab" Access/CONTRACT.MDB Images/* Files/*.f)
        end=$(now)
        best_gcab=$(echo "$end - $start" | bc -l | awk -v b="$best_gcab" '{ print ($1 < b) ? $1 : b }')
    done
    size=$(du -sm "$SPEED/Data" | cut -f1)
    ratio=$(echo "$best_ours / $best_gcab" | bc -l)
    printf 'backup of %s pictures (%s MB of data): %.2f s, gcab -cz on the same files: %.2f s (best of 3)\n' \
        "$PICTURES" "$size" "$best_ours" "$best_gcab"
    printf 'backup ratio: %.2f (target: at most 1.3)\n' "$ratio"
    awk -v r="$ratio" 'BEGIN { exit !(r > 1.3) }' && { echo "backup: target missed" >&2; status=1; }
    rm -rf "$SPEED" "$WORK/ours.bkp" "$WORK/gcab.cab"
fi

# ---------------------------------------------------------------- kill -9
PRISTINE="$WORK/pristine"
make_data "$PRISTINE" "$KILL_PICTURES"
cli "$PRISTINE" backup "$WORK/archive.bkp" >/dev/null
# The state "after" of a restore is the archive's; "before" has one dossier more and pictures of its own.
cli "$PRISTINE" dossier add "Ajouté après la sauvegarde" >/dev/null
cli "$PRISTINE" sql "INSERT INTO CONTRACTIMG (Id_File, Title) VALUES (1, 'en plus')" >/dev/null
extra=$(value "$PRISTINE" "SELECT MAX(Id) FROM CONTRACTIMG")
head -c 102400 /dev/urandom >"$PRISTINE/Data/Images/Doc$extra.jpg"
# ... and a picture whose content changed since: the restore replaces it in place.
changed=$(value "$PRISTINE" "SELECT MIN(Id) FROM CONTRACTIMG")
sum_after=$(md5sum <"$PRISTINE/Data/Images/Doc$changed.jpg")
head -c 102400 /dev/urandom >"$PRISTINE/Data/Images/Doc$changed.jpg"
sum_before=$(md5sum <"$PRISTINE/Data/Images/Doc$changed.jpg")
dossiers_before=$(value "$PRISTINE" "SELECT COUNT(*) FROM PROFILES")
dossiers_after=$((dossiers_before - 1))

# Checks a data folder after a kill (the tool that reads it starts as the program does, settling what a
# stopped restore left): the database opens, holds one of the expected dossier counts, and every picture
# and attached file it names exists. Prints the failure and returns 1 otherwise.
check() {
    local data=$1 allowed=$2 count id
    count=$(value "$data" "SELECT COUNT(*) FROM PROFILES" 2>/dev/null) || { echo "la base ne s'ouvre pas"; return 1; }
    case " $allowed " in *" $count "*) ;; *) echo "$count dossiers, attendu : $allowed"; return 1 ;; esac
    for id in $(cli "$data" sql "SELECT Id FROM CONTRACTIMG" | tail -n +2); do
        [ -f "$data/Data/Images/Doc$id.jpg" ] || { echo "image Doc$id.jpg manquante"; return 1; }
    done
    for id in $(cli "$data" sql "SELECT Id FROM CONTRACTFILE" | tail -n +2); do
        [ -f "$data/Data/Files/File$id.f" ] || { echo "fichier File$id.f manquant"; return 1; }
    done
}

# After a restore, moreover, the changed picture has the content of the state the database holds.
check_restore() {
    local data=$1 allowed=$2 count sum
    check "$data" "$allowed" || return 1
    count=$(value "$data" "SELECT COUNT(*) FROM PROFILES")
    sum=$(md5sum <"$data/Data/Images/Doc$changed.jpg")
    if [ "$count" -eq "$dossiers_before" ] && [ "$sum" != "$sum_before" ]; then
        echo "image Doc$changed.jpg de la sauvegarde avec la base d'avant"; return 1
    fi
    if [ "$count" -ne "$dossiers_before" ] && [ "$sum" != "$sum_after" ]; then
        echo "image Doc$changed.jpg d'avant avec la base restaurée"; return 1
    fi
}

# After an update script, moreover, its changes are there all together or not at all: no title or every
# title carries the script's mark, as the dossier count says.
check_maj() {
    local data=$1 allowed=$2 count marked total
    check "$data" "$allowed" || return 1
    count=$(value "$data" "SELECT COUNT(*) FROM PROFILES")
    marked=$(value "$data" "SELECT COUNT(*) FROM CONTRACT WHERE Title LIKE '%(maj)'")
    total=$(value "$data" "SELECT COUNT(*) FROM CONTRACT")
    if [ "$count" -eq "$dossiers_before" ] && [ "$marked" -ne 0 ]; then
        echo "$marked titres marqués sans le dossier ajouté"; return 1
    fi
    if [ "$count" -ne "$dossiers_before" ] && [ "$marked" -ne "$total" ]; then
        echo "$marked titres marqués sur $total avec le dossier ajouté"; return 1
    fi
}

# Runs the command once to learn how long it takes, then TRIALS times on a fresh copy, killed after a
# random part of that time.
trials() {
    local name=$1 allowed=$2; shift 2
    local data="$WORK/trial" start end length failures=0 trial delay reason
    rm -rf "$data"; cp -a "$PRISTINE" "$data"
    start=$(now); cli "$data" "$@" >/dev/null; end=$(now)
    length=$(echo "$end - $start" | bc -l)
    for trial in $(seq "$TRIALS"); do
        rm -rf "$data"; cp -a "$PRISTINE" "$data"
        delay=$(awk -v l="$length" -v s="$RANDOM" 'BEGIN { srand(s); printf "%.3f", rand() * l * 1.1 }')
        "$CLI" --data-dir "$data" "$@" >/dev/null 2>&1 &
        sleep "$delay"
        kill -9 $! 2>/dev/null || true
        wait $! 2>/dev/null || true
        if ! reason=$(${CHECK:-check} "$data" "$allowed"); then
            failures=$((failures + 1))
            echo "$name, essai $trial (arrêt après $delay s) : $reason" >&2
        fi
    done
    printf '%s killed %s times at random within %.2f s: %s failure(s)\n' "$name" "$TRIALS" "$length" "$failures"
    [ "$failures" -eq 0 ] || status=1
}

# The update script: it adds a dossier, marks every title, takes the thumbnails out to files and compacts.
printf '%s\r\n' "// Essai d'interruption" "NotTableExists(ESSAI_MAJ)" \
    "SqlExe{CREATE TABLE ESSAI_MAJ (Id COUNTER PRIMARY KEY, Nom TEXT(50))}" \
    "SqlExe{INSERT INTO PROFILES (LoginName) VALUES ('Ajouté par le script')}" \
    "SqlExe{UPDATE CONTRACT SET Title = Title & ' (maj)'}" \
    "SqlExe{UPDATE CONTRACTIMG SET ImgMini = Title}" "END" \
    'ExtractJpegImage("CONTRACTIMG","ImgMini","Mini")' "CompactDataBase(CONTRACT.MDB)" >"$WORK/kill.maj"
for command in $COMMANDS; do
    case $command in
    backup) trials backup "$dossiers_before" backup "$WORK/kill.bkp" ;;
    restore) CHECK=check_restore trials restore "$dossiers_before $dossiers_after" restore "$WORK/archive.bkp" ;;
    compact) trials compact "$dossiers_before" compact ;;
    maj) CHECK=check_maj trials maj "$dossiers_before $((dossiers_before + 1))" maj "$WORK/kill.maj" ;;
    *) echo "commande inconnue : $command" >&2; exit 2 ;;
    esac
done
exit $status
