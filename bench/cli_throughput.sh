#!/usr/bin/env bash
# Times quenlith-cli as a whole process on 1,000,000 realistic random
# amounts (bench/amounts.h) from a file to /dev/null: writing them in
# capitals, and reading their capital texts (in mixed styles) back with
# --read. Prints the median of several runs for each, in ns per amount, and
# the ratio of reading to writing.
# Targets: writing at most 100 ns per amount; reading at most 1.5 times that.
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

# once INPUT ARGS...: the wall and CPU (user + system) time of one run, in s
once() {
  local input=$1 t
  shift
  TIMEFORMAT='%3R %3U %3S'
  t=$({ time "$cli" "$@" <"$input" >/dev/null 2>&1; } 2>&1 || true)
  read -r wall user sys <<<"$t"
  echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

median() { sort -g | sed -n "$(((runs + 1) / 2))p"; }

# Writing and reading runs alternate, so that both meet the same load on a
# shared machine; the CPU time is the steadier figure, and both are printed.
can_read=false
"$cli" --read 壹圆整 >/dev/null 2>&1 && can_read=true
: >"$work/times"
for ((r = 0; r < runs; r++)); do
  read -r ww wc <<<"$(once "$work/amounts")"
  if $can_read; then
    read -r rw rc <<<"$(once "$work/capitals" --read)"
    echo "$ww $wc $rw $rc $(awk -v a="$rw" -v b="$ww" -v c="$rc" -v d="$wc" 'BEGIN { print a / b, c / d }')" >>"$work/times"
  else
    echo "$ww $wc" >>"$work/times"
  fi
done
col() { awk -v k="$1" '{ print $k }' "$work/times" | median; }
awk -v w="$(col 1)" -v c="$(col 2)" -v n="$count" -v runs="$runs" 'BEGIN {
  printf "writing: %d amounts, median of %d runs: %.1f ns per amount wall, %.1f ns CPU\n", n, runs, w * 1e9 / n, c * 1e9 / n }'
if $can_read; then
  awk -v w="$(col 3)" -v c="$(col 4)" -v rw="$(col 5)" -v rc="$(col 6)" -v n="$count" -v runs="$runs" 'BEGIN {
    printf "reading: %d texts, median of %d runs: %.1f ns per amount wall, %.1f ns CPU; median ratio to writing %.2f wall, %.2f CPU\n",
      n, runs, w * 1e9 / n, c * 1e9 / n, rw, rc }'
fi
