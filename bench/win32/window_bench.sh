#!/usr/bin/env bash
# quenlith.exe against a bare Win32 window with the same nine controls,
# both under one Wine in one Xvfb, alternately: the time from the start of
# the process until its window is shown and painted (measure.cpp), and its
# working set then.
# Prints the medians and their ratios. Target: at most 1.1 in each.
# Usage: bench/win32/window_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/windows}
runs=${2:-21}
bin=$build/bin
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$wineserver" -k 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
"$wine" wineboot -i >/dev/null 2>&1

measure() { "$wine" "$bin/quenlith_window_measure.exe" "$1" | tr -d '\r'; }
# One warm-up each: Wine's own DLLs and the fonts in the page cache.
measure "$bin/quenlith.exe" >/dev/null
measure "$bin/quenlith_bare_window.exe" >/dev/null
for ((i = 0; i < runs; i++)); do
  measure "$bin/quenlith.exe" >>"$work/quenlith"
  measure "$bin/quenlith_bare_window.exe" >>"$work/bare"
done
if awk '$1 < 0 || $3 != 0 { bad = 1 } END { exit !bad }' "$work/quenlith" "$work/bare"; then
  echo "a window was not painted or did not end cleanly:" >&2
  cat "$work/quenlith" "$work/bare" >&2
  exit 1
fi
median() { cut -d' ' -f"$2" "$1" | sort -n | sed -n "$(((runs + 1) / 2))p"; }
qt=$(median "$work/quenlith" 1) qw=$(median "$work/quenlith" 2)
bt=$(median "$work/bare" 1) bw=$(median "$work/bare" 2)
awk -v qt="$qt" -v bt="$bt" -v qw="$qw" -v bw="$bw" -v runs="$runs" 'BEGIN {
  printf "under Wine, median of %d runs each\n", runs
  printf "  start to first paint: quenlith.exe %.1f ms, bare window %.1f ms, ratio %.3f (target <= 1.1)\n", qt / 1000, bt / 1000, qt / bt
  printf "  working set:          quenlith.exe %.1f MiB, bare window %.1f MiB, ratio %.3f (target <= 1.1)\n", qw / 1024, bw / 1024, qw / bw }'
ls -l "$bin/quenlith.exe" "$bin/quenlith_bare_window.exe" | awk '{ printf "  size: %s %d bytes\n", $NF, $5 }'
