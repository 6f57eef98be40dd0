#!/usr/bin/env bash
# Times quenlith-cli converting 1,000,000 mixed amounts from a file to
# /dev/null as a whole process; prints the median of several runs and the
# amounts per second. Target: at least 5 million amounts per second.
# Usage: bench/cli_throughput.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/ci}
runs=${2:-11}
count=1000000
input=$(mktemp)
trap 'rm -f "$input"' EXIT
"$build/bench/make_amounts" "$count" >"$input"

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$build/cli/quenlith-cli" <"$input" >/dev/null
  end=$(date +%s%N)
  times+=($((end - start)))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
awk -v ns="$median" -v n="$count" -v runs="$runs" 'BEGIN {
  printf "quenlith-cli, %d amounts, median of %d runs: %.1f ms, %.0f ns per amount, %.2f million amounts/s\n",
    n, runs, ns / 1e6, ns / n, n / (ns / 1e9) / 1e6 }'
