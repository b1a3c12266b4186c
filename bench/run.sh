#!/bin/sh
# Builds the tool and the benchmarks, makes a dossier of 100,000 contracts in a temporary data folder and
# measures it. Exits non-zero when a target is missed. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    CONTRACTS  size of the dossier (default: 100000)
#   RUNS       runs of each measure (default: 5)
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
CONTRACTS=${CONTRACTS:-100000}
RUNS=${RUNS:-5}

sh tools/install-deps.sh
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target contrats-cli shipped_resources bench_dataset bench_mainwindow bench_engine \
  bench_grid bench_engine_like bench_search bench_parties contrats_sqlite

DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT INT TERM
"$BUILD_DIR/contrats-cli" --data-dir "$DATA" fixture --contracts "$CONTRACTS" --seed 1
# Every measure runs, then the script fails when one missed a target. The windows come first: the
# dataset's measure lengthens the memos of the dossier.
status=0
"$BUILD_DIR/bench/bench_mainwindow" --data-dir "$DATA" --runs "$RUNS" || status=$?
"$BUILD_DIR/bench/bench_grid" --data-dir "$DATA" --runs "$RUNS" || status=$?
"$BUILD_DIR/bench/bench_parties" --data-dir "$DATA" --runs "$RUNS" || status=$?
"$BUILD_DIR/bench/bench_dataset" --data-dir "$DATA" --runs "$RUNS" || status=$?
"$BUILD_DIR/bench/bench_engine" --runs "$RUNS" || status=$?
"$BUILD_DIR/bench/bench_engine_like" --data-dir "$DATA" --runs "$RUNS" || status=$?
DATA_DIR="$DATA" BUILD_DIR="$BUILD_DIR" bash bench/cli_sql.sh || status=$?
# The keyword scan is also timed on a dossier of a tenth of the size, to see how it grows.
"$BUILD_DIR/contrats-cli" --data-dir "$DATA" fixture --contracts $((CONTRACTS / 10)) --seed 2 --name "Dixième" >/dev/null
"$BUILD_DIR/bench/bench_search" --data-dir "$DATA" --runs "$RUNS" || status=$?
exit $status
