#!/usr/bin/env bash
# Runs one libFuzzer target over the committed corpus and the regression inputs, growing its
# own corpus in WORK (new inputs never go into the source tree). Crashes are kept in
# WORK/crashes. Prints the executions made.
#
#   fuzz_run.sh NAME FUZZER WORK SECONDS [--fresh]   open-ended: as far as SECONDS reach
#   fuzz_run.sh NAME FUZZER WORK runs=N [--fresh]    the same N executions every time: a
#                                                    fixed seed, a fixed number of runs
set -euo pipefail

name=$1 fuzzer=$2 work=$3 limit=$4 fresh=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

[ "$fresh" = "--fresh" ] && rm -rf "$work"
mkdir -p "$work/corpus" "$work/crashes"
work=$(cd "$work" && pwd)  # the targets work in a folder of their own: no relative paths

inputs=("$work/corpus" "$here/corpus/$name")
[ -d "$here/regressions/$name" ] && inputs+=("$here/regressions/$name")
# Room for full registers in the files; the program target's keys cost the most per byte.
case $name in
  loader) max_len=16384 ;;
  program) max_len=8192 ;;
  *) max_len=4096 ;;
esac
options=(-timeout=10 -print_final_stats=1 -artifact_prefix="$work/crashes/" -max_len="$max_len")
case $limit in
  runs=*) options+=(-runs="${limit#runs=}" -seed=1) span="with seed 1" ;;
  *) options+=(-max_total_time="$limit") span="in $limit s" ;;
esac
[ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")

status=0
"$fuzzer" "${options[@]}" "${inputs[@]}" >"$work/log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
if [ "$status" -ne 0 ]; then
  cat "$work/log" >&2
  echo "fuzz $name: FAILED (exit $status) after ${runs:-?} executions; inputs in $work/crashes" >&2
  exit "$status"
fi
echo "fuzz $name: ${runs:-0} executions $span"
