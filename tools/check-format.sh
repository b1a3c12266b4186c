#!/bin/sh
# Fails when a C++ source of the project is not formatted with its .clang-format (run by CTest, and by
# tools/check-style.sh). `clang-format -i FILE` formats a file.
set -e
cd "$(dirname "$0")/.."
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
