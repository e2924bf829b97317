#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# few seconds from its seed corpus, after its regression cases. A crash, a
# sanitizer report or a failed check ends with a non-zero status and leaves
# the input in build-fuzz/fuzz/crashes/: copy it to fuzz/regressions/TARGET/.
# Usage: fuzz/run.sh [SECONDS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
build=build-fuzz
targets="drop_files records park_files site_config console_keys telnet"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSKULKTON_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
mkdir -p "$build/fuzz/crashes"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in $targets; do
  bin="$build/fuzz/fuzz_$t"
  if [ -d "fuzz/regressions/$t" ] && [ -n "$(ls -A "fuzz/regressions/$t")" ]; then
    "$bin" "fuzz/regressions/$t"/* >/dev/null 2>&1 || { echo "fuzz_$t: a regression case fails again"; exit 1; }
  fi
  work="$build/fuzz/corpus-$t"
  mkdir -p "$work"
  # New inputs go to the work directory; the seeds in the tree stay as they are.
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/crashes/$t-" \
    "$work" "fuzz/corpus/$t" 2>"$build/fuzz/$t.log" || { tail -40 "$build/fuzz/$t.log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz/$t.log")
  echo "fuzz_$t: $runs runs in ${seconds}s, no failure"
done
