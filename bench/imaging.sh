#!/bin/sh
# Storing a 6000 x 3000 page against ImageMagick 6 (convert-im6.q16, Debian package imagemagick-6.q16) on
# the same file. Exits non-zero when the target is missed. See bench/README.md.
#   BUILD_DIR  build folder (default: build)    RUNS  runs of each measure (default: 3)
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-3}

sh tools/install-deps.sh
command -v convert-im6.q16 >/dev/null || { echo "convert-im6.q16 manque (paquet imagemagick-6.q16)" >&2; exit 1; }
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target shipped_resources bench_imaging
"$BUILD_DIR/bench/bench_imaging" --runs "$RUNS"
