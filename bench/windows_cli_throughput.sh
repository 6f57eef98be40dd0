#!/usr/bin/env bash
# Times quenlith-cli.exe under Wine as a whole process writing 1,000,000
# seeded random amounts (bench/amounts.h, made by make_amounts.exe) in
# capitals from a file to /dev/null, against line_echo.exe, built the same way
# (MinGW-w64, static, the tool's own line reader and output buffer), which
# reads each line and writes it back: what is left is the conversion.
# Runs alternate, so both meet the same load on a shared machine; prints the
# median of the runs of each in ns per amount, wall and CPU, and the median
# of the ratios. Target: writing at most 1.6 times the echo.
# Usage: bench/windows_cli_throughput.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/windows}
runs=${2:-7}
count=1000000
wine=$build/wine-run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$wine" "$build/bin/make_amounts.exe" "$count" >"$work/amounts" 2>/dev/null
[[ $(wc -l <"$work/amounts") -eq $count ]] || { echo "make_amounts.exe failed" >&2; exit 1; }

# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

# The first start of a Wine prefix sets it up; no run should pay that.
"$wine" "$build/bin/line_echo.exe" </dev/null >/dev/null
: >"$work/times"
for ((r = 0; r < runs; r++)); do
  read -r ew ec <<<"$(once "$work/amounts" "$wine" "$build/bin/line_echo.exe")"
  read -r ww wc <<<"$(once "$work/amounts" "$wine" "$build/bin/quenlith-cli.exe")"
  echo "$ew $ec $ww $wc $(awk -v a="$ww" -v b="$ew" -v c="$wc" -v d="$ec" 'BEGIN { print a / b, c / d }')" >>"$work/times"
done
col() { awk -v k="$1" '{ print $k }' "$work/times" | median; }
awk -v ew="$(col 1)" -v ec="$(col 2)" -v ww="$(col 3)" -v wc="$(col 4)" -v rw="$(col 5)" -v rc="$(col 6)" \
    -v n="$count" -v runs="$runs" 'BEGIN {
  printf "echo (line_echo.exe): %d lines, median of %d runs: %.1f ns per line wall, %.1f ns CPU\n", n, runs, ew * 1e9 / n, ec * 1e9 / n
  printf "writing (quenlith-cli.exe): %.1f ns per amount wall, %.1f ns CPU\n", ww * 1e9 / n, wc * 1e9 / n
  printf "median ratio writing / echo: %.2f wall, %.2f CPU (aim: at most 1.6)\n", rw, rc }'
