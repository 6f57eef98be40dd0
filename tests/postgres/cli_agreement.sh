#!/usr/bin/env bash
# The SQL functions and quenlith-cli agree on seeded random amounts of every
# length, in several styles: rmb_capitals against `quenlith-cli --style`,
# and rmb_amount against `quenlith-cli --read` on the capitals.
#   cli_agreement.sh QUENLITH_CLI   (run inside cluster.sh)
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

psql=(psql -X -q -At -v ON_ERROR_STOP=1)
total=0
for style in '' '元 正 人民币' '零' '角无整 零圆' '元 亿零 圆零'; do
    # Two decimals, as amounts are kept; magnitudes from fen to trillions.
    "${psql[@]}" -F $'\t' -v style="$style" >"$work/sql.tsv" <<'SQL'
SELECT setseed(0.75);
SELECT x, rmb_capitals(x, :'style'), rmb_amount(rmb_capitals(x, :'style'))
FROM (SELECT round(((random() - 0.3) * 10 ^ (random() * 13))::numeric, 2) AS x
      FROM generate_series(1, 20000)) AS amounts;
SQL
    sed -i '1d' "$work/sql.tsv" # setseed's empty row
    cut -f1 "$work/sql.tsv" >"$work/amounts"
    cut -f2 "$work/sql.tsv" >"$work/sql_capitals"
    cut -f3 "$work/sql.tsv" >"$work/sql_amounts"
    [[ $(wc -l <"$work/amounts") -eq 20000 ]] || fail "psql gave $(wc -l <"$work/amounts") rows"
    "$cli" --style "$style" <"$work/amounts" >"$work/cli_capitals"
    "$cli" --read <"$work/sql_capitals" >"$work/cli_amounts"
    if ! cmp -s "$work/sql_capitals" "$work/cli_capitals"; then
        paste "$work/amounts" "$work/sql_capitals" "$work/cli_capitals" | awk -F'\t' '$2 != $3' | head >&2
        fail "rmb_capitals(x, '$style') differs from quenlith-cli --style '$style'"
    fi
    if ! cmp -s "$work/sql_amounts" "$work/cli_amounts"; then
        paste "$work/sql_capitals" "$work/sql_amounts" "$work/cli_amounts" | awk -F'\t' '$2 != $3' | head >&2
        fail "rmb_amount differs from quenlith-cli --read in style '$style'"
    fi
    total=$((total + 20000))
done
# And the same amounts back: what the tool reads equals what was written.
paste "$work/amounts" "$work/cli_amounts" | awk -F'\t' '$1 + 0 != $2 + 0 {bad++} END {exit bad > 0}' ||
    fail "amounts read back differ from the amounts written"
echo "rmb_capitals and rmb_amount agree with quenlith-cli on $total amounts in 5 styles"
