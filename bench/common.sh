# Sourced by the benchmark scripts that drive contrats-cli, after they set their own defaults. Leaves the
# shell at the top of the source tree.
#   BUILD_DIR  build folder (default: build)    NO_BUILD=1  use the programs already built
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD_DIR=${BUILD_DIR:-build}

# Builds the given targets (unless NO_BUILD), configuring the build folder first when it is new. Sets BUILD
# (absolute) and CLI.
bench_build() {
    if [ -z "$NO_BUILD" ]; then
        [ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
        cmake --build "$BUILD_DIR" --target "$@"
    fi
    BUILD=$(realpath "$BUILD_DIR")
    CLI="$BUILD/contrats-cli"
}

# Sets WORK, a temporary folder removed when the script ends.
bench_workdir() {
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT INT TERM
}

# Seconds since the epoch, to the nanosecond.
now() { date +%s.%N; }

# For the benchmarks against the sqlite3 shell in paired runs on a fixture dossier, after they set
# CONTRACTS and RUNS. DATA_DIR: an existing data folder (default: a new fixture of CONTRACTS contracts).
# Builds the tool, the resources and the engine extension (unless NO_BUILD) and makes the fixture. Sets
# BUILD (absolute), CLI, WORK (a temporary folder removed on exit), DATA, DB (its database) and DOSSIER (the
# dossier with the most contracts).
bench_prepare() {
    command -v sqlite3 >/dev/null || { echo "sqlite3 manque (paquet sqlite3)" >&2; exit 2; }
    bench_build contrats-cli shipped_resources contrats_sqlite
    bench_workdir
    DATA=${DATA_DIR:-$WORK/data}
    if [ -z "$DATA_DIR" ]; then
        "$CLI" --data-dir "$DATA" fixture --contracts "$CONTRACTS" --seed 1 >/dev/null
    fi
    DB="$DATA/Data/Access/CONTRACT.MDB"
    DOSSIER=$("$CLI" --data-dir "$DATA" sql \
        "SELECT TOP 1 Id_File FROM CONTRACT GROUP BY Id_File ORDER BY Count(*) DESC, Id_File" | sed -n 2p)
}

# Runs the functions shell then cli RUNS times, their output thrown away, and writes a line a pair to
# $WORK/pairs: elapsed, user and system seconds of the whole shell process, then the same of the tool's.
time_pairs() {
    local TIMEFORMAT='%R %U %S' s c
    for _ in $(seq "$RUNS"); do
        s=$({ time shell >/dev/null; } 2>&1)
        c=$({ time cli >/dev/null; } 2>&1)
        echo "$s $c"
    done >"$WORK/pairs"
}

# The awk function median(a, n) of the first n values of a, for the summaries of the pairs.
MEDIAN_AWK='
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}'

# Prints the medians of $WORK/pairs for the tool's command named $1 (processor times, their ratio against
# the shell's with the best and worst pairs, elapsed times); fails when the median ratio of processor times
# is above $2.
summarise_pairs() {
    awk -v runs="$RUNS" -v name="$1" -v target="$2" "$MEDIAN_AWK"'
{ n++; sc[n] = $2 + $3; cc[n] = $5 + $6; r[n] = cc[n] / sc[n]; se[n] = $1; ce[n] = $4; re[n] = $4 / $1 }
END {
    for (i = 1; i <= n; i++) { best = (i == 1 || r[i] < best) ? r[i] : best; worst = (i == 1 || r[i] > worst) ? r[i] : worst }
    ratio = median(r, n)
    printf "processor time: sqlite3 shell median %.3f s, contrats-cli %s median %.3f s, over %d paired runs\n", median(sc, n), name, median(cc, n), runs
    printf "processor time ratio: median %.2f (target: at most %s), best %.2f, worst %.2f\n", ratio, target, best, worst
    printf "elapsed time: shell median %.3f s, contrats-cli %s median %.3f s, ratio median %.2f (no target: it counts the other work of the machine)\n", median(se, n), name, median(ce, n), median(re, n)
    exit ratio > target + 0
}' "$WORK/pairs"
}
