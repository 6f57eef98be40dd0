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

# measure INPUT ARGS...: the medians over the runs of the wall time and of
# the CPU time (user + system), in ns. The machine is shared, so the CPU
# time is the steadier figure; both are printed.
measure() {
  local input=$1
  shift
  local walls=() cpus=() t
  TIMEFORMAT='%3R %3U %3S'
  for ((i = 0; i < runs; i++)); do
    t=$({ time "$cli" "$@" <"$input" >/dev/null 2>&1; } 2>&1 || true)
    read -r wall user sys <<<"$t"
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')")
  done
  local mid=$(((runs + 1) / 2))
  echo "$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "${mid}p") $(printf '%s\n' "${cpus[@]}" | sort -g | sed -n "${mid}p")"
}

report() { # NAME WALL_S CPU_S [WRITE_WALL_S WRITE_CPU_S]
  awk -v name="$1" -v w="$2" -v c="$3" -v ww="${4:-}" -v wc="${5:-}" -v n="$count" -v runs="$runs" 'BEGIN {
    printf "%s: %d amounts, median of %d runs: %.1f ns per amount (wall), %.1f ns (CPU)", name, n, runs, w * 1e9 / n, c * 1e9 / n
    if (ww != "") printf "; %.2f times writing (wall), %.2f (CPU)", w / ww, c / wc
    printf "\n" }'
}

read -r write_wall write_cpu <<<"$(measure "$work/amounts")"
report writing "$write_wall" "$write_cpu"
if "$cli" --read 壹圆整 >/dev/null 2>&1; then
  read -r read_wall read_cpu <<<"$(measure "$work/capitals" --read)"
  report reading "$read_wall" "$read_cpu" "$write_wall" "$write_cpu"
fi
