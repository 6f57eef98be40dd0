#!/usr/bin/env bash
# Times quenlith-cli --csv against its plain mode on the same 1,000,000
# realistic random amounts (bench/amounts.h), each as a whole process from a
# file to /dev/null:
#   plain   the amounts, one a line
#   csv     the same amounts as the second of three columns of a CSV file
#           (id,amount,memo), converted with --csv 2
# and the same again with the amounts as a spreadsheet exports them
# (thousands separators; the CSV cell quoted: "1,234.56"). Prints the
# median of several runs for each, in ns per line (CPU, user + system, the
# steadier figure on a shared machine, and wall), and the median ratio of
# --csv to the plain mode. Target: --csv at most 2 times the plain mode.
# Usage: bench/csv_throughput.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/ci}
runs=${2:-11}
cli=$build/cli/quenlith-cli
count=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_amounts" "$count" >"$work/plain" 2>/dev/null
awk '{ print NR "," $0 ",memo " NR }' "$work/plain" >"$work/csv"
# Groups of three in the integer digits, as spreadsheets show amounts.
awk '{
  sign = ""; s = $0
  if (substr(s, 1, 1) == "-") { sign = "-"; s = substr(s, 2) }
  dot = index(s, "."); ip = dot ? substr(s, 1, dot - 1) : s; frac = dot ? substr(s, dot) : ""
  out = ""
  while (length(ip) > 3) { out = "," substr(ip, length(ip) - 2) out; ip = substr(ip, 1, length(ip) - 3) }
  print sign ip out frac
}' "$work/plain" >"$work/grouped"
awk '{ print NR ",\"" $0 "\",memo " NR }' "$work/grouped" >"$work/grouped.csv"

# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

# The four runs alternate, so that all meet the same load.
: >"$work/times"
for ((r = 0; r < runs; r++)); do
  read -r pw pc <<<"$(once "$work/plain" "$cli")"
  read -r cw cc <<<"$(once "$work/csv" "$cli" --csv 2)"
  read -r gw gc <<<"$(once "$work/grouped" "$cli")"
  read -r hw hc <<<"$(once "$work/grouped.csv" "$cli" --csv 2)"
  echo "$pw $pc $cw $cc $gw $gc $hw $hc" \
    "$(awk -v a="$cc" -v b="$pc" -v c="$hc" -v d="$gc" 'BEGIN { print a / b, c / d }')" >>"$work/times"
done
col() { awk -v k="$1" '{ print $k }' "$work/times" | median; }
report() { # NAME WALL_COLUMN CPU_COLUMN
  awk -v name="$1" -v w="$(col "$2")" -v c="$(col "$3")" -v n="$count" 'BEGIN {
    printf "%-28s %6.1f ns per line CPU, %6.1f wall\n", name, c * 1e9 / n, w * 1e9 / n }'
}
echo "$count lines, median of $runs alternating runs:"
report "plain, bare amounts" 1 2
report "--csv 2, bare amounts" 3 4
report "plain, 1,234.56" 5 6
report "--csv 2, \"1,234.56\"" 7 8
awk -v a="$(col 9)" -v b="$(col 10)" 'BEGIN {
  printf "median ratio of --csv to plain (CPU): %.2f bare, %.2f grouped (target: at most 2)\n", a, b }'
