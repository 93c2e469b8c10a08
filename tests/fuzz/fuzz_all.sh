#!/usr/bin/env bash
# `make fuzz`: every fuzz target of a build for the same number of seconds, side by side,
# each growing its corpus in BUILD/fuzz-work/NAME. Prints the executions of each and in all.
#
#   fuzz_all.sh BUILD SECONDS
set -uo pipefail

build=$1 seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

pids=() names=()
for fuzzer in "$build"/tests/fuzz/radid_fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=${fuzzer##*/radid_fuzz_}
  echo "fuzzing $name for $seconds s"
  "$here/fuzz_run.sh" "$name" "$fuzzer" "$build/fuzz-work/$name" "$seconds" \
    >"$build/fuzz-work-$name.out" 2>&1 &
  pids+=($!) names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 1; }

failed=0 total=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  out="$build/fuzz-work-${names[$i]}.out"
  tail -n 1 "$out"
  runs=$(sed -n 's/^fuzz .*: \([0-9]*\) executions.*/\1/p' "$out" | tail -n 1)
  total=$((total + ${runs:-0}))
done
echo "fuzz: $total executions in all"
[ "$failed" -eq 0 ] || echo "fuzz: a target failed; its log is in $build/fuzz-work-NAME.out" >&2
exit "$failed"
