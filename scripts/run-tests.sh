#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the sanitizers on and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
