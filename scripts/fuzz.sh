#!/usr/bin/env bash
# Fuzzes every reader of outside input for SECONDS each, all targets at once, and prints how many inputs each ran.
#   scripts/fuzz.sh 300
# New inputs go to build/fuzz/work/<target>, crashes to build/fuzz/crashes/<target>; the seed corpora in the tree
# are only read, and what the targets themselves print is dropped. A crash's input belongs in the seed corpus once
# its fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS}

scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz

build=build/fuzz
pids=()
targets=()
while IFS=: read -r target corpus; do
  [ -n "$target" ] || continue
  mkdir -p "$build/work/$target" "$build/crashes/$target"
  "$build/Binaries/$target" -max_total_time="$seconds" -print_final_stats=1 -close_fd_mask=3 \
    -artifact_prefix="$build/crashes/$target/" "$build/work/$target" "$corpus" >"$build/work/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
done <"$build/fuzz-targets.txt"

failed=0
for index in "${!pids[@]}"; do
  target=${targets[$index]}
  if wait "${pids[$index]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/work/$target.log")
    printf '%-32s %12s inputs in %s s, no crash\n' "$target" "$runs" "$seconds"
  else
    printf '%-32s FAILED: see %s and %s\n' "$target" "$build/work/$target.log" "$build/crashes/$target" >&2
    failed=1
  fi
done
exit $failed
