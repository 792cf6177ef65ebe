#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the sanitizers on and runs the whole test suite; then the tests
# that use threads under ThreadSanitizer, and every fuzz target over its seed corpus.
# With arguments, only the first part runs, and the arguments go to its ctest (scripts/run-tests.sh -R Host_String).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
[ $# -eq 0 ] || exit 0

cmake --preset tsan
cmake --build --preset tsan
ctest --preset threads

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
