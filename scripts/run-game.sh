#!/usr/bin/env bash
# Sets up a fresh machine, builds the host program and the modules, and runs a session with them loaded.
# Arguments go to the host program (see --help), e.g. --modules Tandemor,Benchrush --ticks 120.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/Binaries/VelmoraGame "$@"
