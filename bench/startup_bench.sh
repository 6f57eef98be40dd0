#!/usr/bin/env bash
# Cold start of quenlith to its first painted window, and its peak memory,
# against a minimal Qt Widgets program with the same nine controls; both run
# alternately under one Xvfb. Prints the medians and their ratios.
# Targets: at most 1.15 in time and 1.10 in peak memory.
# Usage: bench/startup_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/ci}
runs=${2:-21}
measure=$build/bench/startup/measure
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QUENLITH_EXIT_AFTER_FIRST_PAINT=1 XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# One warm-up each, so both find the libraries and fonts in the page cache.
"$measure" "$build/ui/quenlith" >/dev/null
"$measure" "$build/bench/startup/minimal_window" >/dev/null
for ((i = 0; i < runs; i++)); do
  "$measure" "$build/ui/quenlith" >>"$work/quenlith"
  "$measure" "$build/bench/startup/minimal_window" >>"$work/minimal"
done
if awk '$3 != 0 { bad = 1 } END { exit !bad }' "$work/quenlith" "$work/minimal"; then
  echo "a run did not end cleanly" >&2
  exit 1
fi
median() { cut -d' ' -f"$2" "$1" | sort -n | sed -n "$(((runs + 1) / 2))p"; }
qt=$(median "$work/quenlith" 1) qm=$(median "$work/quenlith" 2)
mt=$(median "$work/minimal" 1) mm=$(median "$work/minimal" 2)
awk -v qt="$qt" -v mt="$mt" -v qm="$qm" -v mm="$mm" -v runs="$runs" 'BEGIN {
  printf "median of %d runs each\n", runs
  printf "  start to first paint: quenlith %.1f ms, minimal %.1f ms, ratio %.3f (target <= 1.15)\n", qt / 1000, mt / 1000, qt / mt
  printf "  peak memory:          quenlith %.1f MiB, minimal %.1f MiB, ratio %.3f (target <= 1.10)\n", qm / 1024, mm / 1024, qm / mm }'
