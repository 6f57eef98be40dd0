#!/usr/bin/env bash
# Times quenlith-cheque --csv printing cheques to a PDF: 10,000 rows of
# realistic random amounts of every length the form's boxes hold
# (bench/amounts.h: positive, below 100,000,000 yuan) with dates, payees and
# purposes, against 1,000 rows of the same kind, each as a whole process
# with no display. Prints the median of several alternating runs in ms per
# cheque (CPU, user + system, and wall), their ratio (near 1 when the cost
# of a cheque does not grow with the file), and the PDF's bytes per page.
# Usage: bench/cheque_batch.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/ci}
runs=${2:-5}
program=$build/cheque/quenlith-cheque
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# Positive amounts that fit the eleven boxes (at most 99,999,999.99).
"$build/bench/make_amounts" 40000 >"$work/all" 2>/dev/null
awk '$0 !~ /^-/ && $0 + 0 >= 0.01 && $0 + 0 < 100000000 { print; if (++n == 10000) exit }' \
  "$work/all" >"$work/amounts"
[[ $(wc -l <"$work/amounts") -eq 10000 ]] || { echo "too few amounts" >&2; exit 1; }
make_csv() { # ROWS OUT
  awk -v rows="$1" 'BEGIN { print "出票日期,收款人,金额,用途,出票人账号,付款行名称" }
    NR <= rows { printf "2026-%02d-%02d,收款单位%d有限公司,%s,货款,31006672601880%07d,交通银行上海分行\n",
                 NR % 12 + 1, NR % 28 + 1, NR, $0, NR }' "$work/amounts" >"$2"
}
make_csv 10000 "$work/big.csv"
make_csv 1000 "$work/small.csv"

# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

: >"$work/times"
for ((r = 0; r < runs; r++)); do
  read -r bw bc <<<"$(once /dev/null "$program" --csv "$work/big.csv" -o "$work/big.pdf")"
  read -r sw sc <<<"$(once /dev/null "$program" --csv "$work/small.csv" -o "$work/small.pdf")"
  echo "$bw $bc $sw $sc $(awk -v a="$bc" -v b="$sc" 'BEGIN { print (a / 10000) / (b / 1000) }')" \
    >>"$work/times"
done
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
[[ $(pages "$work/big.pdf") -eq 10000 && $(pages "$work/small.pdf") -eq 1000 ]] ||
  { echo "not one page a row" >&2; exit 1; }
col() { awk -v k="$1" '{ print $k }' "$work/times" | median; }
report() { # NAME WALL_COLUMN CPU_COLUMN CHEQUES PDF
  awk -v name="$1" -v w="$(col "$2")" -v c="$(col "$3")" -v n="$4" \
      -v bytes="$(stat -c %s "$5")" 'BEGIN {
    printf "%-14s %6.3f ms per cheque CPU, %6.3f wall, %6.0f PDF bytes per page\n",
           name, c * 1000 / n, w * 1000 / n, bytes / n }'
}
echo "median of $runs alternating runs, 转账支票:"
report "10,000 rows" 1 2 10000 "$work/big.pdf"
report "1,000 rows" 3 4 1000 "$work/small.pdf"
awk -v r="$(col 5)" 'BEGIN { printf "median ratio of ms per cheque, 10,000 to 1,000 rows (CPU): %.2f\n", r }'
