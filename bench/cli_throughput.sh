#!/usr/bin/env bash
# Times quenlith-cli as a whole process on 1,000,000 realistic random
# amounts (bench/amounts.h) from a file to /dev/null: writing them in
# capitals, and reading their capital texts (in mixed styles) back with
# --read. Prints the median of several runs for each, in ns per amount, and
# the ratio of reading to writing.
# Against it, echoing the same lines (sed -n p, a program that reads each
# line and writes it back) shows what reading and writing lines costs alone.
# Targets: writing at most 1.6 times the echo; reading at most 1.4 times
# writing.
# Usage: bench/cli_throughput.sh [BUILD_DIR] [RUNS] [CLI]
#   CLI defaults to BUILD_DIR/cli/quenlith-cli; give another build's tool to
#   compare (one without --read is timed on writing only).
set -euo pipefail
build=${1:-build/ci}
runs=${2:-11}
cli=${3:-$build/cli/quenlith-cli}
count=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_amounts" "$count" >"$work/amounts" 2>/dev/null
"$build/bench/make_amounts" "$count" --capitals >"$work/capitals" 2>/dev/null

# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

# Writing and reading runs alternate, so that both meet the same load on a
# shared machine; the CPU time is the steadier figure, and both are printed.
can_read=false
"$cli" --read 壹圆整 >/dev/null 2>&1 && can_read=true
: >"$work/times"
: >"$work/echo"
for ((r = 0; r < runs; r++)); do
  read -r ew ec <<<"$(once "$work/amounts" sed -n p)"
  read -r ww wc <<<"$(once "$work/amounts" "$cli")"
  echo "$ew $ec $(awk -v a="$ww" -v b="$ew" -v c="$wc" -v d="$ec" 'BEGIN { print a / b, c / d }')" >>"$work/echo"
  if $can_read; then
    read -r rw rc <<<"$(once "$work/capitals" "$cli" --read)"
    echo "$ww $wc $rw $rc $(awk -v a="$rw" -v b="$ww" -v c="$rc" -v d="$wc" 'BEGIN { print a / b, c / d }')" >>"$work/times"
  else
    echo "$ww $wc" >>"$work/times"
  fi
done
col() { awk -v k="$1" '{ print $k }' "${2:-$work/times}" | median; }
awk -v w="$(col 1 "$work/echo")" -v c="$(col 2 "$work/echo")" -v rw="$(col 3 "$work/echo")" -v rc="$(col 4 "$work/echo")" -v n="$count" -v runs="$runs" 'BEGIN {
  printf "echo (sed -n p): %d lines, median of %d runs: %.1f ns per line wall, %.1f ns CPU; writing takes %.2f times it wall, %.2f CPU\n",
    n, runs, w * 1e9 / n, c * 1e9 / n, rw, rc }'
awk -v w="$(col 1)" -v c="$(col 2)" -v n="$count" -v runs="$runs" 'BEGIN {
  printf "writing: %d amounts, median of %d runs: %.1f ns per amount wall, %.1f ns CPU\n", n, runs, w * 1e9 / n, c * 1e9 / n }'
if $can_read; then
  awk -v w="$(col 3)" -v c="$(col 4)" -v rw="$(col 5)" -v rc="$(col 6)" -v n="$count" -v runs="$runs" 'BEGIN {
    printf "reading: %d texts, median of %d runs: %.1f ns per amount wall, %.1f ns CPU; median ratio to writing %.2f wall, %.2f CPU\n",
      n, runs, w * 1e9 / n, c * 1e9 / n, rw, rc }'
fi
