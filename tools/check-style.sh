#!/bin/sh
# Checks the formatting (clang-format) and the clang-tidy checks of the project on every source file.
# Needs a configured build folder (./build, for compile_commands.json). Exits non-zero on any finding.
set -e
cd "$(dirname "$0")/.."
tools/check-format.sh
run-clang-tidy -quiet -p build -j "$(nproc)" '^(?!.*(/build/|/tests/layers/)).*/(src|tests|bench)/.*\.cpp$' 2>/dev/null | tee build/clang-tidy.log |
  grep -E 'warning:|error:' && exit 1
echo "clang-format et clang-tidy : rien à signaler."
